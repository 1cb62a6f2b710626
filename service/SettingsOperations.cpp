// The operations behind the settings controls of the service page: alias,
// UART speed, clock, standard settings, and the request list that reads the
// camera's identity after a search. Each one checks its input, writes one
// request list and starts it; the list's action steps report the result.
#include "link/CameraView.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

// Characters the camera does not accept in its alias.
const char* const ALIAS_FORBIDDEN_CHARACTERS = ".,;: $@%#^&=[]()";
// The camera's own speed in the offered list, -1 when it is not one of them.
int DeviceUartSpeedIndex()
{
    const int index = linkState.deviceUartSpeed - 1;
    return index >= 0 && index < int(Z::uartSpeedNames.size()) ? index : -1;
}

}  // namespace

void ProceduryOgolne::RequestDeviceInformation()
{
    // No escape first: the search's own "+++" has just been answered.
    linkState.interpreterOpen = true;
    // A new connection: the card may have changed while it was away.
    linkState.photoPageRead = false;
    TrybSerwisowy().StartRequestList({READ_VERSION, VERSION_ANSWER, ASK_ALIAS_LIMIT, ALIAS_LIMIT_ANSWER, READ_ALIAS,
                                       ALIAS_ANSWER, READ_DEVICE_NUMBER, DEVICE_NUMBER_ANSWER, ASK_UART_SPEEDS,
                                       UART_SPEEDS_ANSWER, READ_UART_SPEED, UART_SPEED_ANSWER, LEAVE_SERVICE,
                                       AWAIT_LEFT, SHOW_DEVICE_INFORMATION});
}

void ProceduryOgolne::ChangeAlias(const wxString& aliasText)
{
    wxString text = aliasText;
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

void ProceduryOgolne::ChangeUartSpeed(int selection)
{
    if (selection < 0) {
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
    serviceState.clockGiven = false;
    linkState.followUpAction = FOLLOW_UP_NONE;
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_CLOCK_TIME, AWAIT_CLOCK_TIME_OK, WRITE_CLOCK_DATE,
                                       AWAIT_CLOCK_DATE_OK, LEAVE_SERVICE, AWAIT_LEFT, FINISH_RTC_SYNC});
}

void ProceduryOgolne::SetRtc(const std::tm& when)
{
    serviceState.clockToWrite = when;
    serviceState.clockToWrite.tm_wday = WeekdayOfDate(when.tm_year + 1900, when.tm_mon + 1, when.tm_mday);
    serviceState.clockGiven = true;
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
    View().RestoreRunning(true);
}

void ProceduryOgolne::FinishRtcSync()
{
    ShowMessage(serviceState.clockGiven ? MSG_CLOCK_SET : MSG_CLOCK_SYNCHRONISED, wxEmptyString);
    linkState.followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::FinishRestoreDefaults()
{
    ShowMessage(MSG_DEFAULTS_RESTORED, wxEmptyString);
    View().RestoreRunning(false);
    linkState.followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::FinishRefusedList()
{
    switch (serviceState.refusedStep) {
    case AWAIT_ALIAS_OK:  // the field shows the camera's alias again
        Z::aliasText = serviceState.valuesBeforeWrite.alias;
        View().Alias(Z::aliasText);
        break;
    case AWAIT_UART_SPEED_OK:  // the choice shows the camera's speed again
        linkState.deviceUartSpeed = serviceState.valuesBeforeWrite.uartSpeed;
        View().UartSpeed(DeviceUartSpeedIndex());
        break;
    case AWAIT_RESTORE_END:
        View().RestoreRunning(false);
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
    if (linkState.shownPage == 0) {
        StartFollowUpTimer(3000, false);
        linkState.followUpAction = FOLLOW_UP_CLOCK;
    }
}
