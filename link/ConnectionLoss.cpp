// A camera that went away while connected: its port hung up under the
// receive thread, which closed it, ended and set rxLineLost. The engine
// notices the flag on its poll step and goes back to the state it had before
// a search, so that the next search finds the camera once it is back.
#include "link/CameraView.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "serial/CComm.h"
#include "serial/ReceiveThread.h"

namespace {

// The thread has closed the port and is ending when it reports the loss.
constexpr int THREAD_END_WAIT_MS = 500;

bool Connected()
{
    return linkState.connectionState == STATE_IDLE || linkState.connectionState == STATE_SERVICE ||
           linkState.connectionState == STATE_COMMAND;
}

}  // namespace

bool ProceduryOgolne::ConnectionLostPending()
{
    return serialState.rxLineLost && Connected() && !MessageBoxOpen();
}

void ProceduryOgolne::DropLostConnection()
{
    StopReplyTimer();
    StopFollowUpTimer();
    // Nothing is left to poll until a search connects again (it restarts the poll).
    StopPollTimer();
    linkState.followUpAction = FOLLOW_UP_NONE;

    StopReceiver();
    WaitReceiverStopped(THREAD_END_WAIT_MS);
    CComm().Close();
    serialState.rxLineLost = false;
    serialState.txNext = serialState.txBuffer;
    serialState.txEnd = serialState.txBuffer;
    serialState.rxRead = 0;
    serialState.rxWrite = 0;

    linkState.connectionState = STATE_NOT_CONNECTED;
    linkState.cameraReady = false;
    linkState.requestList[0] = STEP_END;
    linkState.requestCursor = linkState.requestList;
    // The picture stays: it can still be saved, and files opened.
    View().ConnectionLost();

    LogMessage(nullptr);
    LogMessage(wxString::Format(T(LOG_CONNECTION_LOST),
                                static_cast<int>(serialState.portNumber)));
}
