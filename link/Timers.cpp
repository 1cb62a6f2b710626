// Start and stop operations of the four pacing timers. Starting a running
// timer restarts it with the new interval.
#include <wx/timer.h>

#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"

namespace {

void Start(wxTimer* timer, int ms, bool oneShot)
{
    if (timer)
        timer->Start(ms, oneShot ? wxTIMER_ONE_SHOT : wxTIMER_CONTINUOUS);
}

void Stop(wxTimer* timer)
{
    if (timer)
        timer->Stop();
}

}  // namespace

void ProceduryOgolne::StartSearchTimer(int ms) { Start(mainWindow.searchTimer, ms, true); }
void ProceduryOgolne::StopSearchTimer() { Stop(mainWindow.searchTimer); }
// Answers are handled when the receive thread reports new bytes; the 10 ms
// poll is only a backstop, run while an answer is awaited (see PollStep).
void ProceduryOgolne::StartReplyTimer(int ms)
{
    Start(mainWindow.replyTimer, ms, true);
    if (mainWindow.pollTimer && !mainWindow.pollTimer->IsRunning())
        StartPollTimer(POLL_INTERVAL_MS);
}
void ProceduryOgolne::StopReplyTimer() { Stop(mainWindow.replyTimer); }
void ProceduryOgolne::StartPollTimer(int ms) { Start(mainWindow.pollTimer, ms, false); }
void ProceduryOgolne::StopPollTimer() { Stop(mainWindow.pollTimer); }
void ProceduryOgolne::StartFollowUpTimer(int ms, bool oneShot)
{
    Start(mainWindow.followUpTimer, ms, oneShot);
}
void ProceduryOgolne::StopFollowUpTimer() { Stop(mainWindow.followUpTimer); }
