// The device information block, the clock and the size fields, told to the view.
#include "link/CameraView.h"
#include "link/MessageCatalogue.h"
#include "link/PortReport.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"

using Z = ZmienneStatyczne;

namespace {

const char* const RULE = "----------------------------\n";

}  // namespace

// Writes the block to the log, hands the same values to the view, then starts the repeating clock
// read-out. Called on its own and from ShowAliasChanged.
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

    DeviceIdentity identity;
    identity.firmware = Z::firmwareVersionText;
    identity.alias = Z::aliasText;
    identity.deviceNumber = Z::deviceNumberText;
    identity.uartSpeeds = Z::uartSpeedNames;
    // The speed is 1-based and the list 0-based: 1 gives index 0. A speed of 0, or one past the
    // end of the names, becomes -1, so the view never gets an index outside uartSpeedNames.
    const int index = linkState.deviceUartSpeed - 1;
    identity.uartSpeedIndex = index >= 0 && index < int(Z::uartSpeedNames.size()) ? index : -1;
    // Set before View().Identity, so code run by that call already sees the camera as ready.
    linkState.cameraReady = true;
    View().Identity(identity);
    StartFollowUpTimer(3000, false);
    linkState.followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::ShowAliasChanged()
{
    // Null empties the log, so the block is not appended to the old one.
    LogMessage(nullptr);
    LogMessage(T(LOG_DEVICE_FOUND));
    LogMessage(PortDeviceLine(serialState.portNumber));
    ShowDeviceInformation();
    ShowMessage(MSG_ALIAS_CHANGED, wxEmptyString);
    // Set again because timers keep firing while the box waits, and a step may have replaced the
    // value ShowDeviceInformation set.
    linkState.followUpAction = FOLLOW_UP_CLOCK;
}

void ProceduryOgolne::ShowClock() { View().Clock(Z::rtcDateText, Z::rtcTimeText, Z::rtcWeekdayText); }

void ProceduryOgolne::ShowFileSizes(int inBuffer, int toTransfer) { View().FileSizes(inBuffer, toTransfer); }
