// fault_soak: the real main window against the simulated camera, for a chosen
// time, with random operations and random camera faults; it stops with a
// failure (non-zero exit, the seed and the operation log printed) when the
// program crashes or hangs, a completed download differs from the card, or
// anything is written to disk that the user did not ask for.
//
//     fault_soak [--seconds N] [--seed S | --seeds S1,S2,...] [--verbose]
//
// Without a seed it draws one. With a list of seeds the time is split evenly
// over them, one run after the other, each with a fresh window and camera:
// CTest runs a fixed list of seeds that have passed, so that every build
// runs the same soak; scripts/soak.sh runs long soaks with new seeds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "soak/SoakGuards.h"
#include "soak/SoakRecord.h"
#include "soak/SoakRun.h"
#include "support/DeviceFolder.h"
#include "support/GuiTest.h"

namespace {

struct Arguments {
    SoakOptions options;
    std::vector<uint32_t> seeds;  // empty: one drawn at random
    bool verbose = false;
};

void Usage()
{
    std::printf("usage: fault_soak [--seconds N] [--seed S | --seeds S1,S2,...] [--max-gap-ms M] "
                "[--verbose]\n");
}

// "1,22,333" -> {1, 22, 333}; false when an entry is not a number.
bool ParseSeeds(const char* text, std::vector<uint32_t>& seeds)
{
    std::istringstream list(text);
    for (std::string entry; std::getline(list, entry, ',');) {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(entry.c_str(), &end, 10);
        if (entry.empty() || *end != '\0')
            return false;
        seeds.push_back(uint32_t(seed));
    }
    return !seeds.empty();
}

bool Parse(int argc, char** argv, Arguments& args)
{
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seconds") && more)
            args.options.seconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && more)
            args.seeds = {uint32_t(std::strtoul(argv[++i], nullptr, 10))};
        else if (!std::strcmp(argv[i], "--seeds") && more) {
            args.seeds.clear();
            if (!ParseSeeds(argv[++i], args.seeds))
                return false;
        } else if (!std::strcmp(argv[i], "--max-gap-ms") && more)
            args.options.maxGapMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--verbose"))
            args.verbose = true;
        else
            return false;
    }
    if (args.seeds.empty())
        args.seeds = {std::random_device()() ^
                      uint32_t(std::chrono::steady_clock::now().time_since_epoch().count())};
    return true;
}

// One soak with `seed`: a fresh window and camera; prints the summary.
bool RunSeed(uint32_t seed, const SoakOptions& options, bool verbose)
{
    std::printf("fault soak: seed %u, %d s (repeat with --seed %u)\n", seed, options.seconds, seed);
    std::fflush(stdout);
    SoakRecord& record = Record();
    record.Begin(seed, verbose);
    bool passed = false;
    std::string cameraTail;
    {
        SoakRun run(options);
        passed = run.Run();
        if (!passed)
            cameraTail = run.CameraTail();
    }
    if (!passed)
        record.PrintTail(cameraTail);
    record.PrintSummary();
    return passed;
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments args;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 2;
    }
    int wxArgc = 1;
    if (!InitGuiApp(wxArgc, argv)) {
        std::printf("cannot initialise the toolkit (no display?)\nSOAK FAILED\n");
        return 1;
    }
    InstallCrashAndAssertHandlers();
    // The searches after a disconnect scan every port: none of the machine's.
    TestDeviceFolder devices;
    SoakOptions each = args.options;
    each.seconds = std::max(1, args.options.seconds / int(args.seeds.size()));
    bool passed = true;
    for (size_t i = 0; i < args.seeds.size() && passed; ++i)
        passed = RunSeed(args.seeds[i], each, args.verbose);
    ShutdownGuiApp();
    return passed ? 0 : 1;
}
