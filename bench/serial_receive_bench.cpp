// Receive thread figures on a pseudo-terminal:
//  1. CPU share of a connected receive thread while the line is idle (10 s);
//  2. delay from a byte written at the far end to its arrival in the ring,
//     over 300 samples a few milliseconds apart.
#include "serial/CComm.h"
#include "serial/ReceiveThread.h"
#include "serial/SerialState.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <string>
#include <sys/resource.h>
#include <termios.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>
#include <wx/init.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int IDLE_SECONDS = 10;
constexpr int LATENCY_SAMPLES = 300;

// Takes the clock as an argument so that MeasureIdleCpu reads wall time and one thread's CPU time
// in the same unit; 2 s and 500000 ns give 2000.5.
double ClockMs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// User and system time summed over every thread of the process, the figure MeasureIdleCpu falls
// back on when the receive thread has no clock of its own.
double ProcessCpuMs()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Polls once a millisecond for up to 2 s. The handle is read again after the loop, so a port
// opened right at the deadline still counts.
bool WaitOpened()
{
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (CComm::portHandle == 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return CComm::portHandle != 0;
}

void MeasureIdleCpu()
{
    // Set only when haveThreadClock is true, so each later read of it is guarded by that flag.
    clockid_t threadClock;
    const bool haveThreadClock =
        serialState.rxThread &&
        pthread_getcpuclockid(pthread_t(serialState.rxThread->GetId()), &threadClock) == 0;
    // Lets the thread's start-up work pass before the first readings, so that only idle time is
    // counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double wall0 = ClockMs(CLOCK_MONOTONIC);
    const double thread0 = haveThreadClock ? ClockMs(threadClock) : 0;
    const double process0 = ProcessCpuMs();
    std::this_thread::sleep_for(std::chrono::seconds(IDLE_SECONDS));
    // The share is taken of the time that really passed, since sleep_for may last longer than
    // asked.
    const double wall = ClockMs(CLOCK_MONOTONIC) - wall0;
    const double process = ProcessCpuMs() - process0;
    std::printf("idle CPU over %.1f s: process %.3f ms (%.4f%% of one core)", wall / 1e3, process,
                100.0 * process / wall);
    double measured = process;
    const char* whose = "process";
    if (haveThreadClock) {
        // 5 ms of CPU over 10000 ms of wall time prints as 0.0500%, and as the fraction 0.00050 in
        // the BENCH line, where the goal of 1% is therefore 0.01.
        const double thread = ClockMs(threadClock) - thread0;
        std::printf(", receive thread %.3f ms (%.4f%%)", thread, 100.0 * thread / wall);
        measured = thread;
        whose = "receive thread";
    }
    std::printf("  [goal < 1%%]\n");
    std::printf("BENCH|idle CPU share of the receive thread|%s %.3f ms CPU|%.1f s of one core|%.5f|< 0.01\n",
                whose, measured, wall / 1e3, measured / wall);
}

// Delay of each of LATENCY_SAMPLES bytes written at `master` until `arrived`
// moves, sorted.
template <typename Counter>
std::vector<double> SampleDelays(int master, const Counter& arrived)
{
    std::vector<double> delays;
    for (int i = 0; i < LATENCY_SAMPLES; ++i) {
        // Pauses vary between 2000 and 5999 us (2000 for i = 0, 5919 for i = 1), so the writes do
        // not fall in step with a periodic wait in the reader.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + (i * 7919) % 4000));
        // Read before the write; read afterwards, it could already include the byte and the loop
        // below would wait for a second one.
        const auto before = arrived();
        const uint8_t byte = uint8_t(i);
        const auto start = Clock::now();
        // A failed write ends the sampling early, so the result may be short or empty; the
        // printing functions check for empty.
        if (write(master, &byte, 1) != 1)
            break;
        // A byte that never arrives is recorded as a delay of about 1000 ms instead of hanging the
        // run, and shows up in the maximum.
        const auto deadline = start + std::chrono::seconds(1);
        // Yields instead of sleeping, since a sleep's own length would be added to the measured
        // delay.
        while (arrived() == before && Clock::now() < deadline)
            std::this_thread::yield();
        delays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // At picks by position and PrintDelays takes the last element as the maximum, so both need
    // ascending order.
    std::sort(delays.begin(), delays.end());
    return delays;
}

// The q quantile of sorted delays.
double At(const std::vector<double>& delays, double q)
{
    // Needs at least one delay, which the callers check first. Of 300 samples, q = 0.5 picks index
    // 150 and q = 0.99 index 297; the cap keeps q = 1 on the last one.
    return delays[std::min(delays.size() - 1, size_t(q * delays.size()))];
}

void PrintDelays(const char* what, const std::vector<double>& delays, const char* goal)
{
    if (delays.empty())
        return;
    const auto at = [&](double q) { return At(delays, q); };
    std::printf("%s over %zu samples: median %.3f ms, p99 %.3f ms, max %.3f ms%s\n", what, delays.size(),
                at(0.5), at(0.99), delays.back(), goal);
}

// The same delay for a bare thread that polls the pseudo-terminal and reads:
// what the kernel and the scheduler cost without the receive thread.
std::vector<double> MeasureBaseline(int master, const char* slavePath)
{
    const int fd = open(slavePath, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {};
    std::atomic<int> received{0};
    std::atomic<bool> run{true};
    std::thread reader([&] {
        // The 50 ms poll limit bounds how long a cleared `run` goes unnoticed on a silent line.
        while (run) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                uint8_t chunk[256];
                const ssize_t n = read(fd, chunk, sizeof chunk);
                if (n > 0)
                    received += int(n);
            }
        }
    });
    const std::vector<double> delays = SampleDelays(master, [&] { return received.load(); });
    PrintDelays("baseline (bare poll/read thread)", delays, "");
    // The reader uses `fd` and the local counters by reference, so it has to be joined before the
    // descriptor is closed and the function returns.
    run = false;
    reader.join();
    close(fd);
    return delays;
}

// The byte delay as table lines: the p99 against its goal, the median against
// the bare thread's.
void PrintDelayFigures(const std::vector<double>& delays, const std::vector<double>& baseline)
{
    if (delays.empty())
        return;
    const double p99 = At(delays, 0.99);
    // A p99 of 2.5 ms gives 0.250 of the 10 ms goal.
    std::printf("BENCH|byte delay to the ring, p99|%.3f ms|goal 10 ms|%.3f|< 1\n", p99, p99 / 10);
    if (baseline.empty())
        return;
    const double median = At(delays, 0.5);
    const double bare = At(baseline, 0.5);
    std::printf("BENCH|byte delay to the ring, median|%.3f ms|bare poll/read thread %.3f ms|%.3f|\n",
                median, bare, median / bare);
}

}  // namespace

