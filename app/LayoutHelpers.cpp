#include "app/LayoutHelpers.h"

#include "app/AccessibleNames.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/tooltip.h>
#include <wx/window.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ThemeColours.h"

namespace layout {

namespace {

// Folder the relative "Ikony/..." paths start from; empty = the working directory.
wxString pictureBase;

}  // namespace

void SetPictureBase(const wxString& folder)
{
    pictureBase = folder;
}

wxFont Tahoma(int points, bool bold)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, wxT("Tahoma"));
}

wxString Mnemonic(const wxString& text)
{
    return "&" + text;
}

wxString MnemonicAvoiding(const wxString& text, std::initializer_list<wxString> others)
{
    const auto taken = [&](wxUniChar c) {
        for (const wxString& other : others)
            if (!other.empty() && wxString(other[0]).Lower() == wxString(c).Lower())
                return true;
        return false;
    };
    for (size_t i = 0; i < text.length(); ++i)
        if (wxIsalpha(text[i]) && !taken(text[i]))
            return text.Left(i) + "&" + text.Mid(i);
    return Mnemonic(text);
}

void Describe(wxWindow* control, const char* utf8)
{
    const wxString text = T(utf8);
    control->SetToolTip(text);
    control->SetName(text);
    accessible::SetName(control, text);
}

// A picture of the Ikony folder, or no picture when the file is missing or
// unreadable; the window is built either way, without a log box.
wxBitmap Picture(const char* path)
{
    wxString name = wxString::FromUTF8(path);
    if (!pictureBase.empty() && !wxIsAbsolutePath(name))
        name = pictureBase + wxFILE_SEP_PATH + name;
    if (!wxFileExists(name))
        return wxNullBitmap;
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(name, wxBITMAP_TYPE_ANY))
        return wxNullBitmap;
    // The pictures' plain background would stand as a light tile on a dark
    // theme: the button's own face shows through instead.
    return wxBitmap(WithTransparentBackground(image));
}

wxBitmapButton* PictureButton(wxWindow* parent, const char* path, const wxSize& size)
{
    return new wxBitmapButton(parent, wxID_ANY, Picture(path), wxDefaultPosition, size,
                              wxBU_AUTODRAW);
}

wxStaticBitmap* PictureLabel(wxWindow* parent, const char* path)
{
    return new wxStaticBitmap(parent, wxID_ANY, Picture(path));
}

wxStaticText* Label(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, T(text));
}

wxTextCtrl* ReadOnlyField(wxWindow* parent, long extraStyle)
{
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY | extraStyle);
}

wxButton* ColouredButton(wxWindow* parent, const char* text, const wxColour& colour)
{
    auto* button = new wxButton(parent, wxID_ANY, T(text));
    SetReadableForeground(button, colour);
    return button;
}

void SetReadableForeground(wxWindow* window, const wxColour& colour)
{
    window->SetForegroundColour(ReadableOn(colour, window->GetBackgroundColour()));
}

wxStaticLine* Separator(wxWindow* parent, bool horizontal)
{
    return new wxStaticLine(parent, wxID_ANY, wxDefaultPosition,
                            horizontal ? wxSize(-1, 3) : wxSize(4, -1),
                            horizontal ? wxLI_HORIZONTAL : wxLI_VERTICAL);
}

wxSlider* PhotoSlider(wxWindow* parent)
{
    return new wxSlider(parent, wxID_ANY, 50, 0, 100, wxDefaultPosition, wxDefaultSize,
                        wxSL_HORIZONTAL);
}

wxPanel* Column(wxWindow* page)
{
    auto* panel = new wxPanel(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxBORDER_THEME | wxTAB_TRAVERSAL);
    panel->SetFont(Tahoma(10, false));
    return panel;
}

// GTK measures a control with the font it had when it was created, so labels
// that took a page font or got their own afterwards would be cut short.
void ForgetBestSizes(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        child->InvalidateBestSize();
        ForgetBestSizes(child);
    }
}

}  // namespace layout
