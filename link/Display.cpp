// Device information, clock and size fields, and access to a few controls.
#include "link/Display.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "link/MessageCatalogue.h"
#include "link/PortReport.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"

using Z = ZmienneStatyczne;

void SetFieldText(wxTextCtrl* field, const wxString& text)
{
    if (!field)
        return;
    field->Clear();
    field->AppendText(text);
}

namespace {

const char* const RULE = "----------------------------\n";

void EnableWindow(wxWindow* window, bool enable)
{
    if (window)
        window->Enable(enable);
}

}  // namespace

void EnableCardParts(bool enable)
{
    EnableWindow(mainWindow.cardSide, enable);
    EnableWindow(mainWindow.takePhotoButton, enable);
    EnableWindow(mainWindow.deleteFileButton, enable);
    if (!enable)
        EnableWindow(mainWindow.rawImportRadio, false);
}

void ProceduryOgolne::ShowDeviceInformation()
{
    LogMessage(RULE);
    LogMessage(T("  oprogramowanie wersja:\n"));
    LogMessage(Z::firmwareVersionText + "\n");
    LogMessage(RULE);
    LogMessage(T("  alias (nazwa):\n"));
    LogMessage(Z::aliasText + "\n");
    LogMessage(RULE);
    LogMessage(T("  numer urządzenia:\n"));
    LogMessage(Z::deviceNumberText + "\n");

    if (mainWindow.aliasCtrl)
        mainWindow.aliasCtrl->ChangeValue(Z::aliasText);
    if (mainWindow.uartSpeedChoice) {
        mainWindow.uartSpeedChoice->Clear();
        mainWindow.uartSpeedChoice->Append(Z::uartSpeedNames);
        const int index = linkState.deviceUartSpeed - 1;
        const bool valid =
            index >= 0 && index < static_cast<int>(mainWindow.uartSpeedChoice->GetCount());
        mainWindow.uartSpeedChoice->SetSelection(valid ? index : wxNOT_FOUND);
    }
    EnableWindow(mainWindow.settingsPanel, true);
    EnableWindow(mainWindow.restorePanel, true);
    EnableWindow(mainWindow.photoPage, true);
    EnableCardParts(true);
    StartFollowUpTimer(3000, false);
    linkState.followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::ShowAliasChanged()
{
    LogMessage(nullptr);
    LogMessage(T(LOG_DEVICE_FOUND));
    LogMessage(PortDeviceLine(serialState.portNumber));
    ShowDeviceInformation();
    ShowMessage(MSG_ALIAS_CHANGED, wxEmptyString);
    linkState.followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::ShowClock()
{
    SetFieldText(mainWindow.rtcDateCtrl, Z::rtcDateText);
    SetFieldText(mainWindow.rtcTimeCtrl, Z::rtcTimeText);
    SetFieldText(mainWindow.rtcWeekdayCtrl, Z::rtcWeekdayText);
}

void ProceduryOgolne::ShowFileSizes(int inBuffer, int toTransfer)
{
    SetFieldText(mainWindow.bufferedSizeCtrl, wxString::Format("%i", inBuffer));
    SetFieldText(mainWindow.transferSizeCtrl, wxString::Format("%i", toTransfer));
}

wxCheckBox* ProceduryOgolne::FlagCheckBox(int n)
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

int ProceduryOgolne::RawImportSelection()
{
    if (!mainWindow.rawImportRadio || !mainWindow.rawImportRadio->IsEnabled())
        return -1;
    return mainWindow.rawImportRadio->GetSelection();
}

int ProceduryOgolne::RawImportChoiceFor(const wxString& cardPath)
{
    if (!mainWindow.rawImportRadio || !cardPath.Contains(".RAW"))
        return -1;
    return mainWindow.rawImportRadio->GetSelection();
}

wxPanel* ProceduryOgolne::PicturePanel() { return mainWindow.picturePanel; }
