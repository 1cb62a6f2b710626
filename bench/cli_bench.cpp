// The command-line client fototevo3-cli against the paced simulated camera
// (the tevo3-sim tool, a process of its own) and against the window:
//   - `get` of a 1 MB file at 115200 bit/s over the line rate, and over the
//     window's download of the same file from the same camera in this run;
//   - `import /` of the 50 files of 20 kB of bench/import_bench.cpp at 115200
//     bit/s over the line rate;
//   - the peak resident memory of `fototevo3-cli get` of the 1 MB file
//     against the window's while it downloads the same file;
//   - the time `fototevo3-cli --version` takes to exit against the time the
//     window takes to be shown (startup_bench's figure).
//
// How the transfer is timed. download_bench times the window from the start
// of the fetch steps to the end of the step list, with the camera already
// found. The client can only be timed from outside, as a whole process: its
// start, the search for the camera at the given port and speed (reading its
// identity), the transfer, writing the file and its exit. `detect` is the
// same process without the transfer: start, the same search, exit. So the
// client's transfer time is the wall time of `get` less the median wall time
// of `detect` against the same camera. The --verbose trace would give time
// stamps of the frames, but it writes every received byte to stderr as text,
// which is not how the client is used. The import is timed the same way;
// import_bench times the window's from the start of the import to its summary.
//
// The window's figures come from a second process of this program
// (--window-download) that opens the window and downloads the file as
// download_bench does, from its own tevo3-sim process, so that both sides
// meet the same camera and their memory is measured the same way: the peak
// resident memory of the child process (ru_maxrss from wait4), children that
// are forked from this small process and exec at once.
//
// The client runs with no DISPLAY and HOME/XDG_CONFIG_HOME in a temporary
// folder; the window needs a display (scripts/bench.sh runs it under Xvfb).
// Usage: cli_bench [--figures FILE]: FILE holds BENCH lines gathered earlier
// in the same run; its start-up line gives the window's start-up time (without
// it, startup_bench is run here).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/evtloop.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "command/TrybPolecen.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "pictures/PictureState.h"
#include "support/GuiTest.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int SPEED_INDEX = 7;  // 115200 bit/s
constexpr const char* SPEED = "115200";
constexpr double LINE_BYTES_PER_SECOND = 115200 / 10.0;
constexpr int BIG_BYTES = 1 << 20;
constexpr int IMPORT_FILES = 50;
constexpr int IMPORT_FILE_BYTES = 20 * 1000;

constexpr double GET_GOAL = 0.975;
constexpr double AGAINST_WINDOW_MARGIN = 0.005;  // the client's share at most this much below the window's
constexpr double IMPORT_GOAL = 0.96;
constexpr double VERSION_GOAL = 0.25;
constexpr double MEMORY_GOAL = 0.5;

constexpr int DETECT_RUNS = 5;
constexpr int VERSION_RUNS = 21;

// ---- Files --------------------------------------------------------------------

// Writes `bytes` random bytes of `random` in pieces, so that this process
// stays small (its children's peak memory starts from its size at the fork).
bool WriteRandomFile(const std::string& path, int bytes, std::mt19937& random)
{
    std::ofstream out(path, std::ios::binary);
    char piece[4096];
    for (int left = bytes; left > 0;) {
        const int n = std::min<int>(left, sizeof piece);
        for (int i = 0; i < n; ++i)
            piece[i] = char(random());
        out.write(piece, n);
        left -= n;
    }
    return bool(out);
}

// The 1 MB file of download_bench.
bool MakeBigCard(const std::string& card)
{
    fs::create_directories(card);
    std::mt19937 random(12345);
    return WriteRandomFile(card + "/BIG.BIN", BIG_BYTES, random);
}

// The 50 files of import_bench.
bool MakeImportCard(const std::string& card)
{
    fs::create_directories(card);
    std::mt19937 random(2026);
    for (int i = 1; i <= IMPORT_FILES; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/IMG%05d.JPG", i);
        if (!WriteRandomFile(card + name, IMPORT_FILE_BYTES, random))
            return false;
    }
    return true;
}

bool SameFiles(const std::string& a, const std::string& b)
{
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    if (!x || !y)
        return false;
    char p[4096], q[4096];
    for (;;) {
        x.read(p, sizeof p);
        y.read(q, sizeof q);
        if (x.gcount() != y.gcount() || std::memcmp(p, q, size_t(x.gcount())) != 0)
            return false;
        if (x.gcount() == 0)
            return true;
    }
}

