// Download throughput against the simulated camera, whose answers are paced
// at the line rate: a 1 MB file at 115200 bit/s in packets of 1020 bytes, and
// a 64 kB file at 9600 bit/s. Prints the achieved rate against the line rate
// (10 bit times per byte). Run under a display: xvfb-run ./download_bench
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/panel.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "command/TrybPolecen.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "pictures/PictureState.h"
#include "sim/Tevo3Sim.h"
#include "support/GuiTest.h"

namespace {

struct Run {
    const char* title;
    const char* figure;  // short name in the benchmark table
    int speedIndex;
    int fileBytes;
    int packetSize;
    double goal;
};

std::string RandomBytes(int n)
{
    std::mt19937 random(12345);
    std::string bytes(size_t(n), '\0');
    for (char& c : bytes)
        c = char(random());
    return bytes;
}

// A ratio for the benchmark table; "failed" when the measurement failed.
std::string RatioText(bool ok, double ratio)
{
    char text[32] = "failed";
    if (ok)
        std::snprintf(text, sizeof text, "%.3f", ratio);
    return text;
}

bool Connected()
{
    return mainWindow.settingsPanel && mainWindow.settingsPanel->IsEnabled() && RequestListIdle() &&
           linkState.connectionState == STATE_IDLE;
}

// Runs the event loop the way the program does (sleeping between events, not
// polling) until the step list has ended or `limitMs` have passed.
bool RunUntilIdle(int limitMs)
{
    wxGUIEventLoop loop;
    wxTimer check;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if ((RequestListIdle() && linkState.connectionState == STATE_IDLE) ||
            std::chrono::steady_clock::now() > end)
            loop.Exit();
    });
    check.Start(50);
    loop.Run();
    check.Stop();
    return RequestListIdle() && linkState.connectionState == STATE_IDLE;
}

// Returns the achieved share of the line rate, or a negative value on failure.
double Measure(const Run& run)
{
    ScopedWorkDir work;
    const std::string card = work.Path() + "/card";
    std::error_code error;
    if (!std::filesystem::create_directories(card, error))
        return -1;
    const std::string file = RandomBytes(run.fileBytes);
    std::ofstream(card + "/BIG.BIN", std::ios::binary) << file;

    tevo3sim::Options options;
    options.speedIndex = run.speedIndex;
    options.cardDir = card;
    options.paceBytes = true;
    options.packetSize = run.packetSize;
    tevo3sim::Camera camera(options);
    if (!camera.Start() || !camera.LinkAsPort(work.Path(), 1))
        return -1;
    std::ofstream("tevoset.ini") << ">com 1\n>baud " << run.speedIndex << "\n";

    auto* frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(50);
    ProceduryOgolne().StartDeviceSearch();
    double share = -1;
    // On the photo page, as the user is: the service page's clock reading
    // would otherwise take over the line every 3 s.
    bool ready = WaitFor(Connected, 20000);
    if (ready) {
        mainWindow.notebookCtrl->SetSelection(1);  // loads the photo page
        ready = WaitFor(Connected, 20000);
    }
    if (ready) {
        const auto start = std::chrono::steady_clock::now();
        TrybPolecen().StartFetchSteps("BIG.BIN", "", true, -1);
        const int limitMs = int(run.fileBytes * 10.0 / tevo3sim::kBaudRates[run.speedIndex] * 1000 * 2) + 10000;
        const bool done = RunUntilIdle(limitMs);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool same =
            done && pictureState.bufferSize == run.fileBytes &&
            std::memcmp(pictureState.pictureData.get(), file.data(), file.size()) == 0;
        const double lineBytesPerSecond = tevo3sim::kBaudRates[run.speedIndex] / 10.0;
        const double achieved = run.fileBytes / seconds;
        std::printf("%s: %d bytes in %.2f s, %.0f B/s of %.0f B/s line rate: %.3f (goal %.3f)%s\n",
                    run.title, run.fileBytes, seconds, achieved, lineBytesPerSecond,
                    achieved / lineBytesPerSecond, run.goal, same ? "" : "  DOWNLOAD FAILED");
        std::printf("BENCH|download %s|%.0f B/s (%.2f s)|line rate %.0f B/s|%s|>= %.3f\n",
                    run.figure, achieved, seconds, lineBytesPerSecond,
                    RatioText(same, achieved / lineBytesPerSecond).c_str(), run.goal);
        if (same)
            share = achieved / lineBytesPerSecond;
        else {
            const std::vector<std::string> lines = camera.LogLines();
            std::printf("  done %d, state %d, step %d, buffer %d, %zu log lines\n", done,
                        linkState.connectionState, *linkState.requestCursor,
                        pictureState.bufferSize, lines.size());
            for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
                std::printf("  camera %s\n", lines[i].substr(0, 100).c_str());
        }
    } else {
        std::printf("%s: the camera was not found\n", run.title);
        std::printf("BENCH|download %s|camera not found|-|failed|>= %.3f\n", run.figure, run.goal);
    }
    frame->Close(true);
    Pump(300);
    camera.Stop();
    return share;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!InitGuiApp(argc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (no display?)\n");
        return 1;
    }
    const Run runs[] = {
        {"1 MB at 115200 bit/s, packets of 1020", "1 MB at 115200 bit/s", 7, 1 << 20, 1020, 0.975},
        {"64 kB at 9600 bit/s, packets of 1020", "64 kB at 9600 bit/s", 3, 64 << 10, 1020, 0.985},
    };
    int failed = 0;
    for (const Run& run : runs) {
        const double share = Measure(run);
        failed += share < run.goal;
        std::fflush(stdout);
    }
    ShutdownGuiApp();
    return failed == 0 ? 0 : 1;
}
