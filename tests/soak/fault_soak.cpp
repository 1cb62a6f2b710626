// fault_soak: the real main window against the simulated camera, for a chosen
// time, with random operations and random camera faults; it stops with a
// failure (non-zero exit, the seed and the operation log printed) when the
// program crashes or hangs, a completed download differs from the card, or
// anything is written to disk that the user did not ask for.
//
//     fault_soak [--seconds N] [--seed S] [--verbose]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "soak/SoakGuards.h"
#include "soak/SoakRecord.h"
#include "soak/SoakRun.h"
#include "support/DeviceFolder.h"
#include "support/GuiTest.h"

namespace {

void Usage()
{
    std::printf("usage: fault_soak [--seconds N] [--seed S] [--max-gap-ms M] [--verbose]\n");
}

}  // namespace

int main(int argc, char** argv)
{
    SoakOptions options;
    uint32_t seed = std::random_device()() ^
                    uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seconds") && more)
            options.seconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && more)
            seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--max-gap-ms") && more)
            options.maxGapMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
        else {
            Usage();
            return 2;
        }
    }
    std::printf("fault soak: seed %u, %d s (repeat with --seed %u)\n", seed, options.seconds, seed);
    std::fflush(stdout);

    int wxArgc = 1;
    if (!InitGuiApp(wxArgc, argv)) {
        std::printf("cannot initialise the toolkit (no display?)\nSOAK FAILED\n");
        return 1;
    }
    // The searches after a disconnect scan every port: none of the machine's.
    TestDeviceFolder devices;
    SoakRecord& record = Record();
    record.Begin(seed, verbose);
    InstallCrashAndAssertHandlers();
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
    ShutdownGuiApp();
    return passed ? 0 : 1;
}
