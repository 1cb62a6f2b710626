// CPU used by the whole program while a camera is connected and nothing is
// being done, on each page, over 20 s of the program's own event loop: user
// plus system time of this process. The simulated camera runs in a child
// process, so that its time is not counted. Run under a display:
// xvfb-run ./idle_cpu_bench
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/evtloop.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "sim/Tevo3Sim.h"
#include "support/GuiTest.h"

namespace {

constexpr int MEASURE_MS = 20000;
constexpr double GOAL_PERCENT = 0.3;

// Serves the simulated camera as port 1 of the working folder until killed.
pid_t StartCameraProcess()
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    tevo3sim::Options options;
    options.speedIndex = 7;
    tevo3sim::Camera camera(options);
    if (!camera.Start() || !camera.LinkAsPort(std::filesystem::current_path().string(), 1))
        _exit(1);
    for (;;)
        pause();
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool Connected()
{
    return mainWindow.settingsPanel && mainWindow.settingsPanel->IsEnabled() &&
           RequestListIdle() && linkState.connectionState == STATE_IDLE;
}

// The share of one core the process used while its event loop ran for
// MEASURE_MS, as the program runs it (sleeping until an event is due).
double MeasureIdlePercent()
{
    wxGUIEventLoop loop;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    end.StartOnce(MEASURE_MS);
    loop.Run();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    return 100.0 * (ProcessCpuSeconds() - cpuBefore) / wall;
}

void Report(const char* page, bool ok, double percent)
{
    std::printf("idle on page %s: %.2f %% of one core over %d s (goal <= %.1f %%)\n", page,
                percent, MEASURE_MS / 1000, GOAL_PERCENT);
    if (ok)
        std::printf("BENCH|idle CPU, page %s|%.2f %% of a core|%d s connected and idle|%.2f|<= %.1f\n",
                    page, percent, MEASURE_MS / 1000, percent, GOAL_PERCENT);
    else
        std::printf("BENCH|idle CPU, page %s|camera not found|-|failed|<= %.1f\n", page,
                    GOAL_PERCENT);
}

}  // namespace

int main(int argc, char** argv)
{
    ScopedWorkDir work;
    const pid_t camera = StartCameraProcess();
    for (int i = 0; i < 100 && !std::filesystem::exists("ports/com1"); ++i)
        usleep(50000);
    std::ofstream("tevoset.ini") << ">com 1\n>baud 7\n";

    if (!InitGuiApp(argc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (no display?)\n");
        kill(camera, SIGTERM);
        return 1;
    }
    auto* frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(50);
    ProceduryOgolne().StartDeviceSearch();
    const bool ok = WaitFor(Connected, 20000);
    Pump(1000);
    Report("Ustawienia", ok, ok ? MeasureIdlePercent() : 0);

    bool photoOk = ok;
    if (ok) {
        mainWindow.notebookCtrl->SetSelection(1);  // loads the photo page
        photoOk = WaitFor(Connected, 20000);
        Pump(1000);
    }
    Report("Foto", photoOk, photoOk ? MeasureIdlePercent() : 0);

    frame->Close(true);
    Pump(300);
    ShutdownGuiApp();
    kill(camera, SIGTERM);
    waitpid(camera, nullptr, 0);
    return ok && photoOk ? 0 : 1;
}
