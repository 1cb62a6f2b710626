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
#include "service/ServiceSteps.h"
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
    TrybSerwisowy().StartRequestList({READ_VERSION, VERSION_ANSWER, ASK_ALIAS_LIMIT, ALIAS_LIMIT_ANSWER, READ_ALIAS,
                                       ALIAS_ANSWER, READ_DEVICE_NUMBER, DEVICE_NUMBER_ANSWER, ASK_UART_SPEEDS,
                                       UART_SPEEDS_ANSWER, READ_UART_SPEED, UART_SPEED_ANSWER, LEAVE_SERVICE,
                                       AWAIT_LEFT, SHOW_DEVICE_INFORMATION});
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
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_ALIAS, AWAIT_ALIAS_OK, LEAVE_SERVICE, AWAIT_LEFT,
                                       SHOW_ALIAS_CHANGED});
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
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_UART_SPEED, AWAIT_UART_SPEED_OK,
                                       RESTART_SEARCH_AT_NEW_SPEED});
    StopFollowUpTimer();
    followUpAction = FOLLOW_UP_NONE;
}

void ProceduryOgolne::SyncRtcWithPc()
{
    followUpAction = FOLLOW_UP_NONE;
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_CLOCK_TIME, AWAIT_CLOCK_TIME_OK, WRITE_CLOCK_DATE,
                                       AWAIT_CLOCK_DATE_OK, LEAVE_SERVICE, AWAIT_LEFT, FINISH_RTC_SYNC});
}

void ProceduryOgolne::RefreshRtc()
{
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, READ_CLOCK_TIME, CLOCK_TIME_ANSWER, READ_CLOCK_DATE,
                                       CLOCK_DATE_ANSWER, LEAVE_SERVICE, AWAIT_LEFT, SHOW_CLOCK});
}

void ProceduryOgolne::RestoreDefaults()
{
    if (ShowMessage(MSG_CONFIRM_RESTORE_DEFAULTS, wxEmptyString) == ANSWER_NO)
        return;
    followUpAction = FOLLOW_UP_NONE;
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, RESTORE_DEFAULTS, AWAIT_RESTORE_END, LEAVE_SERVICE,
                                       AWAIT_LEFT, FINISH_RESTORE_DEFAULTS});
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
    case AWAIT_ALIAS_OK:  // the field shows the camera's alias again
        Z::aliasText = valuesBeforeWrite.alias;
        if (aliasCtrl)
            aliasCtrl->ChangeValue(Z::aliasText);
        break;
    case AWAIT_UART_SPEED_OK:  // the choice shows the camera's speed again
        deviceUartSpeed = valuesBeforeWrite.uartSpeed;
        SelectDeviceUartSpeed();
        break;
    case AWAIT_RESTORE_END:
        EndRestore();
        break;
    case AWAIT_BRIGHTNESS_OK:
    case AWAIT_CONTRAST_OK:
    case AWAIT_COLOUR_OK:
    case AWAIT_FLAGS_OK:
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
