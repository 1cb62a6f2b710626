/*
 * Reads argv into CommandLineOptions with wxCmdLineParser, before an application object exists.
 * The locale and the message catalogs are set up first, because the help and the error texts are
 * looked up through Tr. Parsing then ends either in printed text with exitNow set or in filled-in
 * options. A caller has to look at exitNow first, as the other fields may then be empty or only
 * partly filled.
 */
#include "app/CommandLine.h"

#include <clocale>
#include <filesystem>
#include <libintl.h>
#include <cstdio>
#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/msgout.h>

#include "app/BuildInfo.h"
#include "app/DataPaths.h"
#include "link/DeviceSearch.h"
#include "link/Translation.h"

namespace {

// Exit status for both a line the parser rejects and a --port value the device search does not
// take.
constexpr int USAGE_ERROR = 2;

// The options for the parser; their help is the program's own text below.
const wxCmdLineEntryDesc OPTIONS[] = {
    {wxCMD_LINE_SWITCH, "h", "help", nullptr, wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_SWITCH, nullptr, "version", nullptr, wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, "v", "verbose", nullptr, wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_OPTION, nullptr, "log-file", nullptr, wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "p", "port", nullptr, wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
};

// The program's texts before the toolkit has started: the C library's
// gettext over the program's catalogs. A Polish environment, or one that
// names no language, gets the Polish source texts, as the window does.
void UseCatalogsBeforeTheToolkit()
{
    setlocale(LC_MESSAGES, "");
    std::error_code ec;
    // With an error_code the call does not throw: on failure the path is empty and start-up goes
    // on.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    bindtextdomain(TEXT_DOMAIN, datapaths::CatalogFolder(program).c_str());
    // Tr decodes the texts as UTF-8, so gettext must deliver them that way whatever encoding the
    // user's locale names.
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
}

// dgettext hands back its argument when it finds no translation, which is how the Polish source
// text comes through.
wxString Tr(const char* text) { return wxString::FromUTF8(dgettext(TEXT_DOMAIN, text)); }

// --help in the user's language.
wxString HelpText()
{
    // wxTRANSLATE only marks the text for the catalogs; the lookup is done by Tr. A translation
    // has to keep the single %s, which receives the version.
    return wxString::Format(Tr(wxTRANSLATE("Użycie: fototevo3 [OPCJE] [PLIK]\n"
                              "fotoTEVO3 %s: obsługa kamer foto TEVO3 przez łącze szeregowe.\n"
                              "\n"
                              "  -h, --help             ten tekst\n"
                              "      --version          wersja programu\n"
                              "  -v, --verbose          ruch na łączu szeregowym i wyszukiwanie\n"
                              "                         urządzenia na stderr\n"
                              "      --log-file PLIK    te same wiersze dopisywane do PLIKU\n"
                              "  -p, --port URZĄDZENIE  wyszukiwanie najpierw próbuje tego urządzenia:\n"
                              "                         numeru portu 1..254 lub ścieżki, np. /dev/ttyUSB0\n"
                              "\n"
                              "PLIK (BMP, PNG, JPG lub RAW kamery) jest pokazywany na stronie Foto,\n"
                              "także bez kamery.\n")),
                            FOTOTEVO3_VERSION);
}

void Print(FILE* stream, const wxString& text)
{
    // Written as UTF-8 whatever the locale, and flushed at once so that nothing stays in the
    // stream's buffer.
    fputs(text.utf8_str(), stream);
    fflush(stream);
}

}  // namespace

CommandLineOptions ParseCommandLine(int argc, char** argv)
{
    // File names in argv are in the user's encoding; the toolkit sets the
    // whole locale later anyway.
    setlocale(LC_CTYPE, "");
    UseCatalogsBeforeTheToolkit();
    // Without an application object the parser would have nowhere to write
    // its complaints.
    wxMessageOutputStderr errors(stderr);
    wxMessageOutput* previous = wxMessageOutput::Set(&errors);

    wxCmdLineParser parser(OPTIONS, argc, argv);
    CommandLineOptions options;
    // The false keeps the parser from printing its own usage text. It returns -1 when help was
    // asked for, 0 for a good line and a positive number for a mistake.
    const int outcome = parser.Parse(false);
    // The output object is local to this function, so the former one must be back in place before
    // the return, or wx would keep a dangling pointer.
    wxMessageOutput::Set(previous);

    if (outcome == -1) {
        // Help that was asked for is no mistake: it goes to stdout, and exitCode keeps its 0.
        Print(stdout, HelpText());
        options.exitNow = true;
    } else if (outcome != 0) {
        Print(stderr, Tr(wxTRANSLATE("Pomoc: fototevo3 --help")) + "\n");
        options.exitNow = true;
        options.exitCode = USAGE_ERROR;
    } else if (parser.Found("version")) {
        Print(stdout, "fototevo3 " FOTOTEVO3_VERSION "\n");
        options.exitNow = true;
    } else {
        options.verbose = parser.Found("verbose");
        if (parser.GetParamCount() > 0) {
            wxFileName file(parser.GetParam(0));
            file.MakeAbsolute();
            options.file = file.GetFullPath();
        }
        parser.Found("log-file", &options.logFile);
        // Found fills in the port and is true only when the option was given, so the device search
        // is not called without one. When it turns the value down, the options already read stay
        // set beside exitNow.
        if (parser.Found("port", &options.port) &&
            !ChooseSearchDevice(static_cast<const char*>(options.port.fn_str()))) {
            Print(stderr, "fototevo3: " +
                              wxString::Format(Tr(wxTRANSLATE("--port %s: to nie jest numer portu 1..254 ani ścieżka urządzenia")),
                                               options.port) +
                              "\n");
            options.exitNow = true;
            options.exitCode = USAGE_ERROR;
        }
    }
    return options;
}
