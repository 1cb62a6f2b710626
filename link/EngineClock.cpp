/*
 * Gives the engine its timers and its time through one replaceable clock. CurrentEngineClock picks
 * the clock set last, or the toolkit's when none is set, and EngineNowMs reads the time through
 * it. A timer stays with the clock that made it, so a clock must be set before the timers that
 * should follow it are made.
 */
#include "link/EngineClock.h"

#include <chrono>
#include <utility>

#include <wx/timer.h>

namespace {

class ToolkitTimer : public EngineTimer {
public:
    ToolkitTimer(int id, std::function<void()> fire) : timer_(id, std::move(fire)) {}
    void Start(int ms, bool oneShot) override
    {
        timer_.Start(ms, oneShot ? wxTIMER_ONE_SHOT : wxTIMER_CONTINUOUS);
    }
    void Stop() override { timer_.Stop(); }
    bool IsRunning() const override { return timer_.IsRunning(); }
    bool IsOneShot() const override { return timer_.IsOneShot(); }
    int Interval() const override { return timer_.GetInterval(); }

private:
    class Fired : public wxTimer {
    public:
        // No owner: Notify calls `fire` itself instead of sending an event.
        Fired(int id, std::function<void()> fire) : fire_(std::move(fire)) { SetOwner(nullptr, id); }
        void Notify() override { fire_(); }

    private:
        std::function<void()> fire_;
    };
    Fired timer_;
};

class SteadyToolkitClock : public EngineClock {
public:
    int64_t NowMs() const override
    {
        using namespace std::chrono;
        // The steady clock never runs backwards when the system time is changed, so differences
        // stay valid. Fractions are cut: 1999 microseconds count as 1 ms.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    std::unique_ptr<EngineTimer> MakeTimer(int id, std::function<void()> fire) override
    {
        return std::make_unique<ToolkitTimer>(id, std::move(fire));
    }
};

// Not owned: a clock set here must outlive its use, or be replaced with null first.
EngineClock* current = nullptr;

}  // namespace

EngineClock& ToolkitClock()
{
    // Built on the first call, so it can be used during static initialisation too.
    static SteadyToolkitClock clock;
    return clock;
}

EngineClock& CurrentEngineClock() { return current ? *current : ToolkitClock(); }

void SetCurrentEngineClock(EngineClock* clock) { current = clock; }

int64_t EngineNowMs() { return CurrentEngineClock().NowMs(); }