int main()
{
    // Keeps wx initialised until main returns, which covers the receive thread from start to stop.
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;

    char dir[] = "/tmp/serial-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::filesystem::create_directory("ports");

    int master, slave;
    char name[256];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return 1;
    // In the default line mode a terminal holds input until a newline and acts on bytes such as 3
    // (interrupt). SampleDelays sends all values from 0 to 255, so each must pass at once and
    // unchanged.
    termios raw;
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    std::filesystem::create_symlink(name, "ports/com1");

    // Port and speed have to be in place before the thread starts.
    serialState.portNumber = 1;
    serialState.speedIndex = 7;
    StartReceiver();
    if (!WaitOpened()) {
        std::fprintf(stderr, "the receive thread did not open the port\n");
        return 1;
    }
    MeasureIdleCpu();
    // SampleDelays only asks whether the value changed, so a write position that wraps would serve
    // as well as a running count.
    const std::vector<double> delays =
        SampleDelays(master, [] { return serialState.rxWrite.load(); });
    PrintDelays("byte delay to the ring", delays, "  [goal p99 < 10 ms]");

    // The receiver is stopped before MeasureBaseline opens the same terminal; two readers would
    // share the bytes between them.
    StopReceiver();
    WaitReceiverStopped(1000);
    PrintDelayFigures(delays, MeasureBaseline(master, name));
    close(master);
    close(slave);
    // Leaves the scratch directory before it is deleted.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    return 0;
}
