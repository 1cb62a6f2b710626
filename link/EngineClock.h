// The one clock of the engine: its four pacing timers and the time stamps it
// measures durations with. In the program the toolkit's timers fire on the
// event loop and the time is the machine's steady clock; a test gives the
// engine a clock of its own that it turns by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// One timer of the engine. Starting a running timer restarts it with the new
// interval; a continuous timer fires every `ms` until stopped.
class EngineTimer {
public:
    virtual ~EngineTimer() = default;
    virtual void Start(int ms, bool oneShot) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsOneShot() const = 0;
    virtual int Interval() const = 0;  // of the last Start
};

class EngineClock {
public:
    virtual ~EngineClock() = default;
    // Milliseconds since an arbitrary start; only differences mean anything.
    virtual int64_t NowMs() const = 0;
    // A new stopped timer with the id `id` (the toolkit's timer id) that calls
    // `fire` on the engine's thread.
    virtual std::unique_ptr<EngineTimer> MakeTimer(int id, std::function<void()> fire) = 0;
};

// The toolkit's timers (they need the toolkit's event loop running) and the
// steady clock.
EngineClock& ToolkitClock();

// The clock the engine reads now: the one the running engine was given, the
// toolkit's clock when none runs.
EngineClock& CurrentEngineClock();
void SetCurrentEngineClock(EngineClock* clock);
// CurrentEngineClock().NowMs().
int64_t EngineNowMs();
