/*
 * Draws the soak's random choices, collects its log lines, counts and first failure, and prints
 * them. Begin seeds the generator behind Pick and Chance, so the same seed with the same order of
 * draws gives the same choices. Log feeds the tail and the crash text, and Fail goes through Log;
 * the counters are filled from outside and read by PrintSummary.
 */
#include "soak/SoakRecord.h"

#include <cstdio>

namespace {

constexpr size_t TAIL_LINES = 60;

void PrintCounts(const char* title, const SoakRecord::Counts& counts)
{
    long total = 0;
    for (const auto& [name, n] : counts)
        total += n;
    std::printf("%s (%ld):\n", title, total);
    for (const auto& [name, n] : counts)
        std::printf("  %-34s %ld\n", name.c_str(), n);
}

}  // namespace

SoakRecord& Record()
{
    static SoakRecord record;
    return record;
}

void SoakRecord::Begin(uint32_t seed, bool echo)
{
    *this = SoakRecord();  // the run of each seed is counted and reported on its own
    seed_ = seed;
    rng_.seed(seed);
    echo_ = echo;
    start_ = std::chrono::steady_clock::now();
}

int SoakRecord::Pick(int lo, int hi)
{
    // lo must not exceed hi. Callers that pick from a list therefore return first when it is
    // empty, since size - 1 would be -1.
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

bool SoakRecord::Chance(double p)
{
    // The number drawn lies in 0 to below 1, so p = 0 never comes true.
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

double SoakRecord::Elapsed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SoakRecord::Log(const std::string& line)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.2f] ", Elapsed());
    tail_.push_back(stamp + line);
    if (tail_.size() > TAIL_LINES)
        tail_.pop_front();
    if (echo_) {
        std::printf("%s\n", tail_.back().c_str());
        std::fflush(stdout);
    }
    // Rebuilt with each line, so that the crash handler finds a finished text and need not put
    // strings together in a dying process.
    crashText_ = "\nFAULT SOAK CRASHED, seed " + std::to_string(seed_) + "; last operations:\n";
    for (const std::string& l : tail_)
        crashText_ += "  " + l + "\n";
}

void SoakRecord::Fail(const std::string& what)
{
    Log("FAILURE: " + what);
    if (failure_.empty())
        failure_ = what;
}

void SoakRecord::PrintTail(const std::string& extra) const
{
    std::printf("\nSeed %u. Last operations:\n", seed_);
    for (const std::string& l : tail_)
        std::printf("  %s\n", l.c_str());
    if (!extra.empty())
        std::printf("Camera traffic of the last operation (tail):\n%s", extra.c_str());
}

void SoakRecord::PrintSummary() const
{
    std::printf("\n==== fault soak summary (seed %u, %.0f s) ====\n", seed_, Elapsed());
    PrintCounts("Operations by kind", operations);
    PrintCounts("Faults injected by kind", faults);
    PrintCounts("Outcomes", outcomes);
    PrintCounts("Message boxes by kind", boxes);
    std::printf("Downloads compared byte for byte: %ld (%lld bytes)\n", downloadsCompared, bytesCompared);
    std::printf("Longest event-loop gap: %.0f ms\n", longestGapMs);
    if (Failed())
        std::printf("FAILURE: %s\nSOAK FAILED\n", failure_.c_str());
    else
        std::printf("SOAK PASSED\n");
    std::fflush(stdout);
}
