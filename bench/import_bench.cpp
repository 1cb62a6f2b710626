// The import in the window against the simulated camera (the tevo3-sim tool,
// a process of its own, so that its memory is not the program's):
//   - 50 files of 20 kB at 115200 bit/s, the camera pacing every byte at the
//     line rate: the bytes of the files over the time from the start of the
//     import to its summary, against the line rate;
//   - 20 files of 1 MB without pacing: how far the program's resident memory
//     grows during the import, against the largest file.
// Run under a display: xvfb-run ./import_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/evtloop.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "app/WindowView.h"
#include "command/CardImport.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "support/GuiTest.h"

namespace fs = std::filesystem;

namespace {

constexpr int SPEED_INDEX = 7;  // 115200 bit/s
constexpr double LINE_BYTES_PER_SECOND = 115200 / 10.0;

// The window as the view, except that the summary is kept instead of shown
// in a box nobody would close.
class BenchView : public WindowView {
public:
    void ImportEnded(const ImportSummary& summary) override
    {
        WindowView::ProgressCleared();
        this->summary = summary;
        ended = true;
    }
    ImportSummary summary;
    bool ended = false;
};

// The tevo3-sim tool serving `card` as port 1 of `linkDir`.
class SimTool {
public:
    bool Start(const std::string& card, const std::string& linkDir, bool pace)
    {
        std::vector<std::string> args = {FOTOTEVO3_SIM_TOOL, "--card",  card, "--link-dir", linkDir,
                                         "--port",           "1",     "--speed", std::to_string(SPEED_INDEX),
                                         "--packet",         "1020"};
        if (pace)
            args.push_back("--pace");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        const std::string link = linkDir + "/ports/com1";
        for (int waited = 0; waited < 10000; waited += 10) {
            if (fs::is_symlink(link))
                return true;
            usleep(10 * 1000);
        }
        return false;
    }
    ~SimTool()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

bool Connected()
{
    return mainWindow.settingsPanel && mainWindow.settingsPanel->IsEnabled() && RequestListIdle() &&
           linkState.connectionState == STATE_IDLE;
}

// Runs the event loop the way the program does until `done`, sampling the
// resident memory every 20 ms into `peakKiB`.
bool RunUntil(const std::function<bool()>& done, int limitMs, long& peakKiB)
{
    wxGUIEventLoop loop;
    wxTimer check;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        peakKiB = std::max(peakKiB, ResidentKiB());
        if (done() || std::chrono::steady_clock::now() > end)
            loop.Exit();
    });
    check.Start(20);
    loop.Run();
    check.Stop();
    return done();
}

struct Result {
    bool ok = false;
    double seconds = 0;
    long growthKiB = 0;
    int64_t bytes = 0;
};

Result Import(int files, int fileBytes, bool pace)
{
    Result result;
    ScopedWorkDir work;
    const std::string card = work.Path() + "/card", into = work.Path() + "/into";
    fs::create_directories(card);
    std::mt19937 random(2026);
    std::string bytes(size_t(fileBytes), '\0');
    for (int i = 1; i <= files; ++i) {
        for (char& c : bytes)
            c = char(random());
        char name[32];
        std::snprintf(name, sizeof name, "/IMG%05d.JPG", i);
        std::ofstream(card + name, std::ios::binary) << bytes;
    }
    SimTool sim;
    if (!sim.Start(card, work.Path(), pace))
        return result;
    std::ofstream("tevoset.ini") << ">com 1\n>baud " << SPEED_INDEX << "\n";

    auto* frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(50);
    BenchView view;
    SetCameraView(&view);
    ProceduryOgolne().StartDeviceSearch();
    bool ready = WaitFor(Connected, 20000);
    if (ready) {
        mainWindow.notebookCtrl->SetSelection(1);
        ready = WaitFor(Connected, 20000);
    }
    if (ready) {
        ImportRequest request;
        request.selection.cardPaths = {"/"};
        request.selection.subfolders = false;
        request.destination = wxString::FromUTF8(into);
        Pump(200);
        long peak = ResidentKiB();
        const long before = peak;
        const auto start = std::chrono::steady_clock::now();
        const int limitMs = int(int64_t(files) * fileBytes / LINE_BYTES_PER_SECOND * 2000) + 20000;
        if (StartImport(request) && RunUntil([&] { return view.ended; }, limitMs, peak)) {
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.growthKiB = peak - before;
            result.bytes = view.summary.importedBytes;
            result.ok = view.summary.end == ImportEnd::Completed && view.summary.imported == files &&
                        view.summary.failures.empty();
            for (int i = 1; result.ok && i <= files; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "/IMG%05d.JPG", i);
                result.ok = fs::file_size(into + name) == fs::file_size(card + name);
            }
        }
        std::printf("import of %d files of %d bytes: %s, %.2f s, resident memory +%ld KiB\n", files, fileBytes,
                    result.ok ? "complete" : "FAILED", result.seconds, result.growthKiB);
    } else {
        std::printf("import of %d files: the camera was not found\n", files);
    }
    SetCameraView(nullptr);
    frame->Close(true);
    Pump(300);
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!InitGuiApp(argc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (no display?)\n");
        return 1;
    }
    int failed = 0;

    // Memory first: what an earlier window freed would hide the growth.
    constexpr int LARGEST = 1 << 20;
    constexpr double MEMORY_GOAL = 2;
    const Result big = Import(20, LARGEST, false);
    const double growth = big.growthKiB * 1024.0 / LARGEST;
    std::printf("BENCH|import memory, 20 x 1 MB|+%ld KiB resident|largest file 1024 KiB|%s|<= %.0f\n",
                big.growthKiB, big.ok ? std::to_string(growth).substr(0, 5).c_str() : "failed", MEMORY_GOAL);
    failed += !big.ok || growth > MEMORY_GOAL;

    constexpr double RATE_GOAL = 0.96;
    const Result paced = Import(50, 20 * 1000, true);
    const double share = paced.ok ? paced.bytes / paced.seconds / LINE_BYTES_PER_SECOND : 0;
    std::printf("BENCH|import 50 x 20 kB at 115200 bit/s|%.0f B/s (%.2f s)|line rate %.0f B/s|%s|>= %.2f\n",
                paced.ok ? paced.bytes / paced.seconds : 0.0, paced.seconds, LINE_BYTES_PER_SECOND,
                paced.ok ? std::to_string(share).substr(0, 5).c_str() : "failed", RATE_GOAL);
    failed += !paced.ok || share < RATE_GOAL;

    ShutdownGuiApp();
    return failed == 0 ? 0 : 1;
}
