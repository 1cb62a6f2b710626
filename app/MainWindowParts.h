// The controls of the main window, published by the window for its own
// modules (the view, the picture display, the local files, the settings
// file) and for the tests. Window side only: the camera engine never sees them.
#pragma once

#include <wx/string.h>

class wxCheckBox;
class wxChoice;
class wxGauge;
class wxNotebook;
class wxPanel;
class wxRadioBox;
class wxSlider;
class wxStaticText;
class wxTextCtrl;
class wxTimer;
class wxTreeCtrl;
class wxWindow;

// Valid from the window's construction until its destruction, null outside it.
struct MainWindowParts {
    wxNotebook* notebookCtrl = nullptr;
    wxPanel* servicePage = nullptr;
    wxPanel* photoPage = nullptr;
    wxTextCtrl* logCtrl = nullptr;
    wxTextCtrl* portCtrl = nullptr;
    wxTextCtrl* speedCtrl = nullptr;
    wxTextCtrl* aliasCtrl = nullptr;
    wxChoice* uartSpeedChoice = nullptr;
    wxTextCtrl* rtcDateCtrl = nullptr;
    wxTextCtrl* rtcTimeCtrl = nullptr;
    wxTextCtrl* rtcWeekdayCtrl = nullptr;
    wxPanel* settingsPanel = nullptr;
    wxPanel* restorePanel = nullptr;
    wxStaticText* restoreInfoLabel = nullptr;
    wxStaticText* fileSourceLabel = nullptr;
    wxTextCtrl* bufferedSizeCtrl = nullptr;
    wxTextCtrl* transferSizeCtrl = nullptr;
    wxWindow* takePhotoButton = nullptr;   // only enabled and disabled here
    wxWindow* deleteFileButton = nullptr;
    wxPanel* cardSide = nullptr;  // the card tree with the photo settings under it
    wxTreeCtrl* cardTree = nullptr;
    wxChoice* photoModeChoice = nullptr;
    wxSlider* brightnessSlider = nullptr;
    wxSlider* contrastSlider = nullptr;
    wxSlider* colourSlider = nullptr;
    wxCheckBox* flagCheck1 = nullptr;
    wxCheckBox* flagCheck2 = nullptr;
    wxCheckBox* flagCheck3 = nullptr;
    wxCheckBox* flagCheck4 = nullptr;
    wxCheckBox* flagCheck5 = nullptr;
    wxCheckBox* flagCheck6 = nullptr;
    wxRadioBox* rawImportRadio = nullptr;
    wxPanel* picturePanel = nullptr;
    // Lists the remembered open folders one after the other once the camera
    // is back (app/CardTreeMemory.h); runs only while some wait.
    wxTimer* relistTimer = nullptr;
    wxGauge* transferGauge = nullptr;               // progress of a download (bytes) or listing
    wxStaticText* transferProgressLabel = nullptr;  // percent, bytes, rate, time left; entries read

    // Forgets every part.
    void Reset() { *this = MainWindowParts(); }
};
extern MainWindowParts mainWindow;

// Replaces the text of a read-only field (cleared, then the new text appended).
void SetFieldText(wxTextCtrl* field, const wxString& text);

// The parts of the photo page that work with the camera: the card tree, the
// photo and delete buttons, the photo settings and the RAW import choice.
// Without a camera they are locked, while the picture, Save, Open and the
// browse arrows stay usable. Unlocking leaves the RAW choice to the tree's
// selection.
void EnableCardParts(bool enable);

// Flag check box 1..6 of the photo page; null for any other number.
wxCheckBox* FlagCheckBox(int n);
// The RAW import box's item, -1 while the box is disabled.
int RawImportSelection();
// The RAW import choice a download of `cardPath` asks for: the box's item
// for a path holding ".RAW" (the files the box is enabled for), else -1.
// Decided by the path, not by whether the tree has repainted since.
int RawImportChoiceFor(const wxString& cardPath);
wxPanel* PicturePanel();
