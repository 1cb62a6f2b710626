// The program's command line: what each option asks for, and which ones end
// the program before the window.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include "app/CommandLine.h"

namespace {

// Builds an argc and argv as main would get them. The program name is inserted before the pointers
// are taken, because an insertion moves the strings. The closing null is not counted in argc. The
// pointers refer to args, which is this function's own copy and lives until the call returns.
CommandLineOptions Parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "fototevo3");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(args.size()), argv.data());
}

TEST(CommandLine, OptionsAndEndings)
{
    // A relative picture name is expected back joined to the current folder, while "/data/IMG
    // 1.RAW" stays as given.
    const std::string here = wxGetCwd().utf8_string();
    const struct {
        std::vector<std::string> args;
        bool verbose;
        const char* logFile;
        std::string file;  // the picture to show, absolute
        bool exitNow;
        int exitCode;
    } cases[] = {
        {{}, false, "", "", false, 0},
        {{"--verbose"}, true, "", "", false, 0},
        {{"-v", "--log-file", "/tmp/trace.log"}, true, "/tmp/trace.log", "", false, 0},
        {{"--log-file=/tmp/t.log"}, false, "/tmp/t.log", "", false, 0},
        {{"--version"}, false, "", "", true, 0},
        {{"--help"}, false, "", "", true, 0},
        {{"--log-file"}, false, "", "", true, 2},  // the file is missing
        {{"--bogus"}, false, "", "", true, 2},
        {{"picture.jpg"}, false, "", here + "/picture.jpg", false, 0},
        {{"-v", "/data/IMG 1.RAW"}, true, "", "/data/IMG 1.RAW", false, 0},
        {{"a.jpg", "b.jpg"}, false, "", "", true, 2},  // one picture at most
        {{"--port", "/dev/ttyUSB1"}, false, "", "", false, 0},
        {{"-p", "3", "-v"}, true, "", "", false, 0},
        {{"--port", "ttyUSB1"}, false, "", "", true, 2},  // neither a number nor a path
        {{"--port", "255"}, false, "", "", true, 2},
    };
    for (const auto& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        // Both streams are captured afresh for each case, which keeps the parser's output out of
        // the test log and ties any error text to its own arguments.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const CommandLineOptions options = Parse(c.args);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(options.verbose, c.verbose) << shown;
        EXPECT_EQ(options.logFile, c.logFile) << shown;
        // The picture matters only when the program goes on, so the empty name listed for "a.jpg
        // b.jpg" is not compared.
        if (!c.exitNow) {
            EXPECT_EQ(options.file.utf8_string(), c.file) << shown;
        }
        EXPECT_EQ(options.exitNow, c.exitNow) << shown;
        EXPECT_EQ(options.exitCode, c.exitCode) << shown;
        // Something must be on stderr exactly when the exit code is not 0: "--version" ends the
        // program but leaves stderr empty, while "--bogus" has to explain itself.
        EXPECT_EQ(err.empty(), c.exitCode == 0) << shown << err;
    }
}

}  // namespace
