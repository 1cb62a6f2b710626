// Search pacing: for a camera found on the remembered port and speed, the time
// from the search command to the success message, against the pacing the
// search prescribes for that speed: the 400 ms start delay, the sleep before
// "+++" at 2400 bit/s and below, and the full reply wait of the probe
// (TransferTimeMs + 1000 ms, since "OK\r" never fills the 20-byte buffer).
// Goal: at most 1.05 at every speed.
//
// Then the first search on a machine with a USB adapter and a built-in port:
// no settings file, the camera (at its usual 115200 bit/s) on port 1 (the
// first USB adapter) and a silent line on port 65 (where /dev/ttyS0 sits).
// The search must find the camera after the probes of its own port only:
// the remembered default (port 1 at 1200 bit/s), then port 1 at every speed
// up to the camera's, with the 110 ms pause after each probe without an
// answer. Goal: at most 1.05 of that.
//
// Last, the window's responsiveness: the longest time the event loop goes
// without running while a search probes a silent port and then finds the
// camera (goal at most 50 ms), and the time from a second press of the search
// button during a probe until the search has stopped (goal at most 200 ms).
// Run under xvfb-run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "link/SearchProbe.h"
#include "link/SharedState.h"
#include "serial/ObslugaUART.h"
#include "sim/Tevo3Sim.h"
#include "support/GuiTest.h"
#include "support/SilentPort.h"
#include "support/SimFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double START_DELAY_MS = 400.0;   // from the search command to the first step
constexpr double NO_ANSWER_DELAY_MS = 110.0;  // after a probe without an answer

// One probe at `speedIndex`: the sleep before "+++" at 2400 bit/s and below
// and the full reply wait.
double ProbeMs(int speedIndex)
{
    const int32_t speed = BAUD_RATES[speedIndex];
    const int32_t wait = ObslugaUART().TransferTimeMs(speed, 3);
    return (speed <= 2400 ? wait : 0) + wait + 1000.0;
}

double PrescribedMs(int speedIndex) { return START_DELAY_MS + ProbeMs(speedIndex); }

// The first search (remembered default: port 1 at 1200 bit/s), then the scan
// of port 1 from 1200 bit/s up to the camera's speed.
double PrescribedFirstSearchMs(int cameraSpeedIndex)
{
    double total = START_DELAY_MS + ProbeMs(0) + NO_ANSWER_DELAY_MS;
    for (int i = 0; i <= cameraSpeedIndex; ++i)
        total += ProbeMs(i) + (i < cameraSpeedIndex ? NO_ANSWER_DELAY_MS : 0.0);
    return total;
}

// Opens the window in the working directory, presses search and returns the
// milliseconds to the success line in the log; -1 on failure.
double SearchToSuccessMs(int timeoutMs)
{
    auto* frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(100);

    // The moment the success line is written is taken from the log's own event.
    Clock::time_point successAt{};
    mainWindow.logCtrl->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
        event.Skip();
        if (successAt == Clock::time_point{} && mainWindow.logCtrl->GetValue().StartsWith("SUKCES"))
            successAt = Clock::now();
    });
    const Clock::time_point pressed = Clock::now();
    SimFrameTest::Click(SimFrameTest::SearchButton());
    const bool found = WaitFor([] { return SimFrameTest::DeviceInformationShown(); }, timeoutMs);

    frame->Close(true);
    Pump(100);
    if (!found || successAt == Clock::time_point{})
        return -1;
    return std::chrono::duration<double, std::milli>(successAt - pressed).count();
}

// Milliseconds from pressing search to the success line in the log; -1 on failure.
double TimeToSuccess(int speedIndex)
{
    ScopedWorkDir dir;
    tevo3sim::Options options;
    options.speedIndex = speedIndex;
    tevo3sim::Camera camera(options);
    if (!camera.Start() || !camera.LinkAsPort(dir.Path(), 1))
        return -1;
    std::ofstream("tevoset.ini") << ">com 1\n>baud " << speedIndex << "\n";
    const double ms = SearchToSuccessMs(10000);
    camera.Stop();
    return ms;
}

// The first search with the camera on the first USB adapter and a silent
// built-in port at 65; -1 on failure.
double FirstSearchMs(int cameraSpeedIndex)
{
    ScopedWorkDir dir;
    SilentPort builtIn(65);
    tevo3sim::Options options;
    options.speedIndex = cameraSpeedIndex;
    tevo3sim::Camera camera(options);
    if (!builtIn.Ok() || !camera.Start() || !camera.LinkAsPort(dir.Path(), 1))
        return -1;
    const double ms = SearchToSuccessMs(60000);
    camera.Stop();
    return ms;
}

