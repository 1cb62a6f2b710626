#include "app/CommandLine.h"

#include <clocale>
#include <cstdio>
#include <wx/cmdline.h>
#include <wx/msgout.h>

#include "app/BuildInfo.h"

namespace {

constexpr int USAGE_ERROR = 2;

const wxCmdLineEntryDesc OPTIONS[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "show this help and exit", wxCMD_LINE_VAL_NONE,
     wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_SWITCH, nullptr, "version", "show the version and exit", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, "v", "verbose",
     "write the traffic on the serial line and the device search to stderr", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_OPTION, nullptr, "log-file", "append the same lines to the file <str>",
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
};

void Print(FILE* stream, const wxString& text)
{
    fputs(text.utf8_str(), stream);
    fflush(stream);
}

}  // namespace

CommandLineOptions ParseCommandLine(int argc, char** argv)
{
    // File names in argv are in the user's encoding; the toolkit sets the
    // whole locale later anyway.
    setlocale(LC_CTYPE, "");
    // Without an application object the parser would have nowhere to write
    // its complaints.
    wxMessageOutputStderr errors(stderr);
    wxMessageOutput* previous = wxMessageOutput::Set(&errors);

    wxCmdLineParser parser(OPTIONS, argc, argv);
    parser.SetLogo("fotoTEVO3 " FOTOTEVO3_VERSION
                   ": operates TEVO3 photo cameras over a serial line.\n");
    CommandLineOptions options;
    const int outcome = parser.Parse(false);
    wxMessageOutput::Set(previous);

    if (outcome == -1) {
        Print(stdout, parser.GetUsageString());
        options.exitNow = true;
    } else if (outcome != 0) {
        Print(stderr, "Try 'fototevo3 --help'.\n");
        options.exitNow = true;
        options.exitCode = USAGE_ERROR;
    } else if (parser.Found("version")) {
        Print(stdout, "fototevo3 " FOTOTEVO3_VERSION "\n");
        options.exitNow = true;
    } else {
        options.verbose = parser.Found("verbose");
        parser.Found("log-file", &options.logFile);
    }
    return options;
}
