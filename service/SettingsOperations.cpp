// The operations behind the settings controls of the service page: alias,
// UART speed, clock, standard settings, and the request list that reads the
// camera's identity after a search. Each one checks its input, writes one
// request list and starts it; the list's action steps report the result.
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "service/ServiceState.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

// Characters the camera does not accept in its alias.
const char* const ALIAS_FORBIDDEN_CHARACTERS = ".,;: $@%#^&=[]()";
const char* const RESTORE_RUNNING_TEXT = "PRZYWRACANIE\nW\nTOKU";

void EnablePages(bool enable)
{
    if (servicePage)
        servicePage->Enable(enable);
    if (photoPage)
        photoPage->Enable(enable);
}

// A restore has ended, one way or the other: its text goes and both pages work again.
void EndRestore()
{
    if (restoreInfoLabel)
        restoreInfoLabel->SetLabel(Z::savedRestoreInfoText);
    Z::savedRestoreInfoText.clear();
    EnablePages(true);
}

void SelectDeviceUartSpeed()
{
    if (!uartSpeedChoice)
        return;
    const int index = deviceUartSpeed - 1;
    const bool valid = index >= 0 && index < static_cast<int>(uartSpeedChoice->GetCount());
    uartSpeedChoice->SetSelection(valid ? index : wxNOT_FOUND);
}

}  // namespace

void ProceduryOgolne::RequestDeviceInformation()
{
    // No escape first: the search's own "+++" has just been answered.
    TrybSerwisowy().StartRequestList({4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 2, 3, 6});
}

void ProceduryOgolne::ChangeAlias()
{
    wxString text = aliasCtrl ? aliasCtrl->GetLineText(0) : wxString();
    if (aliasMaxLength > 0 && static_cast<int32_t>(text.length()) >= aliasMaxLength)
        text = text.Left(aliasMaxLength - 1);
    if (text.find_first_of(wxString::FromUTF8(ALIAS_FORBIDDEN_CHARACTERS)) != wxString::npos) {
        ShowMessage(MSG_FORBIDDEN_CHARACTERS, wxEmptyString);
        return;
    }
    valuesBeforeWrite.alias = Z::aliasText;
    Z::aliasText = text;
    followUpAction = FOLLOW_UP_NONE;
    TrybSerwisowy().StartRequestList({0, 1, 17, 18, 2, 3, 19});
}

void ProceduryOgolne::ChangeUartSpeed()
{
    const int selection = uartSpeedChoice ? uartSpeedChoice->GetSelection() : wxNOT_FOUND;
    if (selection == wxNOT_FOUND) {
        ShowMessage(MSG_BAD_SELECTION, wxEmptyString);
        return;
    }
    valuesBeforeWrite.uartSpeed = deviceUartSpeed;
    deviceUartSpeed = selection + 1;
    TrybSerwisowy().StartRequestList({0, 1, 20, 21, 22});
    StopFollowUpTimer();
    followUpAction = FOLLOW_UP_NONE;
}

void ProceduryOgolne::SyncRtcWithPc()
{
    followUpAction = FOLLOW_UP_NONE;
    TrybSerwisowy().StartRequestList({0, 1, 25, 26, 29, 30, 2, 3, 32});
}

void ProceduryOgolne::RefreshRtc()
{
    TrybSerwisowy().StartRequestList({0, 1, 23, 24, 27, 28, 2, 3, 31});
}

void ProceduryOgolne::RestoreDefaults()
{
    if (ShowMessage(MSG_CONFIRM_RESTORE_DEFAULTS, wxEmptyString) == ANSWER_NO)
        return;
    followUpAction = FOLLOW_UP_NONE;
    TrybSerwisowy().StartRequestList({0, 1, 34, 35, 2, 3, 33});
    if (restoreInfoLabel) {
        Z::savedRestoreInfoText = restoreInfoLabel->GetLabel();
        restoreInfoLabel->SetLabel(wxString::FromUTF8(RESTORE_RUNNING_TEXT));
    }
    EnablePages(false);
}

void ProceduryOgolne::FinishRtcSync()
{
    ShowMessage(MSG_CLOCK_SYNCHRONISED, wxEmptyString);
    followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::FinishRestoreDefaults()
{
    ShowMessage(MSG_DEFAULTS_RESTORED, wxEmptyString);
    EndRestore();
    followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::FinishRefusedList()
{
    switch (refusedStep) {
    case 18:  // alias write: the field shows the camera's alias again
        Z::aliasText = valuesBeforeWrite.alias;
        if (aliasCtrl)
            aliasCtrl->ChangeValue(Z::aliasText);
        break;
    case 21:  // speed write: the choice shows the camera's speed again
        deviceUartSpeed = valuesBeforeWrite.uartSpeed;
        SelectDeviceUartSpeed();
        break;
    case 35:  // restore
        EndRestore();
        break;
    case 40: case 50: case 56: case 62:  // photo settings: back to the camera's values
        RestorePhotoValue(refusedStep);
        ShowPhotoSettings();
        break;
    default:
        break;
    }
    // As after any finished list of the settings page, the clock is read again.
    if (notebookCtrl && notebookCtrl->GetSelection() == 0) {
        StartFollowUpTimer(3000, false);
        followUpAction = FOLLOW_UP_CLOCK;
    }
}
