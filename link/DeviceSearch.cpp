// The search for the camera: the remembered port and speed first, then every
// port 1..254 at the eight speeds, "+++" answered by "OK". One step per firing
// of the search timer, so the window stays usable and the search can be cancelled.
#include <wx/log.h>
#include <wx/utils.h>

#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/TrafficTrace.h"
#include "serial/CComm.h"
#include "serial/ObslugaUART.h"
#include "serial/ReceiveThread.h"

using Z = ZmienneStatyczne;

namespace {

constexpr int NEW_SEARCH_DELAY_MS = 400;
constexpr int NEXT_PORT_DELAY_MS = 100;
constexpr int NO_ANSWER_DELAY_MS = 110;
constexpr int REPLY_BUFFER = 20;

bool OpenPort(int32_t speed)
{
    CComm comm;
    return comm.Open(serialState.portNumber, speed, 8, 0, 0, FLOW_NONE);
}

void ClosePort()
{
    CComm comm;
    comm.Close();
}

// A speed index outside 0..7 never selects a speed: it means "port not yet probed".
bool SpeedUnprobed() { return serialState.speedIndex >= SPEED_NOT_PROBED; }

// Finds the next port that exists, from portNumber on, probing at 1200 bit/s.
// Ports that do not open cost no timer period. False when every port was tried.
bool FindExistingPort()
{
    while (serialState.portNumber != PORT_ALL_TRIED) {
        if (!SpeedUnprobed())
            return true;
        if (OpenPort(BAUD_RATES[0])) {
            Z::portNumberText = wxString::Format("%i", static_cast<int>(serialState.portNumber));
            ClosePort();
            return true;
        }
        ++serialState.portNumber;
    }
    return false;
}

// Sends "+++" at `speed` on the open port; true when the reply begins with "OK".
bool ProbeForCamera(int32_t speed)
{
    serialState.rxWrite = 0;
    const int32_t wait = ObslugaUART().TransferTimeMs(speed, 3);
    if (speed <= 2400)
        wxMilliSleep(wait);
    CComm comm;
    wxLogVerbose("search: port %i (%s) at %i bit/s", static_cast<int>(serialState.portNumber),
                 PortDevicePath(serialState.portNumber), static_cast<int>(speed));
    comm.Write("+++", 3);
    TraceLineBytes("->", "+++", 3);
    uint8_t reply[REPLY_BUFFER];
    const uint16_t count = comm.ReadWithDeadline(reply, REPLY_BUFFER, wait + 1000);
    TraceLineBytes("<-", reply, count);
    return count >= 2 && reply[0] == 'O' && reply[1] == 'K';
}

}  // namespace

void ProceduryOgolne::StartDeviceSearch()
{
    linkState.searchPhase = 0;
    Z::baudText = wxEmptyString;
    StopSearchTimer();
    StartSearchTimer(NEW_SEARCH_DELAY_MS);
    StopReceiver();
    LogMessage(nullptr);
    LogMessage(LOG_SEARCHING);
    linkState.followUpAction = FOLLOW_UP_NONE;
}

void ProceduryOgolne::CancelDeviceSearch()
{
    StopSearchTimer();
    linkState.connectionState = STATE_NOT_CONNECTED;
}

bool ProceduryOgolne::DeviceSearchStep()
{
    if (linkState.searchPhase == 1) {
        linkState.searchPhase = 2;
        serialState.portNumber = 1;
        serialState.speedIndex = SPEED_NOT_PROBED;
    }
    if (linkState.connectionState == STATE_IDLE)
        ClosePort();
    linkState.connectionState = STATE_SEARCHING;

    if (!FindExistingPort()) {
        LogMessage(nullptr);
        LogMessage(LOG_NO_DEVICE);
        linkState.connectionState = STATE_NOT_CONNECTED;
        serialState.portNumber = 1;
        serialState.speedIndex = SPEED_NOT_PROBED;
        return false;
    }

    if (SpeedUnprobed()) {
        serialState.speedIndex = 0;
    } else if (linkState.searchPhase != 0) {
        ++serialState.speedIndex;
        if (serialState.speedIndex == SPEED_NOT_PROBED) {
            StartSearchTimer(NEXT_PORT_DELAY_MS);
            ++serialState.portNumber;
            return false;
        }
    } else {
        linkState.searchPhase = 1;  // a failure of the remembered values starts the full scan
    }

    const int32_t speed = BAUD_RATES[serialState.speedIndex];
    Z::baudText = wxString::Format("%i", speed);
    if (!OpenPort(speed)) {
        StartSearchTimer(NEXT_PORT_DELAY_MS);
        return false;
    }
    const bool found = ProbeForCamera(speed);
    ClosePort();
    if (!found) {
        StartSearchTimer(NO_ANSWER_DELAY_MS);
        return false;
    }

    LogMessage(nullptr);
    LogMessage(LOG_DEVICE_FOUND);
    linkState.connectionState = STATE_IDLE;
    serialState.txNext = serialState.txBuffer;
    serialState.txEnd = serialState.txBuffer;
    StartReceiver();
    StartPollTimer(POLL_INTERVAL_MS);
    wxMilliSleep(200);  // the receive thread opens the port meanwhile
    return true;
}

void ProceduryOgolne::RestartSearchAtNewSpeed()
{
    ShowMessage(MSG_UART_SPEED_CHANGED, wxEmptyString);
    linkState.searchPhase = 0;
    Z::baudText = wxEmptyString;
    const int index = linkState.deviceUartSpeed - 1;
    serialState.speedIndex = (index >= 0 && index < BAUD_RATE_COUNT) ? index : SPEED_NOT_PROBED;
    StopSearchTimer();
    StartSearchTimer(NEW_SEARCH_DELAY_MS);
    StopReceiver();
    LogMessage(nullptr);
    LogMessage(LOG_SEARCHING);
}
