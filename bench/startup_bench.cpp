// Start-up time and memory of the program under a display. fototevo3 and the
// bare frame of bench/bare_frame.cpp are started in turn, each in an empty
// working directory holding only the button pictures: the time from the start
// until the process's top-level window is viewable is taken from the X server
// (polled every millisecond), the resident memory from /proc one second later.
// One unmeasured start of each first, then --starts N of each; medians.
// Run under a display: xvfb-run ./startup_bench [--starts N] [--program PATH]
// [--baseline PATH] [--icons DIR]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int SHOW_LIMIT_MS = 20000;
constexpr int SETTLE_MS = 1000;
// Time to the shown window, at most this many times the bare frame's.
constexpr double SHOWN_GOAL = 1.5;

struct Sample {
    double shownMs = -1;  // from fork to a viewable window; negative when none appeared
    long rssKb = 0;       // VmRSS one second after the window was shown
    long hwmKb = 0;       // VmHWM at the same moment
};

Display* display = nullptr;

int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;  // a window may go away between listing it and asking about it
}

long WindowPid(Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// True when a top-level window of `pid` is mapped and viewable.
bool WindowShown(pid_t pid)
{
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        shown = XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && WindowPid(children[i]) == pid;
    }
    if (children)
        XFree(children);
    return shown;
}

long StatusKb(pid_t pid, const char* key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

Sample StartOnce(const fs::path& program, const fs::path& icons)
{
    Sample sample;
    char work[] = "/tmp/fototevo3-startup-XXXXXX";
    if (!mkdtemp(work))
        return sample;
    std::error_code error;
    fs::create_directory_symlink(icons, fs::path(work) / "Ikony", error);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (chdir(work) != 0 || quiet < 0)
            _exit(126);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid > 0) {
        const auto limit = start + std::chrono::milliseconds(SHOW_LIMIT_MS);
        while (Clock::now() < limit && waitpid(pid, nullptr, WNOHANG) == 0) {
            if (WindowShown(pid)) {
                sample.shownMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (sample.shownMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(SETTLE_MS));
            sample.rssKb = StatusKb(pid, "VmRSS:");
            sample.hwmKb = StatusKb(pid, "VmHWM:");
        }
        Stop(pid);
    }
    fs::remove_all(work, error);
    return sample;
}

template <typename Field>
double Median(const std::vector<Sample>& samples, Field field)
{
    std::vector<double> values;
    for (const Sample& s : samples)
        values.push_back(static_cast<double>(s.*field));
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path benchDir = fs::read_symlink("/proc/self/exe").parent_path();
    fs::path program = benchDir.parent_path() / "fototevo3";
    fs::path baseline = benchDir / "bare_frame";
    fs::path icons = benchDir.parent_path() / "Ikony";
    int starts = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--starts")
            starts = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--program")
            program = argv[i + 1];
        else if (option == "--baseline")
            baseline = argv[i + 1];
        else if (option == "--icons")
            icons = argv[i + 1];
    }
    icons = fs::absolute(icons);
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display (run under xvfb-run)\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXErrors);

    StartOnce(program, icons);  // the first start of each fills the file caches
    StartOnce(baseline, icons);
    std::vector<Sample> measured, bare;
    for (int i = 0; i < starts; ++i) {
        measured.push_back(StartOnce(program, icons));
        bare.push_back(StartOnce(baseline, icons));
    }
    XCloseDisplay(display);

    const auto failed = [](const std::vector<Sample>& samples) {
        return std::any_of(samples.begin(), samples.end(), [](const Sample& s) { return s.shownMs < 0; });
    };
    if (failed(measured) || failed(bare)) {
        std::printf("a window did not appear within %d ms\n", SHOW_LIMIT_MS);
        std::printf("BENCH|start-up: time to window shown|no window|-|failed|<= %.1f\n", SHOWN_GOAL);
        return 1;
    }
    const std::string heading = "median of " + std::to_string(starts) + " starts";
    std::printf("%-36s %12s %12s\n", heading.c_str(), "fototevo3", "bare frame");
    const double shown = Median(measured, &Sample::shownMs), shownBare = Median(bare, &Sample::shownMs);
    const double rss = Median(measured, &Sample::rssKb) / 1024, rssBare = Median(bare, &Sample::rssKb) / 1024;
    const double hwm = Median(measured, &Sample::hwmKb) / 1024, hwmBare = Median(bare, &Sample::hwmKb) / 1024;
    std::printf("%-36s %9.0f ms %9.0f ms\n", "time to window shown", shown, shownBare);
    std::printf("%-36s %9.1f MB %9.1f MB\n", "resident memory (VmRSS) after 1 s", rss, rssBare);
    std::printf("%-36s %9.1f MB %9.1f MB\n", "peak resident memory (VmHWM)", hwm, hwmBare);
    std::printf("BENCH|start-up: time to window shown|%.0f ms|bare frame %.0f ms|%.3f|<= %.1f\n",
                shown, shownBare, shown / shownBare, SHOWN_GOAL);
    std::printf("BENCH|start-up: resident memory (VmRSS)|%.1f MB|bare frame %.1f MB|%.3f|\n", rss,
                rssBare, rss / rssBare);
    std::printf("BENCH|start-up: peak memory (VmHWM)|%.1f MB|bare frame %.1f MB|%.3f|\n", hwm,
                hwmBare, hwm / hwmBare);
    return 0;
}
