// The client's command line: the command, its arguments and the options,
// read without the camera and without the toolkit's translations, so that
// the parsing can be checked by itself. Texts of errors are produced by the
// caller from the error kind.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

enum class CliCommand { None, Detect, Info, Ls, Get, Import, Capture, Rm, Clock, Set, RestoreDefaults };

// What `set` changes.
enum class CliSetting { None, Alias, Speed, Brightness, Contrast, Colour, Flags, Flag };

struct CliOptions {
    // ---- Global options
    std::string port;         // --port: a port number or a device path; empty none
    int speedIndex = -1;      // --speed as an index into the eight speeds; -1 none
    std::string devDir;       // --dev-dir; empty /dev
    std::string lockDir;      // --lock-dir; empty the system's lock folders
    int retries = 2;          // --retries: Yes to the retry question this often in a row
    bool json = false;
    bool quiet = false;
    bool verbose = false;
    std::string logFile;      // --log-file; empty none
    bool help = false;
    bool version = false;

    // ---- The command and its arguments
    CliCommand command = CliCommand::None;
    std::vector<std::string> cardPaths;  // card bytes (read back from the printable form)
    std::string outputDir = ".";         // -o
    int rawForm = 3;                     // --raw-as, a RAW import form (raw)
    bool force = false;                  // get --force
    bool subfolders = true;              // import --no-recurse clears it
    bool deleteAfter = false;            // import --delete-after
    bool recursive = false;              // ls -R
    int mode = 0;                        // capture --mode, 1-based; 0 the first
    bool yes = false;                    // rm, restore-defaults --yes
    bool sync = false;                   // clock --sync
    bool setClock = false;               // clock --set
    std::tm clock{};                     // its date and time (tm_wday not set)
    CliSetting setting = CliSetting::None;
    std::string settingText;             // set alias TEXT, set flag LABEL
    int64_t settingValue = 0;            // set speed|brightness|contrast|colour|flags; set flag: 1 on, 0 off
};

// Why a command line was refused.
struct CliUsageError {
    enum Kind {
        None,
        NoCommand,        // no command given
        UnknownCommand,   // `word` is no command
        UnknownOption,    // `word` is no option (of this command)
        MissingValue,     // option `word` needs a value
        BadValue,         // option or argument `word` has a value it cannot take
        MissingArgument,  // the command needs more arguments
        ExtraArgument,    // `word` is one argument too many
        BadCardPath,      // `word` is not a card path (a bad escape, not absolute)
        Conflict,         // the options `word` cannot be given together
    };
    Kind kind = None;
    std::string word;
};

// Reads argv[1..]: options anywhere ("--opt VALUE" or "--opt=VALUE"), "--"
// ends them. --help and --version need no command.
CliUsageError ParseCliArguments(const std::vector<std::string>& args, CliOptions& options);

// The command's name on the command line ("restore-defaults").
const char* CliCommandName(CliCommand command);
