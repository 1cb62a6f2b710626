#include "link/SearchProbe.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <wx/app.h>
#include <wx/log.h>

#include "link/TrafficTrace.h"
#include "serial/CComm.h"
#include "serial/ObslugaUART.h"
#include "serial/PortPath.h"

namespace {

constexpr int REPLY_BUFFER = 20;
constexpr auto SLEEP_SLICE = std::chrono::milliseconds(10);

// The worker of the running probe; touched by the GUI thread only.
std::thread worker;
// Which probe the GUI thread waits for; a result of another one is dropped.
unsigned probeNumber = 0;
bool running = false;
// Set by AbandonSearchProbe, read by the worker.
std::atomic<bool> abandon{false};

// Sleeps `ms` unless the probe is abandoned meanwhile.
void SleepUnlessAbandoned(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!abandon && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(SLEEP_SLICE);
}

// Sends "+++" at `speed` on the open port; true when the reply begins with "OK".
bool ProbeOpenPort(uint8_t port, int32_t speed)
{
    const int32_t wait = ObslugaUART().TransferTimeMs(speed, 3);
    if (speed <= 2400)
        SleepUnlessAbandoned(wait);
    if (abandon)
        return false;
    CComm comm;
    wxLogVerbose("search: port %i (%s) at %i bit/s", static_cast<int>(port), PortDevicePath(port),
                 static_cast<int>(speed));
    comm.Write("+++", 3);
    TraceLineBytes("->", "+++", 3);
    uint8_t reply[REPLY_BUFFER];
    const uint16_t count = comm.ReadWithDeadline(reply, REPLY_BUFFER, wait + 1000, &abandon);
    TraceLineBytes("<-", reply, count);
    return count >= 2 && reply[0] == 'O' && reply[1] == 'K';
}

ProbeResult Probe(uint8_t port, int32_t speed)
{
    ProbeResult result;
    CComm comm;
    result.opened = comm.Open(port, speed, 8, 0, 0, FLOW_NONE, &result.failure);
    if (result.opened) {
        result.found = ProbeOpenPort(port, speed);
        comm.Close();
    }
    return result;
}

// On the GUI thread: the worker has posted its result.
void Finish(unsigned number, ProbeResult result, ProbeDone done)
{
    if (number != probeNumber || !running)
        return;  // abandoned meanwhile; AbandonSearchProbe has joined the worker
    worker.join();
    running = false;
    done(result);
}

}  // namespace

void StartSearchProbe(uint8_t port, int32_t speed, ProbeDone done)
{
    AbandonSearchProbe();  // never two workers on the one port
    abandon = false;
    running = true;
    const unsigned number = ++probeNumber;
    worker = std::thread([=] {
        const ProbeResult result = Probe(port, speed);
        if (wxTheApp)
            wxTheApp->CallAfter([=] { Finish(number, result, done); });
    });
}

bool SearchProbeRunning() { return running; }

void AbandonSearchProbe()
{
    if (!worker.joinable())
        return;
    abandon = true;
    worker.join();
    running = false;
    ++probeNumber;
}
