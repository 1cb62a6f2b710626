// The program's command line, read before the toolkit starts, so that
// --help and --version work without a display.
#pragma once

#include <wx/string.h>

struct CommandLineOptions {
    bool verbose = false;  // --verbose: the line traffic and the search on stderr
    wxString logFile;      // --log-file FILE: the same lines appended to FILE
    wxString port;         // --port DEVICE: the device the first search tries first
    wxString file;         // FILE: a picture to show at start, an absolute path; empty none
    bool exitNow = false;  // --help, --version or a mistake: nothing more to do
    int exitCode = 0;      // the process's exit status when exitNow
};

// Parses argv; --help and --version print to stdout, a mistake prints the
// reason and a hint to stderr (exit status 2). A --port that names a port is
// handed to the device search at once. A FILE is made absolute against the
// working folder the program was started in.
CommandLineOptions ParseCommandLine(int argc, char** argv);
