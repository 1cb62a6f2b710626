// Start and stop operations of the four pacing timers. Starting a running
// timer restarts it with the new interval.
#include "link/EngineClock.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"

namespace {

void Start(EngineTimer* timer, int ms, bool oneShot)
{
    if (timer)
        timer->Start(ms, oneShot);
}

void Stop(EngineTimer* timer)
{
    if (timer)
        timer->Stop();
}

}  // namespace

void ProceduryOgolne::StartSearchTimer(int ms) { Start(engineTimers.searchTimer, ms, true); }
void ProceduryOgolne::StopSearchTimer() { Stop(engineTimers.searchTimer); }
// Answers are handled when the receive thread reports new bytes; the 10 ms
// poll is only a backstop, run while an answer is awaited (see PollStep).
void ProceduryOgolne::StartReplyTimer(int ms)
{
    Start(engineTimers.replyTimer, ms, true);
    if (engineTimers.pollTimer && !engineTimers.pollTimer->IsRunning())
        StartPollTimer(POLL_INTERVAL_MS);
}
void ProceduryOgolne::StopReplyTimer() { Stop(engineTimers.replyTimer); }
void ProceduryOgolne::StartPollTimer(int ms) { Start(engineTimers.pollTimer, ms, false); }
void ProceduryOgolne::StopPollTimer() { Stop(engineTimers.pollTimer); }
void ProceduryOgolne::StartFollowUpTimer(int ms, bool oneShot)
{
    Start(engineTimers.followUpTimer, ms, oneShot);
}
void ProceduryOgolne::StopFollowUpTimer() { Stop(engineTimers.followUpTimer); }