bool ReportFirstSearch()
{
    const int speedIndex = tevo3sim::Options().speedIndex;
    const double prescribed = PrescribedFirstSearchMs(speedIndex);
    const double measured = FirstSearchMs(speedIndex);
    const char* what = "first search, camera on USB port 1, silent port 65";
    if (measured < 0) {
        std::printf("%s: not found (prescribed %.0f ms)\n", what, prescribed);
        std::printf("BENCH|%s|not found|prescribed %.0f ms|failed|<= 1.05\n", what, prescribed);
        return false;
    }
    const double ratio = measured / prescribed;
    std::printf("%s at %d bit/s: %.1f ms, prescribed %.0f ms (one port's probes), ratio %.3f\n", what,
                BAUD_RATES[speedIndex], measured, prescribed, ratio);
    std::printf("BENCH|%s|%.1f ms|prescribed %.0f ms|%.3f|<= 1.05\n", what, measured, prescribed, ratio);
    return ratio <= 1.05;
}

// The longest time the event loop went without running a 1 ms timer while a
// search probed the silent remembered port 2 and then found the camera on
// port 1; -1 on failure.
double LongestGapWhileSearchingMs()
{
    ScopedWorkDir dir;
    SilentPort remembered(2);
    tevo3sim::Options options;
    options.speedIndex = 0;
    tevo3sim::Camera camera(options);
    if (!remembered.Ok() || !camera.Start() || !camera.LinkAsPort(dir.Path(), 1))
        return -1;
    std::ofstream("tevoset.ini") << ">com 2\n>baud 0\n";

    auto* frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(100);
    double longest = 0;
    Clock::time_point last = Clock::now();
    wxTimer tick;
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    tick.Start(1);
    last = Clock::now();
    SimFrameTest::Click(SimFrameTest::SearchButton());
    const bool found = WaitFor([] { return SimFrameTest::DeviceInformationShown(); }, 20000);
    tick.Stop();
    frame->Close(true);
    Pump(100);
    camera.Stop();
    return found ? longest : -1;
}

// Milliseconds from the second press of the search button, while a probe of a
// silent port waits for its answer, until the search has stopped (no probe
// running, nothing connected); -1 on failure.
double CancelToStoppedMs()
{
    ScopedWorkDir dir;
    SilentPort silent(1);
    if (!silent.Ok())
        return -1;
    std::ofstream("tevoset.ini") << ">com 1\n>baud 0\n";
    auto* frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(100);
    SimFrameTest::Click(SimFrameTest::SearchButton());
    const bool probing = WaitFor([] { return SearchProbeRunning(); }, 5000);
    Pump(500);  // well into the probe's wait for an answer
    const Clock::time_point pressed = Clock::now();
    SimFrameTest::Click(SimFrameTest::SearchButton());
    const bool stopped = WaitFor(
        [] {
            return !SearchProbeRunning() && linkState.connectionState == STATE_NOT_CONNECTED;
        },
        5000);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
    frame->Close(true);
    Pump(100);
    return probing && stopped ? ms : -1;
}

// A figure against its budget: the ratio measured/budget, goal at most 1.
bool ReportAgainstBudget(const char* what, double measured, double budgetMs)
{
    if (measured < 0) {
        std::printf("%s: failed\n", what);
        std::printf("BENCH|%s|failed|%.0f ms|failed|<= 1.00\n", what, budgetMs);
        return false;
    }
    const double ratio = measured / budgetMs;
    std::printf("%s: %.1f ms (budget %.0f ms), ratio %.3f\n", what, measured, budgetMs, ratio);
    std::printf("BENCH|%s|%.1f ms|%.0f ms|%.3f|<= 1.00\n", what, measured, budgetMs, ratio);
    return ratio <= 1.0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!InitGuiApp(argc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (no display?)\n");
        return 1;
    }
    std::printf("%8s %14s %13s %7s\n", "speed", "prescribed ms", "measured ms", "ratio");
    bool allWithinGoal = true;
    for (int i = 0; i < BAUD_RATE_COUNT; ++i) {
        const double prescribed = PrescribedMs(i);
        const double measured = TimeToSuccess(i);
        if (measured < 0) {
            std::printf("%8d %14.0f %13s %7s\n", BAUD_RATES[i], prescribed, "not found", "-");
            std::printf("BENCH|search to success at %d bit/s|not found|prescribed %.0f ms|failed|<= 1.05\n",
                        BAUD_RATES[i], prescribed);
            allWithinGoal = false;
            continue;
        }
        const double ratio = measured / prescribed;
        allWithinGoal = allWithinGoal && ratio <= 1.05;
        std::printf("%8d %14.0f %13.1f %7.3f\n", BAUD_RATES[i], prescribed, measured, ratio);
        std::printf("BENCH|search to success at %d bit/s|%.1f ms|prescribed %.0f ms|%.3f|<= 1.05\n",
                    BAUD_RATES[i], measured, prescribed, ratio);
    }
    allWithinGoal = ReportFirstSearch() && allWithinGoal;
    allWithinGoal = ReportAgainstBudget("longest event-loop gap during a search",
                                        LongestGapWhileSearchingMs(), 50) &&
                    allWithinGoal;
    allWithinGoal =
        ReportAgainstBudget("search stopped after a cancel press", CancelToStoppedMs(), 200) &&
        allWithinGoal;
    std::printf("goal ratio <= 1.05: %s\n", allWithinGoal ? "met" : "NOT met");
    ShutdownGuiApp();
    return allWithinGoal ? 0 : 2;
}