long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        char path[] = "/tmp/fototevo3-cli-bench-XXXXXX";
        if (mkdtemp(path))
            path_ = path;
    }
    ~TempDir()
    {
        std::error_code error;
        if (!path_.empty())
            fs::remove_all(path_, error);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// ---- Child processes ------------------------------------------------------------

struct ChildResult {
    bool exited = false;  // exited by itself before the limit
    int status = -1;      // exit status when exited
    double seconds = 0;   // wall time from the fork to its end
    long maxRssKb = 0;    // ru_maxrss: its peak resident memory
    std::string out;      // its stdout
};

std::vector<char*> CStrings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs `args` in `cwd` with the environment `env` until it exits or
// `limitSeconds` pass (then it is killed); stderr is appended to `errLog`.
ChildResult RunChild(std::vector<std::string> args, std::vector<std::string> env, const std::string& cwd,
                     const std::string& errLog, double limitSeconds)
{
    ChildResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    std::vector<char*> argv = CStrings(args), envp = CStrings(env);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int err = open(errLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in < 0 || err < 0 || chdir(cwd.c_str()) != 0)
            _exit(126);
        dup2(in, 0);
        dup2(pipeFds[1], 1);
        dup2(err, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return result;
    }
    const auto limit = start + std::chrono::duration<double>(limitSeconds);
    bool killed = false;
    for (;;) {
        pollfd p = {pipeFds[0], POLLIN, 0};
        const int left = int(std::chrono::duration<double, std::milli>(limit - Clock::now()).count());
        if (left <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        if (poll(&p, 1, std::min(left, 1000)) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            result.out.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;  // end of its output: it has exited (or closed stdout)
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage = {};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.maxRssKb = usage.ru_maxrss;
    result.exited = !killed && WIFEXITED(status);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> InheritedEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    return env;
}

// The client's environment: no display, its settings in `home`.
std::vector<std::string> ClientEnvironment(const std::string& home)
{
    std::vector<std::string> env;
    for (const std::string& e : InheritedEnvironment()) {
        const std::string key = e.substr(0, e.find('='));
        if (key != "DISPLAY" && key != "WAYLAND_DISPLAY" && key != "XAUTHORITY" && key != "HOME" &&
            key != "XDG_CONFIG_HOME")
            env.push_back(e);
    }
    env.push_back("HOME=" + home);
    env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    return env;
}

// The tevo3-sim tool serving `card` paced at 115200 bit/s in packets of 1020
// bytes (as the window benchmarks have it), linked as port 1 of `linkDir`.
class SimTool {
public:
    bool Start(const std::string& card, const std::string& linkDir, const std::string& errLog)
    {
        std::vector<std::string> args = {FOTOTEVO3_SIM_TOOL, "--card", card, "--link-dir", linkDir, "--port", "1",
                                         "--speed", std::to_string(SPEED_INDEX), "--packet", "1020", "--pace"};
        std::vector<char*> argv = CStrings(args);
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int in = open("/dev/null", O_RDONLY);
            const int err = open(errLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(in, 0);
            dup2(pipeFds[1], 1);
            dup2(err, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeFds[1]);
        out_ = pipeFds[0];
        if (pid_ < 0)
            return false;
        // Its first line is the device it serves.
        const auto limit = Clock::now() + std::chrono::seconds(10);
        while (device_.empty() || device_.back() != '\n') {
            pollfd p = {out_, POLLIN, 0};
            if (Clock::now() > limit || poll(&p, 1, 100) < 0)
                return false;
            char c;
            if (p.revents && read(out_, &c, 1) != 1)
                return false;
            if (p.revents)
                device_ += c;
        }
        device_.pop_back();
        for (int waited = 0; waited < 10000; waited += 10) {
            if (fs::is_symlink(linkDir + "/ports/com1"))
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
        if (out_ >= 0)
            close(out_);
    }
    const std::string& Device() const { return device_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string device_;
};

// ---- The window's download (the child process) ---------------------------------

bool Connected()
{
    return mainWindow.settingsPanel && mainWindow.settingsPanel->IsEnabled() && RequestListIdle() &&
           linkState.connectionState == STATE_IDLE;
}

// As download_bench: the event loop as the program runs it until the step
// list has ended or `limitMs` have passed.
bool RunUntilIdle(int limitMs)
{
    wxGUIEventLoop loop;
    wxTimer check;
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if ((RequestListIdle() && linkState.connectionState == STATE_IDLE) || Clock::now() > end)
            loop.Exit();
    });
    check.Start(50);
    loop.Run();
    check.Stop();
    return RequestListIdle() && linkState.connectionState == STATE_IDLE;
}

// In `work` (tevoset.ini and ports/com1 of the camera made ready by the
// parent): opens the window, finds the camera, shows the photo page and times
// the download of BIG.BIN as download_bench does. Prints "SECONDS OK".
int WindowDownload(const std::string& work, const std::string& cardFile)
{
    if (chdir(work.c_str()) != 0)
        return 1;
    int argc = 1;
    char name[] = "cli_bench";
    char* argv[] = {name, nullptr};
    if (!InitGuiApp(argc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (no display?)\n");
        return 1;
    }
    auto* frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(50);
    ProceduryOgolne().StartDeviceSearch();
    bool ready = WaitFor(Connected, 20000);
    if (ready) {
        mainWindow.notebookCtrl->SetSelection(1);  // the photo page, as the user is
        ready = WaitFor(Connected, 20000);
    }
    double seconds = -1;
    bool same = false;
    if (ready) {
        const auto start = Clock::now();
        TrybPolecen().StartFetchSteps("BIG.BIN", "", true, -1);
        const bool done = RunUntilIdle(int(BIG_BYTES / LINE_BYTES_PER_SECOND * 2000) + 10000);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Compared piece by piece: a copy of the file would add to the memory measured.
        same = done && pictureState.bufferSize == BIG_BYTES;
        std::ifstream in(cardFile, std::ios::binary);
        char piece[4096];
        for (int offset = 0; same && offset < BIG_BYTES; offset += int(sizeof piece)) {
            in.read(piece, sizeof piece);
            same = in.gcount() > 0 &&
                   std::memcmp(pictureState.pictureData.get() + offset, piece, size_t(in.gcount())) == 0;
        }
    } else {
        std::fprintf(stderr, "the window did not find the camera\n");
    }
    std::printf("%.6f %d\n", seconds, same ? 1 : 0);
    std::fflush(stdout);
    frame->Close(true);
    Pump(300);
    ShutdownGuiApp();
    return same ? 0 : 1;
}

// ---- The measurements --------------------------------------------------------------

std::string Ratio(bool ok, double value, int decimals = 3)
{
    if (!ok || !std::isfinite(value))
        return "failed";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

struct Window {
    bool ok = false;
    double seconds = 0;
    long maxRssKb = 0;
};

Window MeasureWindow(const std::string& self, const std::string& logs)
{
    Window window;
    TempDir work;
    const std::string card = work.Path() + "/card";
    SimTool sim;
    if (!MakeBigCard(card) || !sim.Start(card, work.Path(), logs + "/sim.log"))
        return window;
    std::ofstream(work.Path() + "/tevoset.ini") << ">com 1\n>baud " << SPEED_INDEX << "\n";
    const ChildResult run = RunChild({self, "--window-download", work.Path(), card + "/BIG.BIN"},
                                     InheritedEnvironment(), work.Path(), logs + "/window.log", 300);
    double seconds = -1;
    int same = 0;
    window.ok = run.exited && run.status == 0 && std::sscanf(run.out.c_str(), "%lf %d", &seconds, &same) == 2 &&
                same == 1 && seconds > 0;
    window.seconds = seconds;
    window.maxRssKb = run.maxRssKb;
    std::printf("window: 1 MB downloaded in %.2f s (%s), peak resident memory %.1f MB\n", seconds,
                window.ok ? "complete" : "FAILED", run.maxRssKb / 1024.0);
    return window;
}

struct Client {
    bool ok = false;
    double connectSeconds = 0;  // median wall time of `detect`
    double seconds = 0;         // wall time of the command
    long maxRssKb = 0;
};

std::vector<std::string> ClientArgs(const SimTool& sim, std::vector<std::string> command)
{
    std::vector<std::string> args = {FOTOTEVO3_CLI_TOOL, "--port", sim.Device(), "--speed", SPEED};
    args.insert(args.end(), command.begin(), command.end());
    return args;
}

// The median wall time of `detect` against `sim` (after one unmeasured run
// that fills the file caches); negative when one failed.
double ConnectSeconds(const SimTool& sim, const std::string& home, const std::string& cwd,
                      const std::string& logs)
{
    std::vector<double> times;
    for (int i = 0; i <= DETECT_RUNS; ++i) {
        const ChildResult run =
            RunChild(ClientArgs(sim, {"detect"}), ClientEnvironment(home), cwd, logs + "/cli.log", 60);
        if (!run.exited || run.status != 0 || run.out.find("firmware\t") == std::string::npos) {
            std::printf("detect failed (status %d)\n", run.status);
            return -1;
        }
        if (i > 0)
            times.push_back(run.seconds);
    }
    const double median = Median(times);
    std::printf("client: detect (start, search at the given port and speed, exit) median of %d: %.3f s "
                "(%.3f..%.3f)\n",
                DETECT_RUNS, median, *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()));
    return median;
}

Client MeasureClientGet(const std::string& logs)
{
    Client client;
    TempDir work;
    const std::string card = work.Path() + "/card", home = work.Path() + "/home",
                      cwd = work.Path() + "/cwd", out = work.Path() + "/out";
    fs::create_directories(home);
    fs::create_directories(cwd);
    SimTool sim;
    if (!MakeBigCard(card) || !sim.Start(card, work.Path(), logs + "/sim.log"))
        return client;
    client.connectSeconds = ConnectSeconds(sim, home, cwd, logs);
    if (client.connectSeconds < 0)
        return client;
    const ChildResult run = RunChild(ClientArgs(sim, {"get", "/BIG.BIN", "-o", out}), ClientEnvironment(home),
                                     cwd, logs + "/cli.log", 300);
    client.seconds = run.seconds;
    client.maxRssKb = run.maxRssKb;
    client.ok = run.exited && run.status == 0 && SameFiles(card + "/BIG.BIN", out + "/BIG.BIN");
    std::printf("client: get of 1 MB %s, %.2f s in all, peak resident memory %.1f MB\n",
                client.ok ? "complete" : "FAILED", run.seconds, run.maxRssKb / 1024.0);
    return client;
}

Client MeasureClientImport(const std::string& logs)
{
    Client client;
    TempDir work;
    const std::string card = work.Path() + "/card", home = work.Path() + "/home",
                      cwd = work.Path() + "/cwd", out = work.Path() + "/out";
    fs::create_directories(home);
    fs::create_directories(cwd);
    SimTool sim;
    if (!MakeImportCard(card) || !sim.Start(card, work.Path(), logs + "/sim.log"))
        return client;
    client.connectSeconds = ConnectSeconds(sim, home, cwd, logs);
    if (client.connectSeconds < 0)
        return client;
    const ChildResult run =
        RunChild(ClientArgs(sim, {"import", "/", "-o", out}), ClientEnvironment(home), cwd, logs + "/cli.log", 300);
    client.seconds = run.seconds;
    client.maxRssKb = run.maxRssKb;
    client.ok = run.exited && run.status == 0;
    int written = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(out, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && SameFiles(card + "/" + name, entry.path().string()))
            ++written;
    }
    client.ok = client.ok && written == IMPORT_FILES;
    std::printf("client: import of %d files of %d bytes %s (%d written), %.2f s in all\n", IMPORT_FILES,
                IMPORT_FILE_BYTES, client.ok ? "complete" : "FAILED", written, run.seconds);
    return client;
}

// The window's time to be shown: startup_bench's BENCH line from `figures`,
// or from running startup_bench here.
double WindowShownMs(const std::string& figures, const std::string& self, const std::string& logs,
                     std::string& source)
{
    const std::string key = "BENCH|start-up: time to window shown|";
    std::string text;
    if (!figures.empty()) {
        std::ifstream in(figures);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key, 0) == 0)
                text = line;
        source = "startup_bench, this run";
    }
    if (text.empty()) {
        const std::string tool = (fs::path(self).parent_path() / "startup_bench").string();
        const ChildResult run = RunChild({tool}, InheritedEnvironment(), "/", logs + "/startup.log", 240);
        const size_t at = run.out.find(key);
        if (at != std::string::npos)
            text = run.out.substr(at, run.out.find('\n', at) - at);
        source = "startup_bench, run here";
    }
    double ms = -1;
    if (text.empty() || std::sscanf(text.c_str() + key.size(), "%lf ms", &ms) != 1)
        return -1;
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    if (argc == 4 && std::strcmp(argv[1], "--window-download") == 0)
        return WindowDownload(argv[2], argv[3]);
    std::string figures;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--figures") == 0)
            figures = argv[i + 1];

    TempDir logsDir;  // the children's stderr, shown when something failed
    const std::string logs = logsDir.Path();
    std::printf("this process: %ld KiB resident when its children start\n", StatusKb("VmRSS:"));
    std::fflush(stdout);
    int failed = 0;

    // --version to exit, against the window's time to be shown.
    {
        TempDir work;
        const std::string home = work.Path();
        std::vector<double> times;
        long rss = 0;
        bool ok = true;
        for (int i = 0; i <= VERSION_RUNS; ++i) {
            const ChildResult run = RunChild({FOTOTEVO3_CLI_TOOL, "--version"}, ClientEnvironment(home), home,
                                             logs + "/cli.log", 20);
            ok = ok && run.exited && run.status == 0 && !run.out.empty();
            if (i > 0)
                times.push_back(run.seconds * 1000);
            rss = run.maxRssKb;
        }
        std::string source;
        const double shownMs = WindowShownMs(figures, self, logs, source);
        const double ms = Median(times);
        // Its peak memory is the floor of the memory figures below: what a
        // child of this process counts before its own program runs.
        std::printf("client: --version to exit, median of %d: %.1f ms (peak memory %.1f MB); window shown: %.0f ms "
                    "(%s)\n",
                    VERSION_RUNS, ms, rss / 1024.0, shownMs, source.c_str());
        const bool valid = ok && shownMs > 0;
        std::printf("BENCH|cli --version: time to exit|%.1f ms|window shown %.0f ms|%s|<= %.2f\n", ms, shownMs,
                    Ratio(valid, ms / shownMs).c_str(), VERSION_GOAL);
        failed += !valid || ms / shownMs > VERSION_GOAL;
        std::fflush(stdout);
    }

    // get of 1 MB, and the window's download of the same file.
    const Window window = MeasureWindow(self, logs);
    const Client get = MeasureClientGet(logs);
    {
        const double seconds = get.seconds - get.connectSeconds;
        const double rate = BIG_BYTES / seconds, share = rate / LINE_BYTES_PER_SECOND;
        std::printf("client: get transfer %.2f s (%.2f s less the detect median %.3f s): %.0f B/s, %.3f of the "
                    "line rate\n",
                    seconds, get.seconds, get.connectSeconds, rate, share);
        std::printf("BENCH|cli get 1 MB at 115200 bit/s|%.0f B/s (%.2f s)|line rate %.0f B/s|%s|>= %.3f\n",
                    get.ok ? rate : 0.0, seconds, LINE_BYTES_PER_SECOND, Ratio(get.ok, share).c_str(), GET_GOAL);
        failed += !get.ok || share < GET_GOAL;

        // The client's share at most AGAINST_WINDOW_MARGIN below the window's,
        // as a ratio of the two.
        const double windowRate = BIG_BYTES / window.seconds;
        const double windowShare = windowRate / LINE_BYTES_PER_SECOND;
        const double goal = (windowShare - AGAINST_WINDOW_MARGIN) / windowShare;
        const bool both = get.ok && window.ok;
        std::printf("window: %.0f B/s, %.3f of the line rate; the client's %.3f, goal %.3f or more\n", windowRate,
                    windowShare, share, windowShare - AGAINST_WINDOW_MARGIN);
        std::printf("BENCH|cli get 1 MB against the window|%.0f B/s|window %.0f B/s, same camera|%s|>= %.4f\n",
                    get.ok ? rate : 0.0, window.ok ? windowRate : 0.0, Ratio(both, rate / windowRate, 4).c_str(),
                    both ? goal : 1.0);
        failed += !both || rate / windowRate < goal;

        const double memory = double(get.maxRssKb) / double(window.maxRssKb);
        std::printf("BENCH|cli get 1 MB: peak memory|%.1f MB|window %.1f MB, 1 MB download|%s|<= %.1f\n",
                    get.maxRssKb / 1024.0, window.maxRssKb / 1024.0, Ratio(both, memory).c_str(), MEMORY_GOAL);
        failed += !both || memory > MEMORY_GOAL;
        std::fflush(stdout);
    }

    // import of the 50 files.
    {
        const Client import = MeasureClientImport(logs);
        const double seconds = import.seconds - import.connectSeconds;
        const double bytes = double(IMPORT_FILES) * IMPORT_FILE_BYTES;
        const double rate = bytes / seconds, share = rate / LINE_BYTES_PER_SECOND;
        std::printf("client: import transfer %.2f s (%.2f s less the detect median %.3f s): %.0f B/s, %.3f of the "
                    "line rate\n",
                    seconds, import.seconds, import.connectSeconds, rate, share);
        std::printf("BENCH|cli import 50 x 20 kB at 115200 bit/s|%.0f B/s (%.2f s)|line rate %.0f B/s|%s|>= %.2f\n",
                    import.ok ? rate : 0.0, seconds, LINE_BYTES_PER_SECOND, Ratio(import.ok, share).c_str(),
                    IMPORT_GOAL);
        failed += !import.ok || share < IMPORT_GOAL;
    }

    if (failed) {
        std::printf("--- children's stderr ---\n");
        std::fflush(stdout);
        for (const char* log : {"cli.log", "window.log", "sim.log", "startup.log"}) {
            std::ifstream in(logs + "/" + log);
            for (std::string line; std::getline(in, line);)
                std::printf("%s: %s\n", log, line.substr(0, 200).c_str());
        }
    }
    return failed == 0 ? 0 : 1;
}
