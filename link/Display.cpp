// Device information, clock and size fields, and access to a few controls.
#include "link/Display.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"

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

void ProceduryOgolne::ShowDeviceInformation()
{
    LogMessage(RULE);
    LogMessage("  oprogramowanie wersja:\n");
    LogMessage(Z::firmwareVersionText + "\n");
    LogMessage(RULE);
    LogMessage("  alias (nazwa):\n");
    LogMessage(Z::aliasText + "\n");
    LogMessage(RULE);
    LogMessage("  numer urządzenia:\n");
    LogMessage(Z::deviceNumberText + "\n");

    if (aliasCtrl)
        aliasCtrl->ChangeValue(Z::aliasText);
    if (uartSpeedChoice) {
        uartSpeedChoice->Clear();
        uartSpeedChoice->Append(Z::uartSpeedNames);
        const int index = deviceUartSpeed - 1;
        const bool valid = index >= 0 && index < static_cast<int>(uartSpeedChoice->GetCount());
        uartSpeedChoice->SetSelection(valid ? index : wxNOT_FOUND);
    }
    EnableWindow(settingsPanel, true);
    EnableWindow(restorePanel, true);
    EnableWindow(photoPage, true);
    StartFollowUpTimer(3000, false);
    followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::ShowAliasChanged()
{
    LogMessage(nullptr);
    LogMessage(LOG_DEVICE_FOUND);
    ShowDeviceInformation();
    ShowMessage(MSG_ALIAS_CHANGED, wxEmptyString);
    followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::ShowClock()
{
    SetFieldText(rtcDateCtrl, Z::rtcDateText);
    SetFieldText(rtcTimeCtrl, Z::rtcTimeText);
    SetFieldText(rtcWeekdayCtrl, Z::rtcWeekdayText);
}

void ProceduryOgolne::ShowFileSizes(int inBuffer, int toTransfer)
{
    SetFieldText(bufferedSizeCtrl, wxString::Format("%i", inBuffer));
    SetFieldText(transferSizeCtrl, wxString::Format("%i", toTransfer));
}

wxCheckBox* ProceduryOgolne::FlagCheckBox(int n)
{
    switch (n) {
    case 1: return flagCheck1;
    case 2: return flagCheck2;
    case 3: return flagCheck3;
    case 4: return flagCheck4;
    case 5: return flagCheck5;
    case 6: return flagCheck6;
    default: return nullptr;
    }
}

int ProceduryOgolne::RawImportSelection()
{
    if (!rawImportRadio || !rawImportRadio->IsEnabled())
        return -1;
    return rawImportRadio->GetSelection();
}

wxPanel* ProceduryOgolne::PicturePanel() { return picturePanel; }
