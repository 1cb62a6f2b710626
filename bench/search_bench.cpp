// Search pacing: for a camera found on the remembered port and speed, the time
// from the search command to the success message, against the pacing the
// search prescribes for that speed: the 400 ms start delay, the sleep before
// "+++" at 2400 bit/s and below, and the full reply wait of the probe
// (TransferTimeMs + 1000 ms, since "OK\r" never fills the 20-byte buffer).
// Goal: at most 1.05 at every speed. Run under xvfb-run.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include <wx/textctrl.h>

#include "app/FotoTevo3Frame.h"
#include "link/SharedState.h"
#include "serial/ObslugaUART.h"
#include "sim/Tevo3Sim.h"
#include "support/GuiTest.h"
#include "support/SimFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

double PrescribedMs(int speedIndex)
{
    const int32_t speed = BAUD_RATES[speedIndex];
    const int32_t wait = ObslugaUART().TransferTimeMs(speed, 3);
    return 400.0 + (speed <= 2400 ? wait : 0) + wait + 1000.0;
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

    auto* frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(100);

    // The search step blocks until it has started the identity read-out, so
    // the moment the success line is written is taken from the log's own event.
    Clock::time_point successAt{};
    mainWindow.logCtrl->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
        event.Skip();
        if (successAt == Clock::time_point{} && mainWindow.logCtrl->GetValue().StartsWith("SUKCES"))
            successAt = Clock::now();
    });
    const Clock::time_point pressed = Clock::now();
    SimFrameTest::Click(SimFrameTest::SearchButton());
    const bool found = WaitFor([] { return SimFrameTest::DeviceInformationShown(); }, 10000);

    frame->Close(true);
    Pump(100);
    camera.Stop();
    if (!found || successAt == Clock::time_point{})
        return -1;
    return std::chrono::duration<double, std::milli>(successAt - pressed).count();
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
    std::printf("goal ratio <= 1.05: %s\n", allWithinGoal ? "met" : "NOT met");
    ShutdownGuiApp();
    return allWithinGoal ? 0 : 2;
}
