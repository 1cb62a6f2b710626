// fototevo3-cli: the camera from the command line, without a display.
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/init.h>
#include <wx/log.h>

#include "app/Language.h"
#include "app/TraceOutput.h"
#include "cli/CameraSession.h"
#include "cli/ClientSettings.h"
#include "cli/CliOptions.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "link/Translation.h"
#include "serial/PortLock.h"
#include "serial/PortPath.h"

namespace {

// Written as UTF-8 whatever the locale, and flushed at once so that it keeps its place among
// output to the other stream.
void Print(FILE* out, const wxString& text)
{
    std::fputs(text.utf8_str(), out);
    std::fflush(out);
}

// A toolkit assertion is a fault of ours: told on stderr, never a question.
void ReportAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    std::fprintf(stderr, "fototevo3-cli: assertion %s failed at %s:%d in %s: %s\n",
                 static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(file.utf8_str()),
                 line, static_cast<const char*>(func.utf8_str()), static_cast<const char*>(msg.utf8_str()));
}

// --version is answered before anything else starts.
bool AsksVersionOnly(const std::vector<std::string>& args)
{
    // Looks at the raw arguments, before the parser runs; after `--` the words are no longer
    // options, so `-- --version` gives false.
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--version")
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (AsksVersionOnly(args)) {
        std::fputs(CliVersionText().utf8_str(), stdout);
        return EXIT_DONE;
    }
    // Lives until main returns, so the toolkit's base library outlasts the session below.
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "fototevo3-cli: cannot initialise the toolkit's base library\n");
        return EXIT_FAILED;
    }
    wxSetAssertHandler(ReportAssert);
    // The language is set before the arguments are parsed, because usage errors are already told
    // in translation.
    const ClientFolders folders = ChooseClientFolders();
    UseLanguage(wxString(folders.catalogs.c_str(), *wxConvFileName));

    CliOptions options;
    const CliUsageError error = ParseCliArguments(args, options);
    // Tested before the error, so a request for help that was recognised wins over a usage error.
    if (options.help) {
        Print(stdout, CliHelpText());
        return EXIT_DONE;
    }
    if (error.kind != CliUsageError::None) {
        Print(stderr, "fototevo3-cli: " + UsageErrorText(error) + "\n" +
                          T("Pomoc: fototevo3-cli --help") + "\n");
        return EXIT_USAGE;
    }
    // Any status but EXIT_DONE ends the program here, before a session exists.
    const int agreed = ConfirmDangerousCommand(options);
    if (agreed != EXIT_DONE)
        return agreed;

    // An empty option leaves the folder setting as it is; both folders must be set before
    // Connect() below.
    if (!options.devDir.empty())
        SetDeviceFolder(options.devDir);
    if (!options.lockDir.empty())
        SetLockFolder(options.lockDir);
    SetPortLinkFolder(folders.config);
    StartTraceOutput(options.verbose, wxString::FromUTF8(options.logFile));
    CatchStopSignals();
    const bool terminal = isatty(STDERR_FILENO);
    // --quiet wins over --verbose. With stderr sent to a file, progress shows only with --verbose;
    // redirecting stdout changes nothing.
    ProgressLine progress(!options.quiet && (terminal || options.verbose), terminal);
    int status;
    {
        // The inner block destroys the session before the last flush, while `progress`, declared
        // outside, outlives it.
        CameraSession session(options, folders, progress);
        status = session.Connect();
        // The command runs only after a successful connect; a failure other than EXIT_NO_CAMERA is
        // returned without a further message from here.
        if (status == EXIT_DONE)
            status = RunCommand(session, options);
        else if (status == EXIT_NO_CAMERA)
            PrintNotStarted(options, session.NoCameraReason());
    }
    std::fflush(stdout);
    return status;
}
