// The search for the camera: the remembered port and speed first, then every
// port 1..254 at the eight speeds, "+++" answered by "OK". One step per firing
// of the search timer; the probe's waiting runs on a worker (link/SearchProbe),
// so the window stays usable and the search can be stopped at any moment.
#include "link/DeviceSearch.h"

#include <cstdio>
#include <wx/log.h>

#include "link/CameraView.h"
#include "link/MessageCatalogue.h"
#include "link/PortReport.h"
#include "link/ProceduryOgolne.h"
#include "link/SearchProbe.h"
#include "link/SharedState.h"
#include "link/TrafficTrace.h"
#include "link/Translation.h"
#include "serial/CComm.h"
#include "serial/ObslugaUART.h"
#include "serial/PortPath.h"
#include "serial/ReceiveThread.h"

using Z = ZmienneStatyczne;

namespace {

constexpr int NEW_SEARCH_DELAY_MS = 400;
constexpr int NEXT_PORT_DELAY_MS = 100;
constexpr int NO_ANSWER_DELAY_MS = 110;
// After a camera answered: the receive thread opens the port meanwhile.
constexpr int RECEIVER_START_MS = 200;

// The port chosen at start-up that the next search tries first; 0 = none.
uint8_t chosenPort = 0;

// Opens portNumber at `speed`; a port that exists but refuses is noted for
// the report at the end of a search without a camera.
bool OpenPort(int32_t speed)
{
    PortFailure failure;
    if (CComm().Open(serialState.portNumber, speed, 8, 0, 0, FLOW_NONE, &failure))
        return true;
    NotePortRefusal(serialState.portNumber, failure);
    return false;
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
            ClosePort();
            return true;
        }
        ++serialState.portNumber;
    }
    return false;
}

// The device tried first by the search starting now, when one was chosen.
void TakeChosenPort()
{
    if (chosenPort == 0)
        return;
    serialState.portNumber = chosenPort;
    Z::portNumberText = wxString::Format("%i", static_cast<int>(chosenPort));
    chosenPort = 0;
}

// The view names the device of the connection.
void ShowPortDevice(const wxString& device) { View().PortDevice(device); }

void BeginSearchReport()
{
    ClearPortRefusals();
    ShowPortDevice(wxEmptyString);
}

void ReportRefusedPorts(ProceduryOgolne& general)
{
    for (const wxString& line : PortRefusalLines()) {
        general.LogMessage("\n" + line);
        if (portReportOptions.toStderr)
            std::fprintf(stderr, "fotoTEVO3: %s\n", static_cast<const char*>(line.utf8_str()));
    }
}

}  // namespace

bool ChooseSearchDevice(const std::string& argument)
{
    const uint8_t port = PortNumberForArgument(argument);
    if (port == 0)
        return false;
    chosenPort = port;
    return true;
}

void ProceduryOgolne::StartDeviceSearch()
{
    TakeChosenPort();
    BeginSearchReport();
    linkState.searchPhase = 0;
    Z::baudText = wxEmptyString;
    StopSearchTimer();
    StartSearchTimer(NEW_SEARCH_DELAY_MS);
    StopReceiver();
    LogMessage(nullptr);
    LogMessage(T(LOG_SEARCHING));
    linkState.followUpAction = FOLLOW_UP_NONE;
}

void ProceduryOgolne::CancelDeviceSearch()
{
    StopSearchTimer();
    AbandonSearchProbe();
    linkState.connectionState = STATE_NOT_CONNECTED;
    LogMessage(nullptr);
    LogMessage(T(LOG_SEARCH_STOPPED));
}

bool ProceduryOgolne::DeviceSearchStep()
{
    if (linkState.searchPhase == SEARCH_CONNECTING) {
        linkState.searchPhase = 0;
        return linkState.connectionState == STATE_IDLE;
    }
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
        LogMessage(T(LOG_NO_DEVICE));
        ReportRefusedPorts(*this);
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

    // The trial names its port itself: a remembered port set by the program
    // in front comes without a text.
    const int32_t speed = BAUD_RATES[serialState.speedIndex];
    Z::portNumberText = wxString::Format("%i", static_cast<int>(serialState.portNumber));
    Z::baudText = wxString::Format("%i", speed);
    serialState.rxWrite = 0;
    StartSearchProbe(serialState.portNumber, speed, &SearchProbeDone);
    return false;
}

void ProceduryOgolne::SearchProbeDone(const ProbeResult& result)
{
    ProceduryOgolne general;
    if (!result.opened) {
        NotePortRefusal(serialState.portNumber, result.failure);
        general.StartSearchTimer(NEXT_PORT_DELAY_MS);
        return;
    }
    if (!result.found) {
        general.StartSearchTimer(NO_ANSWER_DELAY_MS);
        return;
    }
    general.LogMessage(nullptr);
    general.LogMessage(T(LOG_DEVICE_FOUND));
    general.LogMessage(PortDeviceLine(serialState.portNumber));
    ShowPortDevice(wxString::FromUTF8(PortDeviceDescription(serialState.portNumber).c_str()));
    linkState.connectionState = STATE_IDLE;
    serialState.txNext = serialState.txBuffer;
    serialState.txEnd = serialState.txBuffer;
    StartReceiver();
    general.StartPollTimer(POLL_INTERVAL_MS);
    // The next search timer step starts the identity read.
    linkState.searchPhase = SEARCH_CONNECTING;
    general.StartSearchTimer(RECEIVER_START_MS);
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
    BeginSearchReport();
    LogMessage(nullptr);
    LogMessage(T(LOG_SEARCHING));
}
