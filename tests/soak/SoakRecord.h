// What the fault soak keeps about its run: the random source, the log of the
// operations (its tail is printed when something fails), the counters of the
// closing summary and the first failure.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>

class SoakRecord {
public:
    using Counts = std::map<std::string, long>;

    void Begin(uint32_t seed, bool echo);
    uint32_t Seed() const { return seed_; }
    std::mt19937& Rng() { return rng_; }
    // A random integer in lo..hi, and true with probability p.
    int Pick(int lo, int hi);
    bool Chance(double p);

    // Seconds since Begin, for log lines and the time limit.
    double Elapsed() const;
    void Log(const std::string& line);

    // The first failure is kept; later ones only go to the log.
    void Fail(const std::string& what);
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

    Counts operations, faults, outcomes, boxes;
    long downloadsCompared = 0;
    long long bytesCompared = 0;
    double longestGapMs = 0;

    // The log's last lines and, after them, `extra` (the camera's traffic).
    void PrintTail(const std::string& extra) const;
    void PrintSummary() const;
    // The text the crash handler writes: seed and log tail, kept ready.
    const std::string& CrashText() const { return crashText_; }

private:
    uint32_t seed_ = 0;
    std::mt19937 rng_;
    bool echo_ = false;
    std::chrono::steady_clock::time_point start_;
    std::deque<std::string> tail_;
    std::string failure_;
    std::string crashText_;
};

// The one record of the run.
SoakRecord& Record();
