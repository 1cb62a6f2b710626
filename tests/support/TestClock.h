// A clock for the engine that only moves when a test turns it.
//
//     TestClock clock;
//     CameraEngine engine(view, &clock);
//     clock.FireNext();            // the earliest due timer fires, time jumps to it
//     clock.Advance(3000);         // every timer due within 3 s fires, in order
//
// ManualTimer on its own stands in for one of the engine's timers in a test
// that fires it by hand and looks at how it was started.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "link/EngineClock.h"

class ManualTimer : public EngineTimer {
public:
    ManualTimer() = default;
    explicit ManualTimer(std::function<void()> fire) : fire_(std::move(fire)) {}

    void Start(int ms, bool oneShot) override
    {
        interval_ = ms;
        oneShot_ = oneShot;
        running_ = true;
        due_ = now_ ? *now_ + ms : ms;
        order_ = nextOrder_ ? (*nextOrder_)++ : 0;
    }
    void Stop() override { running_ = false; }
    bool IsRunning() const override { return running_; }
    bool IsOneShot() const override { return oneShot_; }

    int Interval() const override { return interval_; }
    int64_t Due() const { return due_; }
    uint64_t Order() const { return order_; }

    // Fires as the toolkit would: a one-shot timer stops first, a continuous
    // one is due again an interval later. False when it was not running.
    bool Fire()
    {
        if (!running_)
            return false;
        if (oneShot_)
            running_ = false;
        else
            due_ += interval_ > 0 ? interval_ : 1;
        if (fire_)
            fire_();
        return true;
    }

private:
    friend class TestClock;
    std::function<void()> fire_;
    int interval_ = 0;
    bool oneShot_ = true;
    bool running_ = false;
    int64_t due_ = 0;
    uint64_t order_ = 0;
    const int64_t* now_ = nullptr;
    uint64_t* nextOrder_ = nullptr;
};

class TestClock : public EngineClock {
public:
    int64_t NowMs() const override { return now_; }

    std::unique_ptr<EngineTimer> MakeTimer(int, std::function<void()> fire) override
    {
        auto timer = std::make_unique<Tracked>(this, std::move(fire));
        timers_.push_back(timer.get());
        return timer;
    }

    // When the earliest running timer is due; none when no timer runs.
    std::optional<int64_t> NextDue() const
    {
        const ManualTimer* next = Earliest();
        if (!next)
            return std::nullopt;
        return next->Due() > now_ ? next->Due() : now_;
    }

    // Moves the time to the earliest running timer and fires it; false when
    // no timer runs.
    bool FireNext()
    {
        ManualTimer* next = Earliest();
        if (!next)
            return false;
        if (next->Due() > now_)
            now_ = next->Due();
        return next->Fire();
    }

    // Fires every timer that comes due within `ms`, in order, and ends with
    // the time `ms` later.
    void Advance(int64_t ms)
    {
        const int64_t end = now_ + ms;
        while (const std::optional<int64_t> due = NextDue()) {
            if (*due > end)
                break;
            FireNext();
        }
        now_ = end;
    }

private:
    class Tracked : public ManualTimer {
    public:
        Tracked(TestClock* clock, std::function<void()> fire) : ManualTimer(std::move(fire)), clock_(clock)
        {
            now_ = &clock->now_;
            nextOrder_ = &clock->nextOrder_;
        }
        ~Tracked() override
        {
            auto& all = clock_->timers_;
            for (auto it = all.begin(); it != all.end(); ++it)
                if (*it == this) {
                    all.erase(it);
                    break;
                }
        }

    private:
        TestClock* clock_;
    };

    // The running timer due first; of two due at once the one started first.
    ManualTimer* Earliest() const
    {
        ManualTimer* best = nullptr;
        for (ManualTimer* t : timers_)
            if (t->IsRunning() &&
                (!best || t->Due() < best->Due() || (t->Due() == best->Due() && t->Order() < best->Order())))
                best = t;
        return best;
    }

    int64_t now_ = 0;
    uint64_t nextOrder_ = 1;
    std::vector<ManualTimer*> timers_;
};
