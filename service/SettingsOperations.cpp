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
#include "link/Translation.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

// Characters the camera does not accept in its alias.
const char* const ALIAS_FORBIDDEN_CHARACTERS = ".,;: $@%#^&=[]()";
const char* const RESTORE_RUNNING_TEXT = wxTRANSLATE("PRZYWRACANIE\nW\nTOKU");

void EnablePages(bool enable)
{
    if (mainWindow.servicePage)
        mainWindow.servicePage->Enable(enable);
    if (mainWindow.photoPage)
        mainWindow.photoPage->Enable(enable);
}

// A restore has ended, one way or the other: its text goes and both pages work again.
void EndRestore()
{
    if (mainWindow.restoreInfoLabel)
        mainWindow.restoreInfoLabel->SetLabel(Z::savedRestoreInfoText);
    Z::savedRestoreInfoText.clear();
    EnablePages(true);
}

void SelectDeviceUartSpeed()
{
    if (!mainWindow.uartSpeedChoice)
        return;
    const int index = linkState.deviceUartSpeed - 1;
    const bool valid =
        index >= 0 && index < static_cast<int>(mainWindow.uartSpeedChoice->GetCount());
    mainWindow.uartSpeedChoice->SetSelection(valid ? index : wxNOT_FOUND);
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
    wxString text = mainWindow.aliasCtrl ? mainWindow.aliasCtrl->GetLineText(0) : wxString();
    if (serviceState.aliasMaxLength > 0 &&
        static_cast<int32_t>(text.length()) >= serviceState.aliasMaxLength)
        text = text.Left(serviceState.aliasMaxLength - 1);
    if (text.find_first_of(wxString::FromUTF8(ALIAS_FORBIDDEN_CHARACTERS)) != wxString::npos) {
        ShowMessage(MSG_FORBIDDEN_CHARACTERS, wxEmptyString);
        return;
    }
    serviceState.valuesBeforeWrite.alias = Z::aliasText;
    Z::aliasText = text;
    linkState.followUpAction = FOLLOW_UP_NONE;
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_ALIAS, AWAIT_ALIAS_OK, LEAVE_SERVICE, AWAIT_LEFT,
                                       SHOW_ALIAS_CHANGED});
}

void ProceduryOgolne::ChangeUartSpeed()
{
    const int selection =
        mainWindow.uartSpeedChoice ? mainWindow.uartSpeedChoice->GetSelection() : wxNOT_FOUND;
    if (selection == wxNOT_FOUND) {
        ShowMessage(MSG_BAD_SELECTION, wxEmptyString);
        return;
    }
    serviceState.valuesBeforeWrite.uartSpeed = linkState.deviceUartSpeed;
    linkState.deviceUartSpeed = selection + 1;
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_UART_SPEED, AWAIT_UART_SPEED_OK,
                                       RESTART_SEARCH_AT_NEW_SPEED});
    StopFollowUpTimer();
    linkState.followUpAction = FOLLOW_UP_NONE;
}

void ProceduryOgolne::SyncRtcWithPc()
{
    linkState.followUpAction = FOLLOW_UP_NONE;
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
    linkState.followUpAction = FOLLOW_UP_NONE;
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, RESTORE_DEFAULTS, AWAIT_RESTORE_END, LEAVE_SERVICE,
                                       AWAIT_LEFT, FINISH_RESTORE_DEFAULTS});
    if (mainWindow.restoreInfoLabel) {
        Z::savedRestoreInfoText = mainWindow.restoreInfoLabel->GetLabel();
        mainWindow.restoreInfoLabel->SetLabel(T(RESTORE_RUNNING_TEXT));
    }
    EnablePages(false);
}

void ProceduryOgolne::FinishRtcSync()
{
    ShowMessage(MSG_CLOCK_SYNCHRONISED, wxEmptyString);
    linkState.followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::FinishRestoreDefaults()
{
    ShowMessage(MSG_DEFAULTS_RESTORED, wxEmptyString);
    EndRestore();
    linkState.followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::FinishRefusedList()
{
    switch (serviceState.refusedStep) {
    case AWAIT_ALIAS_OK:  // the field shows the camera's alias again
        Z::aliasText = serviceState.valuesBeforeWrite.alias;
        if (mainWindow.aliasCtrl)
            mainWindow.aliasCtrl->ChangeValue(Z::aliasText);
        break;
    case AWAIT_UART_SPEED_OK:  // the choice shows the camera's speed again
        linkState.deviceUartSpeed = serviceState.valuesBeforeWrite.uartSpeed;
        SelectDeviceUartSpeed();
        break;
    case AWAIT_RESTORE_END:
        EndRestore();
        break;
    case AWAIT_BRIGHTNESS_OK:
    case AWAIT_CONTRAST_OK:
    case AWAIT_COLOUR_OK:
    case AWAIT_FLAGS_OK:
        RestorePhotoValue(serviceState.refusedStep);
        ShowPhotoSettings();
        break;
    default:
        break;
    }
    // As after any finished list of the settings page, the clock is read again.
    if (mainWindow.notebookCtrl && mainWindow.notebookCtrl->GetSelection() == 0) {
        StartFollowUpTimer(3000, false);
        linkState.followUpAction = FOLLOW_UP_CLOCK;
    }
}
