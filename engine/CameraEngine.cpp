#include "engine/CameraEngine.h"

#include "engine/ProcessState.h"
#include "link/CameraView.h"
#include "link/EngineClock.h"
#include "link/ProceduryOgolne.h"
#include "link/SearchProbe.h"
#include "link/SharedState.h"
#include "pictures/PictureState.h"
#include "serial/ReceiveThread.h"

namespace {

// How long stopping waits for the receive thread to close the port and end.
constexpr int STOP_WAIT_MS = 500;

}  // namespace

CameraEngine::CameraEngine(CameraView& view, EngineClock* clock)
    : clock_(clock ? *clock : ToolkitClock()),
      searchTimer_(clock_.MakeTimer(SEARCH_TIMER_ID, [this] { OnSearchTimer(); })),
      replyTimer_(clock_.MakeTimer(REPLY_TIMER_ID, [this] { OnReplyTimer(); })),
      pollTimer_(clock_.MakeTimer(POLL_TIMER_ID, [this] { OnPollTimer(); })),
      followUpTimer_(clock_.MakeTimer(FOLLOW_UP_TIMER_ID, [this] { OnFollowUpTimer(); })),
      previousView_(&View())
{
    ResetProcessState();
    SetCameraView(&view);
    SetCurrentEngineClock(&clock_);
    engineTimers.searchTimer = searchTimer_.get();
    engineTimers.replyTimer = replyTimer_.get();
    engineTimers.pollTimer = pollTimer_.get();
    engineTimers.followUpTimer = followUpTimer_.get();
    SetReceiveNotifier(&CameraEngine::NotifyDataArrived, this);
}

CameraEngine::~CameraEngine()
{
    SetReceiveNotifier(nullptr, nullptr);
    AbandonSearchProbe();
    for (EngineTimer* timer : {searchTimer_.get(), replyTimer_.get(), pollTimer_.get(), followUpTimer_.get()})
        timer->Stop();
    // Nothing may reach the timers, the clock or the view once the engine is gone.
    engineTimers.Reset();
    SetCurrentEngineClock(nullptr);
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

void CameraEngine::OnSearchTimer() { ProceduryOgolne().SearchTimerStep(); }
void CameraEngine::OnReplyTimer() { ProceduryOgolne().ReplyTimeoutStep(); }
void CameraEngine::OnFollowUpTimer() { ProceduryOgolne().FollowUpStep(); }

void CameraEngine::OnPollTimer()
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
    const bool awaited = replyTimer_->IsRunning() || (serialState.rxLineLost && connected);
    ProceduryOgolne general;
    if (awaited && !pollTimer_->IsRunning())
        general.StartPollTimer(POLL_INTERVAL_MS);
    else if (!awaited && pollTimer_->IsRunning())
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
