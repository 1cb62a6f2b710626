#include "engine/ConsoleLoop.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/time.h>

namespace {

constexpr unsigned long TURN_MS = 10;  // longest wait of one turn for a timer or a wake-up

}  // namespace

bool RunEngineUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxConsoleEventLoop loop;
    wxEventLoopActivator active(&loop);
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    for (;;) {
        // Work queued from other threads (CallAfter) first, then the check.
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        if (done())
            return true;
        if (wxGetLocalTimeMillis() >= end)
            return false;
        loop.DispatchTimeout(TURN_MS);
    }
}
