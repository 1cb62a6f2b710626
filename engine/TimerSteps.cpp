// What each timer does when it fires, dispatched on connectionState and
// followUpAction.
#include "engine/OperationGate.h"

#include "command/CardImport.h"
#include "command/CommandState.h"
#include "command/TransferNote.h"
#include "command/TrybPolecen.h"
#include "link/CameraView.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

// The camera went away: the engine goes back to the state before a search,
// a running transfer is reported as interrupted, and the user is told once.
// False when there is no such loss to deal with now.
bool EndLostConnection(ProceduryOgolne& general)
{
    if (!general.ConnectionLostPending())
        return false;
    const bool transferRunning = linkState.connectionState == STATE_COMMAND && TransferPending();
    general.DropLostConnection();
    if (transferRunning)
        ShowTransferInterrupted();
    ImportConnectionLost();
    general.ShowMessage(MSG_CONNECTION_LOST, wxEmptyString);
    ContinueImport();  // its summary after the loss has been told
    return true;
}

}  // namespace

void ProceduryOgolne::SearchTimerStep()
{
    if (DeviceSearchStep())
        RequestDeviceInformation();
    linkState.cameraReady = false;
    View().SearchTrial(Z::portNumberText, Z::baudText);
}

void ProceduryOgolne::ReplyTimeoutStep()
{
    // No retry question for a camera that is known to be gone.
    if (EndLostConnection(*this))
        return;
    if (linkState.connectionState == STATE_COMMAND)
        TrybPolecen().OnReplyDeadline();
    // The periodic clock reading is simply replaced by the next one three
    // seconds later; asking the user about it would interrupt every page.
    const bool onSettingsWork =
        linkState.connectionState == STATE_IDLE || linkState.connectionState == STATE_SERVICE;
    if (onSettingsWork && linkState.followUpAction != FOLLOW_UP_CLOCK)
        TrybSerwisowy().HandleServiceTimeout();
    StartWaitingOperation();
}

void ProceduryOgolne::PollStep()
{
    if (EndLostConnection(*this))
        return;
    if (linkState.connectionState == STATE_IDLE || linkState.connectionState == STATE_SERVICE)
        TrybSerwisowy().PollServiceAnswer();
    if (linkState.connectionState == STATE_COMMAND)
        TrybPolecen().PollCommandAnswers();
    StartWaitingOperation();
}

void ProceduryOgolne::FollowUpStep()
{
    if (linkState.followUpAction == FOLLOW_UP_RESEND) {
        // After a busy answer: a stop asked for meanwhile is not sent again.
        if (commandState.cancelRequested && linkState.connectionState == STATE_COMMAND)
            TrybPolecen().StopAtDeadline();
        else
            TrybPolecen().ResendLastFrame();
        linkState.followUpAction = FOLLOW_UP_NONE;
    } else if (linkState.followUpAction == FOLLOW_UP_CLOCK) {
        // A clock read still unanswered is given up either way; an operation
        // waiting for it to end takes its turn instead of the next read.
        if (linkState.waitingOperation == WAITING_NONE) {
            RefreshRtc();
        } else if (*linkState.requestCursor <= LAST_SERVICE_STEP) {
            linkState.requestList[0] = STEP_END;
            linkState.requestCursor = linkState.requestList;
        }
    }
    StartWaitingOperation();
}
