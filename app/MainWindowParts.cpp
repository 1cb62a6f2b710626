/*
 * Holds the one shared table of the window's controls and small functions that read or change
 * them. They work on whatever the table holds at the time of the call, so a part that is still
 * null is skipped, answered with -1 or returned as null.
 */
#include "app/MainWindowParts.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

MainWindowParts mainWindow;

namespace {

void EnableWindow(wxWindow* window, bool enable)
{
    if (window)
        window->Enable(enable);
}

}  // namespace

void SetFieldText(wxTextCtrl* field, const wxString& text)
{
    if (!field)
        return;
    field->Clear();
    field->AppendText(text);
}

void EnableCardParts(bool enable)
{
    EnableWindow(mainWindow.cardSide, enable);
    EnableWindow(mainWindow.takePhotoButton, enable);
    EnableWindow(mainWindow.deleteFileButton, enable);
    if (!enable)
        EnableWindow(mainWindow.rawImportRadio, false);
}

wxCheckBox* FlagCheckBox(int n)
{
    switch (n) {
    case 1: return mainWindow.flagCheck1;
    case 2: return mainWindow.flagCheck2;
    case 3: return mainWindow.flagCheck3;
    case 4: return mainWindow.flagCheck4;
    case 5: return mainWindow.flagCheck5;
    case 6: return mainWindow.flagCheck6;
    default: return nullptr;
    }
}

int RawImportSelection()
{
    if (!mainWindow.rawImportRadio || !mainWindow.rawImportRadio->IsEnabled())
        return -1;
    return mainWindow.rawImportRadio->GetSelection();
}

// Unlike RawImportSelection this ignores whether the box is enabled. The match is case-sensitive
// and may fall anywhere in the path: "A.RAW" gives the box's item, "A.raw" gives -1.
int RawImportChoiceFor(const wxString& cardPath)
{
    if (!mainWindow.rawImportRadio || !cardPath.Contains(".RAW"))
        return -1;
    return mainWindow.rawImportRadio->GetSelection();
}

wxPanel* PicturePanel() { return mainWindow.picturePanel; }
