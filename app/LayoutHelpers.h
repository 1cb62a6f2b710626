// Small builders of the window layout: fonts, pictures of the Ikony folder,
// labels, fields and buttons, shared by the pages of GUIFrame.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <initializer_list>

#include "link/Translation.h"

class wxBitmapButton;
class wxButton;
class wxPanel;
class wxSlider;
class wxStaticBitmap;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace layout {

// Screen text: the UTF-8 Polish literal through the translation lookup.
using ::T;

wxFont Tahoma(int points, bool bold);

// A menu text whose first letter is its keyboard mnemonic ("&Koniec").
wxString Mnemonic(const wxString& text);
// The same with the first letter that starts none of `others` (the other
// menus' texts), so that each menu keeps an Alt+letter of its own; the first
// letter when every letter is taken.
wxString MnemonicAvoiding(const wxString& text, std::initializer_list<wxString> others);

// Label, Describe and ColouredButton translate their UTF-8 text argument;
// xgettext extracts it (--keyword=Label:2 and so on, see po/CMakeLists.txt).

// Says what a control that shows only a picture does: a tooltip for the
// pointer, and the same words as its window name, which tests find it by,
// and as its accessible name, which screen readers read.
void Describe(wxWindow* control, const char* utf8);

// A picture of the Ikony folder, or no picture when the file is missing or
// unreadable; the window is built either way, without a log box. A relative
// `path` starts from the picture base.
wxBitmap Picture(const char* path);

// The folder that holds Ikony/; empty (the default) = the working directory.
void SetPictureBase(const wxString& folder);

wxBitmapButton* PictureButton(wxWindow* parent, const char* path, const wxSize& size = wxDefaultSize);

wxStaticBitmap* PictureLabel(wxWindow* parent, const char* path);

wxStaticText* Label(wxWindow* parent, const char* text);

wxTextCtrl* ReadOnlyField(wxWindow* parent, long extraStyle = 0);

wxButton* ColouredButton(wxWindow* parent, const char* text, const wxColour& colour);
// Gives `window` the text colour `colour`, made darker or lighter where the
// theme's background would leave it hard to read (below 4.5:1).
void SetReadableForeground(wxWindow* window, const wxColour& colour);

wxStaticLine* Separator(wxWindow* parent, bool horizontal);

wxSlider* PhotoSlider(wxWindow* parent);

wxPanel* Column(wxWindow* page);

// GTK measures a control with the font it had when it was created, so labels
// that took a page font or got their own afterwards would be cut short.
void ForgetBestSizes(wxWindow* window);

inline const wxColour ACCEPT_BLUE(128, 128, 255);
inline const wxColour WARNING_PINK(255, 0, 128);
inline const wxColour ALIAS_GREEN(0, 128, 0);

}  // namespace layout
