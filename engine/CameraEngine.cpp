#include "engine/CameraEngine.h"

#include "engine/ProcessState.h"
#include "link/CameraView.h"
#include "link/ProceduryOgolne.h"
#include "link/SearchProbe.h"
#include "link/SharedState.h"
#include "pictures/PictureState.h"
#include "serial/ReceiveThread.h"

namespace {

// How long stopping waits for the receive thread to close the port and end.
constexpr int STOP_WAIT_MS = 500;

}  // namespace

CameraEngine::CameraEngine(CameraView& view)
    : searchTimer_(this, SEARCH_TIMER_ID),
      replyTimer_(this, REPLY_TIMER_ID),
      pollTimer_(this, POLL_TIMER_ID),
      followUpTimer_(this, FOLLOW_UP_TIMER_ID),
      previousView_(&View())
{
    ResetProcessState();
    SetCameraView(&view);
    engineTimers.searchTimer = &searchTimer_;
    engineTimers.replyTimer = &replyTimer_;
    engineTimers.pollTimer = &pollTimer_;
    engineTimers.followUpTimer = &followUpTimer_;
    // A timer's events go to its owner, this handler.
    Bind(wxEVT_TIMER, &CameraEngine::OnSearchTimer, this, SEARCH_TIMER_ID);
    Bind(wxEVT_TIMER, &CameraEngine::OnReplyTimer, this, REPLY_TIMER_ID);
    Bind(wxEVT_TIMER, &CameraEngine::OnPollTimer, this, POLL_TIMER_ID);
    Bind(wxEVT_TIMER, &CameraEngine::OnFollowUpTimer, this, FOLLOW_UP_TIMER_ID);
    SetReceiveNotifier(&CameraEngine::NotifyDataArrived, this);
}

CameraEngine::~CameraEngine()
{
    SetReceiveNotifier(nullptr, nullptr);
    AbandonSearchProbe();
    for (wxTimer* timer : {&searchTimer_, &replyTimer_, &pollTimer_, &followUpTimer_})
        timer->Stop();
    // Nothing may reach the timers or the view once the engine is gone.
    engineTimers.Reset();
    SetCameraView(previousView_);
}

void CameraEngine::Stop()
{
    stopped_ = true;
    ProceduryOgolne general;
    general.StopSearchTimer();
    general.StopPollTimer();
    general.StopReplyTimer();
    general.StopFollowUpTimer();
    AbandonSearchProbe();
    StopReceiver();
    WaitReceiverGone(STOP_WAIT_MS);
    ReleasePictureBuffer();
}

void CameraEngine::OnSearchTimer(wxTimerEvent&) { ProceduryOgolne().SearchTimerStep(); }
void CameraEngine::OnReplyTimer(wxTimerEvent&) { ProceduryOgolne().ReplyTimeoutStep(); }
void CameraEngine::OnFollowUpTimer(wxTimerEvent&) { ProceduryOgolne().FollowUpStep(); }

void CameraEngine::OnPollTimer(wxTimerEvent&)
{
    ProceduryOgolne().PollStep();
    PollOnlyWhileAwaited();
}

void CameraEngine::PollOnlyWhileAwaited()
{
    // New bytes and a lost line wake the engine by themselves; the poll is a
    // backstop while an answer is awaited, and it keeps looking at a lost
    // line that is told only once an open question has been answered.
    const bool connected = linkState.connectionState != STATE_NOT_CONNECTED &&
                           linkState.connectionState != STATE_SEARCHING;
    const bool awaited = replyTimer_.IsRunning() || (serialState.rxLineLost && connected);
    ProceduryOgolne general;
    if (awaited && !pollTimer_.IsRunning())
        general.StartPollTimer(POLL_INTERVAL_MS);
    else if (!awaited && pollTimer_.IsRunning())
        general.StopPollTimer();
}

void CameraEngine::NotifyDataArrived(void* engine)
{
    static_cast<CameraEngine*>(engine)->CallAfter(&CameraEngine::OnDataArrived);
}

void CameraEngine::OnDataArrived()
{
    ReceiveNotified();  // bytes that come while these are handled wake again
    if (stopped_)
        return;
    ProceduryOgolne().PollStep();
    PollOnlyWhileAwaited();
}
