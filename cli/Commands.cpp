#include "cli/Commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cli/CardPathText.h"
#include "cli/JsonText.h"
#include "command/CardImport.h"
#include "command/CardText.h"
#include "command/ImportPlan.h"
#include "command/TrybPolecen.h"
#include "engine/OperationGate.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardListing.h"
#include "pictures/PictureState.h"
#include "pictures/SafeWrite.h"
#include "service/TrybSerwisowy.h"

namespace fs = std::filesystem;
using Z = ZmienneStatyczne;

namespace {

// ---- Output -------------------------------------------------------------------

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// One line of data, flushed at once: a script reading a pipe or a file
// has each record as soon as it is known, not when the command ends.
void Out(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A line for people on stderr, without the program's name: it tells, it is
// no error.
void Say(const wxString& text)
{
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
}

void Error(const wxString& text)
{
    std::fprintf(stderr, "fototevo3-cli: %s\n", static_cast<const char*>(text.utf8_str()));
}

// A failure of one card path: "fototevo3-cli: /DCIM/IMG00001.JPG: reason".
void PathError(const std::string& cardPath, const wxString& reason)
{
    Error(wxString::FromUTF8(EscapeCardPath(cardPath)) + ": " + reason);
}

// The engine's messages of failure of the last operation.
bool ReportFailures(const ConsoleView& view)
{
    for (const wxString& failure : view.failures)
        Error(failure);
    return !view.failures.empty();
}

std::string Tabbed(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line;
}

// A file written: one line and its JSON object.
struct WrittenFile {
    std::string cardPath, file;
    int64_t bytes = 0;
};

std::string FilesJson(const std::vector<WrittenFile>& files)
{
    JsonArray array;
    for (const WrittenFile& f : files)
        array.AddRaw(JsonObject()
                         .Add("card_path", EscapeCardPath(f.cardPath))
                         .Add("file", EscapeCardPath(f.file))
                         .Add("bytes", f.bytes)
                         .Text());
    return array.Text();
}

struct PathFailure {
    std::string cardPath;
    wxString reason;
};

std::string FailuresJson(const std::vector<PathFailure>& failures)
{
    JsonArray array;
    for (const PathFailure& f : failures)
        array.AddRaw(JsonObject()
                         .Add("card_path", EscapeCardPath(f.cardPath))
                         .Add("reason", Utf8(f.reason))
                         .Text());
    return array.Text();
}

// The record of a file on disk, told as soon as it is there.
void PrintFile(const CliOptions& o, const WrittenFile& f)
{
    if (o.json || o.quiet)
        return;
    Out(Tabbed({EscapeCardPath(f.cardPath), EscapeCardPath(f.file), std::to_string(f.bytes)}));
}

// The failures of the last operation as one reason ("" none).
wxString FailureText(const ConsoleView& view)
{
    wxString text;
    for (const wxString& failure : view.failures)
        text += (text.empty() ? "" : "; ") + failure;
    return text;
}

// ---- Identity, clock and photo settings ---------------------------------------

int SpeedOfEntry(const wxString& entry)
{
    // "(8)115200": the number after the bracket.
    long value = 0;
    const int close = entry.Find(')');
    entry.Mid(close == wxNOT_FOUND ? 0 : close + 1).ToLong(&value);
    return int(value);
}

JsonObject IdentityJson(const ConsoleView& view)
{
    JsonObject json;
    json.Add("port", int(serialState.portNumber))
        .Add("device", Utf8(view.device))
        .Add("speed", int(BAUD_RATES[serialState.speedIndex % BAUD_RATE_COUNT]))
        .Add("firmware", Utf8(view.identity.firmware))
        .Add("alias", Utf8(view.identity.alias))
        .Add("device_number", Utf8(view.identity.deviceNumber));
    return json;
}

void PrintIdentity(const ConsoleView& view)
{
    Out(Tabbed({"port", std::to_string(serialState.portNumber)}));
    Out(Tabbed({"device", Utf8(view.device)}));
    Out(Tabbed({"speed", std::to_string(BAUD_RATES[serialState.speedIndex % BAUD_RATE_COUNT])}));
    Out(Tabbed({"firmware", Utf8(view.identity.firmware)}));
    Out(Tabbed({"alias", Utf8(view.identity.alias)}));
    Out(Tabbed({"device-number", Utf8(view.identity.deviceNumber)}));
}

// Reads the camera's clock; false (told) when it could not.
bool ReadClock(CameraSession& session, int& status)
{
    ConsoleView& view = session.View();
    view.StartOperation();
    view.clockRead = false;
    ProceduryOgolne().OnPhotoPageShown(PAGE_NONE);
    ProceduryOgolne().RefreshRtc();
    if (!session.UntilIdle()) {
        ReportFailures(view);
        status = session.InterruptedStatus();
        return false;
    }
    if (!view.clockRead) {
        if (!ReportFailures(view))
            Error(T("nie odczytano zegara urządzenia"));
        status = EXIT_FAILED;
        return false;
    }
    return true;
}

bool ReadPhotoSettings(CameraSession& session, int& status)
{
    ConsoleView& view = session.View();
    view.StartOperation();
    view.photoRead = false;
    ProceduryOgolne().OnPhotoPageShown(1);
    const bool finished = session.UntilIdle();
    ProceduryOgolne().OnPhotoPageShown(PAGE_NONE);
    if (!finished) {
        ReportFailures(view);
        status = session.InterruptedStatus();
        return false;
    }
    if (!view.photoRead) {
        if (!ReportFailures(view))
            Error(T("nie odczytano ustawień foto"));
        status = EXIT_FAILED;
        return false;
    }
    return true;
}

std::string FlagsText(uint32_t flags)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", flags);
    return text;
}

std::string RegisterJson(const RegisterLevel& r)
{
    return JsonObject().Add("level", int64_t(r.value)).Add("min", int64_t(r.min)).Add("max", int64_t(r.max)).Text();
}

std::string RangeText(const RegisterLevel& r)
{
    return std::to_string(r.min) + ".." + std::to_string(r.max);
}

// The flags with the camera's labels, as info and set flag tell them.
std::string FlagLabelsJson(const PhotoSettingsValues& p)
{
    JsonArray labels;
    for (const auto& [n, label] : p.flagLabels)
        labels.AddRaw(
            JsonObject().Add("flag", n).Add("label", Utf8(label)).Add("on", bool((p.flags >> (n - 1)) & 1u)).Text());
    return labels.Text();
}

void PrintFlagLines(const PhotoSettingsValues& p)
{
    Out(Tabbed({"flags", FlagsText(p.flags)}));
    for (const auto& [n, label] : p.flagLabels)
        Out(Tabbed({"flag", std::to_string(n), (p.flags >> (n - 1)) & 1u ? "on" : "off", Utf8(label)}));
}

// A photo mode as the camera names it, without the spaces between the modes.
std::string ModeLabel(wxString label) { return Utf8(label.Trim(true).Trim(false)); }

int Detect(CameraSession& session, const CliOptions& o)
{
    if (o.json)
        Out(IdentityJson(session.View()).Text());
    else
        PrintIdentity(session.View());
    return EXIT_DONE;
}

int Info(CameraSession& session, const CliOptions& o)
{
    int status = EXIT_DONE;
    if (!ReadClock(session, status) || !ReadPhotoSettings(session, status))
        return status;
    const ConsoleView& view = session.View();
    const PhotoSettingsValues& p = view.photo;
    if (o.json) {
        JsonArray speeds, modes;
        for (const wxString& entry : view.identity.uartSpeeds)
            speeds.Add(int64_t(SpeedOfEntry(entry)));
        for (size_t i = 0; i < p.modes.size(); ++i)
            modes.AddRaw(JsonObject().Add("index", int64_t(i + 1)).Add("label", ModeLabel(p.modes[i])).Text());
        JsonObject json = IdentityJson(view);
        json.AddRaw("clock", JsonObject()
                                 .Add("date", Utf8(view.date))
                                 .Add("time", Utf8(view.time))
                                 .Add("weekday", Utf8(view.weekday))
                                 .Text())
            .AddRaw("uart_speeds", speeds.Text())
            .AddRaw("brightness", RegisterJson(p.brightness))
            .AddRaw("contrast", RegisterJson(p.contrast))
            .AddRaw("colour", RegisterJson(p.colour))
            .Add("flags", FlagsText(p.flags))
            .AddRaw("flag_labels", FlagLabelsJson(p))
            .AddRaw("modes", modes.Text());
        Out(json.Text());
        return EXIT_DONE;
    }
    PrintIdentity(view);
    Out(Tabbed({"clock", Utf8(view.date) + " " + Utf8(view.time), Utf8(view.weekday)}));
    std::string speeds;
    for (const wxString& entry : view.identity.uartSpeeds)
        speeds += (speeds.empty() ? "" : " ") + std::to_string(SpeedOfEntry(entry));
    Out(Tabbed({"uart-speeds", speeds}));
    Out(Tabbed({"brightness", std::to_string(p.brightness.value), RangeText(p.brightness)}));
    Out(Tabbed({"contrast", std::to_string(p.contrast.value), RangeText(p.contrast)}));
    Out(Tabbed({"colour", std::to_string(p.colour.value), RangeText(p.colour)}));
    PrintFlagLines(p);
    for (size_t i = 0; i < p.modes.size(); ++i)
        Out(Tabbed({"mode", std::to_string(i + 1), ModeLabel(p.modes[i])}));
    return EXIT_DONE;
}

// ---- Card listing --------------------------------------------------------------

// Why a folder of the card was not listed.
struct ListFailure {
    std::string path;          // the folder the reason is about
    wxString reason;
    bool missing = false;      // a listed folder above does not hold it
    bool interrupted = false;  // a signal or a lost camera: the run ends
};

// Lists `folder` (camera bytes, "…/") when the listing does not hold it to
// its end yet, the folders above it first. False when it could not:
// `failure` says why, and nothing is told.
bool ReadFolder(CameraSession& session, const std::string& folder, ListFailure& failure)
{
    std::vector<std::string> chain;
    for (size_t slash = folder.find('/'); slash != std::string::npos; slash = folder.find('/', slash + 1))
        chain.push_back(folder.substr(0, slash + 1));
    ConsoleView& view = session.View();
    for (const std::string& path : chain) {
        const CardFolder* known = cardListing.Folder(path);
        if (known && known->listed)
            continue;
        if (!known) {
            failure = {folder, T("nie ma takiego katalogu na karcie"), true, false};
            return false;
        }
        view.StartOperation();
        TrybPolecen().ListCardFolder(CardText(path));
        if (!session.UntilIdle()) {
            failure = {path, wxString(), false, true};
            return false;
        }
        const CardFolder* listed = cardListing.Folder(path);
        if (!listed || !listed->listed) {
            failure = {path, view.failures.empty() ? T("katalog nie został odczytany") : FailureText(view), false,
                       false};
            return false;
        }
    }
    return true;
}

// The status a failed listing ends the run with, the failure told.
int ListFailureStatus(CameraSession& session, const ListFailure& failure)
{
    if (failure.interrupted) {
        ReportFailures(session.View());
        return session.InterruptedStatus();
    }
    PathError(failure.path, failure.reason);
    return EXIT_FAILED;
}

// ReadFolder, the failure told. False (told) when it could not.
bool ListFolder(CameraSession& session, const std::string& folder, int& status)
{
    ListFailure failure;
    if (ReadFolder(session, folder, failure))
        return true;
    status = ListFailureStatus(session, failure);
    return false;
}

// What a card path names.
enum class PathKind {
    Folder,   // a folder: written with its closing '/', or without it ("/DCIM") when listed as one
    File,     // a file its folder's listing has
    Nothing,  // its folder's listing has no such entry, or that folder is not on the card
    Unread,   // its folder could not be listed
};

// What `cardPath` names. A path without its closing '/' may name a folder,
// as ls writes a folder's name: its folder's listing tells, and that folder
// is listed first when the listing does not hold it yet. False when the run
// must end (a signal, a lost camera: `status` says, and it is told);
// `unread` says why the folder could not be listed when that is the answer.
bool KindOfPath(CameraSession& session, const std::string& cardPath, PathKind& kind, wxString& unread, int& status)
{
    if (cardPath.empty() || cardPath.back() == '/') {
        kind = PathKind::Folder;
        return true;
    }
    const std::string parent = cardPath.substr(0, cardPath.rfind('/') + 1);
    ListFailure failure;
    if (!ReadFolder(session, parent, failure)) {
        if (failure.interrupted) {
            status = ListFailureStatus(session, failure);
            return false;
        }
        kind = failure.missing ? PathKind::Nothing : PathKind::Unread;
        unread = wxString::FromUTF8(EscapeCardPath(failure.path)) + ": " + failure.reason;
        return true;
    }
    kind = PathKind::Nothing;
    for (const CardEntry& entry : cardListing.Folder(parent)->entries) {
        if (entry.kind == KIND_FOLDER && entry.path == cardPath + "/")
            kind = PathKind::Folder;
        else if (entry.kind == KIND_FILE && entry.path == cardPath)
            kind = PathKind::File;
    }
    return true;
}

std::string EntryJson(const CardEntry& e)
{
    JsonObject json;
    json.Add("kind", e.kind == KIND_FOLDER ? "d" : "f");
    if (e.size >= 0)
        json.Add("size", e.size);
    else
        json.AddNull("size");
    if (e.date.empty())
        json.AddNull("date").AddNull("time");
    else
        json.Add("date", EscapeCardPath(e.date)).Add("time", EscapeCardPath(e.time));
    json.Add("path", EscapeCardPath(e.path));
    return json.Text();
}

std::string EntryLine(const CardEntry& e)
{
    const bool folder = e.kind == KIND_FOLDER;
    const std::string size = e.size >= 0 && !folder ? std::to_string(e.size) : "-";
    const std::string when = e.date.empty() ? "-" : EscapeCardPath(e.date + " " + e.time);
    return Tabbed({folder ? "d" : "f", size, when, EscapeCardPath(e.path)});
}

// The entries of `folder`, and with `recursive` those below each sub-folder
// right after it.
bool CollectEntries(CameraSession& session, const std::string& folder, bool recursive,
                    std::vector<CardEntry>& out, int& status)
{
    if (!ListFolder(session, folder, status))
        return false;
    const std::vector<CardEntry> entries = cardListing.Folder(folder)->entries;
    for (const CardEntry& entry : entries) {
        out.push_back(entry);
        if (recursive && entry.kind == KIND_FOLDER &&
            !CollectEntries(session, entry.path, recursive, out, status))
            return false;
    }
    return true;
}

int Ls(CameraSession& session, const CliOptions& o)
{
    int status = EXIT_DONE;
    std::vector<CardEntry> entries;
    const std::string& folder = o.cardPaths[0];
    if (!CollectEntries(session, folder, o.recursive, entries, status))
        return status;
    if (o.json) {
        JsonArray array;
        for (const CardEntry& e : entries)
            array.AddRaw(EntryJson(e));
        Out(JsonObject().Add("folder", EscapeCardPath(folder)).AddRaw("entries", array.Text()).Text());
    } else {
        for (const CardEntry& e : entries)
            Out(EntryLine(e));
    }
    return EXIT_DONE;
}

// ---- Files ---------------------------------------------------------------------

std::string BaseName(const std::string& cardPath)
{
    const size_t slash = cardPath.rfind('/');
    return slash == std::string::npos ? cardPath : cardPath.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return (fs::path(folder) / name).string();
}

// Makes the output folder (and its parents) when missing; false (told) when it cannot.
bool MakeOutputFolder(const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Error(wxString::FromUTF8(folder) + ": " +
              wxString::FromUTF8(ec ? ec.message() : std::strerror(ENOTDIR)));
        return false;
    }
    return true;
}

// Writes the file that has arrived to `target`: a new file, or with
// `replace` over an existing one; never a partial file. Empty on success,
// else the cause.
wxString WriteArrived(const uint8_t* bytes, int32_t size, const std::string& target, bool replace)
{
    if (replace) {
        wxString cause;
        return WriteFileSafely(wxString(target.c_str(), *wxConvFileName), bytes, size_t(size), cause)
                   ? wxString()
                   : cause;
    }
    const int error = WriteNewFileSafely(target, bytes, size_t(size));
    if (error == 0)
        return wxString();
    if (error == EEXIST)
        return T("plik już istnieje (--force go zastąpi)");
    return wxString::FromUTF8(std::strerror(error));
}

// Fetches one card file into `target`. False when the run must end (a
// signal, a lost camera: `status` tells); a failure of this file alone is
// added to `failures`.
bool FetchOne(CameraSession& session, const CliOptions& o, const std::string& cardPath,
              std::vector<WrittenFile>& files, std::vector<PathFailure>& failures, int& status)
{
    const std::string name = BaseName(cardPath);
    if (name == "." || name == "..") {
        failures.push_back({cardPath, T("tej nazwy nie można użyć na dysku")});
        return true;
    }
    PathKind kind = PathKind::Nothing;
    wxString unread;
    if (!KindOfPath(session, cardPath, kind, unread, status))
        return false;
    if (kind == PathKind::Folder) {
        failures.push_back({cardPath, T("to katalog; katalogi pobiera polecenie import")});
        return true;
    }
    const bool raw = IsRawName(name);
    const std::string target = JoinPath(o.outputDir, ImportFileName(name, raw ? o.rawForm : RAW_IMPORT_RAW));
    std::error_code ec;
    if (!o.force && fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        failures.push_back({cardPath, wxString::FromUTF8(EscapeCardPath(target)) + ": " + T("plik już istnieje (--force go zastąpi)")});
        return true;
    }
    ConsoleView& view = session.View();
    view.StartOperation();
    wxString writeError;
    bool written = false;
    int64_t size = 0;
    view.onFileArrived = [&](const uint8_t* bytes, int32_t length, const wxString&) {
        writeError = WriteArrived(bytes, length, target, o.force);
        written = writeError.empty();
        size = length;
        if (written)
            pictureState.unsaved = false;  // it is on disk now
    };
    TrybPolecen().FetchCardFile(CardText(cardPath), raw ? o.rawForm : RAW_IMPORT_NONE);
    const bool finished = session.UntilIdle();
    view.onFileArrived = nullptr;
    if (written)
        files.push_back({cardPath, target, size});
    else if (!writeError.empty())
        failures.push_back({cardPath, wxString::FromUTF8(EscapeCardPath(target)) + ": " + writeError});
    else
        failures.push_back({cardPath, view.failures.empty() ? T("plik nie został pobrany") : FailureText(view)});
    if (!finished) {
        status = session.InterruptedStatus();
        return false;
    }
    return true;
}

int Get(CameraSession& session, const CliOptions& o)
{
    if (!MakeOutputFolder(o.outputDir))
        return EXIT_FAILED;
    std::vector<WrittenFile> files;
    std::vector<PathFailure> failures;
    int status = EXIT_DONE;
    for (const std::string& cardPath : o.cardPaths) {
        const size_t toldFiles = files.size(), toldFailures = failures.size();
        const bool goOn = FetchOne(session, o, cardPath, files, failures, status);
        // Each file is told once it is on disk, each failure when it came.
        for (size_t i = toldFiles; i < files.size(); ++i)
            PrintFile(o, files[i]);
        for (size_t i = toldFailures; i < failures.size(); ++i)
            PathError(failures[i].cardPath, failures[i].reason);
        if (!goOn)
            break;
    }
    if (o.json)
        Out(JsonObject().AddRaw("files", FilesJson(files)).AddRaw("failures", FailuresJson(failures)).Text());
    if (status != EXIT_DONE)
        return status;
    return failures.empty() ? EXIT_DONE : EXIT_FAILED;
}

const char* EndName(ImportEnd end)
{
    switch (end) {
    case ImportEnd::Completed: return "completed";
    case ImportEnd::Stopped: return "stopped";
    case ImportEnd::CameraLost: return "camera-lost";
    case ImportEnd::WriteFailed: return "write-failed";
    case ImportEnd::NotStarted: return "not-started";
    }
    return "";
}

// `text` ended as a sentence.
wxString Sentence(const wxString& text) { return text.EndsWith(".") ? text : text + "."; }

// The import's summary for people on one line: how it ended as a sentence
// of its own, then the counts, the time and the rate separated by "; " (the
// failures are told one a line before it).
wxString ImportSummaryLine(const ImportSummary& summary)
{
    ImportSummary counts = summary;
    counts.failures.clear();
    // The engine's first line tells the end for a box with a line of its
    // own; a stop by the user has a reason that names the import already.
    wxString rest = ImportSummaryText(counts).AfterFirst('\n');
    rest.Replace("\n", "; ");
    wxString end;
    switch (summary.end) {
    case ImportEnd::Completed: end = T("Import zakończony."); break;
    case ImportEnd::Stopped: end = Sentence(summary.endReason); break;
    default: end = Sentence(wxString::Format(T("Import przerwany: %s"), summary.endReason)); break;
    }
    return end + " " + rest;
}

int Import(CameraSession& session, const CliOptions& o)
{
    ImportRequest request;
    // A folder named without its closing '/' is imported as that folder; a
    // file, or a path the card does not have, goes to the import as it is.
    for (const std::string& cardPath : o.cardPaths) {
        PathKind kind = PathKind::Nothing;
        wxString unread;
        int status = EXIT_DONE;
        if (!KindOfPath(session, cardPath, kind, unread, status))
            return status;
        const bool slashless = kind == PathKind::Folder && cardPath.back() != '/';
        request.selection.cardPaths.push_back(slashless ? cardPath + "/" : cardPath);
    }
    request.selection.subfolders = o.subfolders;
    request.destination = wxString(o.outputDir.c_str(), *wxConvFileName);
    request.rawForm = o.rawForm;
    request.deleteAfter = o.deleteAfter;
    ConsoleView& view = session.View();
    view.StartOperation();
    view.onImportFileWritten = [&](const ImportedFile& f) { PrintFile(o, {f.cardPath, f.target, f.bytes}); };
    if (!StartImport(request)) {
        view.onImportFileWritten = nullptr;
        Error(T("import nie mógł się rozpocząć"));
        return EXIT_FAILED;
    }
    const bool finished = session.Until([&] { return view.importEnded; });
    view.onImportFileWritten = nullptr;
    if (!view.importEnded) {
        ReportFailures(view);
        return finished ? EXIT_FAILED : session.InterruptedStatus();
    }
    const ImportSummary& summary = view.importSummary;
    std::vector<WrittenFile> files;
    for (const ImportedFile& f : summary.written)
        files.push_back({f.cardPath, f.target, f.bytes});
    std::vector<PathFailure> failures;
    for (const ImportFailure& f : summary.failures)
        failures.push_back({f.cardPath, f.reason});
    for (const PathFailure& f : failures)
        PathError(f.cardPath, f.reason);
    // The summary for people says why an import did not complete; without
    // it (--quiet, --json) an error line does.
    const bool summed = !o.json && !o.quiet;
    if (!summed && summary.end != ImportEnd::Completed && summary.end != ImportEnd::Stopped)
        Error(wxString::Format(T("Import przerwany: %s"), summary.endReason));
    if (o.json) {
        Out(JsonObject()
                .Add("end", EndName(summary.end))
                .Add("reason", Utf8(summary.endReason))
                .Add("imported", summary.imported)
                .Add("imported_bytes", summary.importedBytes)
                .Add("skipped", summary.skipped)
                .Add("deleted", summary.deleted)
                .Add("not_tried", summary.notTried)
                .Add("elapsed_ms", summary.elapsedMs)
                .AddRaw("files", FilesJson(files))
                .AddRaw("failures", FailuresJson(failures))
                .Text());
    } else if (summed) {
        // stdout holds the records alone.
        Say(ImportSummaryLine(summary));
    }
    if (!finished)
        return session.InterruptedStatus();
    return summary.end == ImportEnd::Completed && failures.empty() ? EXIT_DONE : EXIT_FAILED;
}

// The name the photo's mini-JPG is saved under: "IMG00005-mini.jpg" for
// the card's IMG00005.JPG or .RAW, so that it is never taken for the file
// itself.
std::string MiniJpgName(const std::string& cardName)
{
    const size_t dot = cardName.rfind('.');
    const std::string stem = cardName.substr(0, dot == std::string::npos || dot == 0 ? cardName.size() : dot);
    return (stem.empty() ? std::string("photo") : stem) + "-mini.jpg";
}

int Capture(CameraSession& session, const CliOptions& o)
{
    int status = EXIT_DONE;
    if (!MakeOutputFolder(o.outputDir) || !ReadPhotoSettings(session, status))
        return status == EXIT_DONE ? EXIT_FAILED : status;
    ConsoleView& view = session.View();
    const wxArrayString& modes = view.photo.modes;
    const int index = o.mode > 0 ? o.mode - 1 : 0;
    if (modes.empty() || index >= int(modes.size())) {
        Error(modes.empty() ? T("urządzenie nie podało trybów foto")
                            : wxString::Format(T("--mode %d: urządzenie ma trybów foto: %d"), o.mode,
                                               int(modes.size())));
        return modes.empty() ? EXIT_FAILED : EXIT_USAGE;
    }
    view.StartOperation();
    std::vector<WrittenFile> files;
    std::vector<PathFailure> failures;
    std::string cardPath;
    view.onFileArrived = [&](const uint8_t* bytes, int32_t length, const wxString&) {
        // The photo's card name, and " -MJ" for the mini-JPG the camera sent.
        std::string name = CardBytes(Z::bufferFileName);
        const size_t form = name.rfind(" -");
        if (form != std::string::npos)
            name.resize(form);
        cardPath = Z::bufferFolder.empty() ? std::string() : CardBytes(Z::bufferFolder) + name;
        const std::string target = JoinPath(o.outputDir, MiniJpgName(name));
        const wxString error = WriteArrived(bytes, length, target, false);
        if (error.empty()) {
            files.push_back({cardPath, target, length});
            pictureState.unsaved = false;
        } else {
            failures.push_back({cardPath, wxString::FromUTF8(EscapeCardPath(target)) + ": " + error});
        }
    };
    TrybPolecen().TakePhoto(modes[index], RAW_IMPORT_MINI_JPG);
    const bool finished = session.UntilIdle();
    view.onFileArrived = nullptr;
    if (files.empty() && failures.empty())
        failures.push_back({cardPath, view.failures.empty() ? T("zdjęcie nie zostało pobrane") : FailureText(view)});
    for (const PathFailure& f : failures)
        PathError(f.cardPath.empty() ? "-" : f.cardPath, f.reason);
    if (o.json) {
        JsonArray array;
        for (const WrittenFile& f : files)
            array.AddRaw(JsonObject()
                             .Add("card_path", f.cardPath.empty() ? "-" : EscapeCardPath(f.cardPath))
                             .Add("file", EscapeCardPath(f.file))
                             .Add("bytes", f.bytes)
                             .Text());
        Out(JsonObject().AddRaw("files", array.Text()).AddRaw("failures", FailuresJson(failures)).Text());
    } else if (!o.quiet) {
        for (const WrittenFile& f : files)
            Out(Tabbed({f.cardPath.empty() ? "-" : EscapeCardPath(f.cardPath), EscapeCardPath(f.file),
                        std::to_string(f.bytes)}));
    }
    if (!finished)
        return session.InterruptedStatus();
    return failures.empty() ? EXIT_DONE : EXIT_FAILED;
}

int Rm(CameraSession& session, const CliOptions& o)
{
    ConsoleView& view = session.View();
    std::vector<std::string> deleted;
    std::vector<PathFailure> failures;
    bool finished = true;
    for (const std::string& cardPath : o.cardPaths) {
        // A folder's contents go only when it is written with its closing
        // '/': a folder named without it is refused, and so is a path whose
        // folder could not be listed (it might be a folder).
        PathKind kind = PathKind::Nothing;
        wxString unread;
        int status = EXIT_DONE;  // the interrupted status, as below
        if (!KindOfPath(session, cardPath, kind, unread, status)) {
            finished = false;
            break;
        }
        if (kind == PathKind::Folder && cardPath.back() != '/') {
            // TRANSLATORS: %s is the folder's path with its closing "/".
            failures.push_back({cardPath, wxString::Format(T("to katalog; aby usunąć jego zawartość, podaj %s"),
                                                           wxString::FromUTF8(EscapeCardPath(cardPath + "/")))});
            continue;
        }
        if (kind == PathKind::Unread) {
            failures.push_back({cardPath, unread});
            continue;
        }
        view.StartOperation();
        TrybPolecen().DeleteAgreedCardEntry(CardText(cardPath));
        finished = session.UntilIdle();
        bool removed = false;
        for (const std::string& path : view.removed)
            removed = removed || path == cardPath;
        if (removed)
            deleted.push_back(cardPath);
        else
            failures.push_back({cardPath, view.failures.empty() ? T("nie usunięto") : FailureText(view)});
        if (!finished)
            break;
    }
    for (const PathFailure& f : failures)
        PathError(f.cardPath, f.reason);
    if (o.json) {
        JsonArray array;
        for (const std::string& path : deleted)
            array.Add(EscapeCardPath(path));
        Out(JsonObject().AddRaw("deleted", array.Text()).AddRaw("failures", FailuresJson(failures)).Text());
    } else if (!o.quiet) {
        for (const std::string& path : deleted)
            Out(EscapeCardPath(path));
    }
    if (!finished)
        return session.InterruptedStatus();
    return failures.empty() ? EXIT_DONE : EXIT_FAILED;
}

// ---- Settings ------------------------------------------------------------------

// Runs a settings operation already started; EXIT_DONE when it ended
// without a failure and told `success` (0: nothing to be told).
int FinishSetting(CameraSession& session, unsigned success)
{
    ConsoleView& view = session.View();
    const bool finished = session.UntilIdle();
    if (ReportFailures(view) || !finished)
        return finished ? EXIT_FAILED : session.InterruptedStatus();
    if (success && !view.Told(success)) {
        Error(T("urządzenie nie potwierdziło zmiany"));
        return EXIT_FAILED;
    }
    return EXIT_DONE;
}

int Clock(CameraSession& session, const CliOptions& o)
{
    if (o.sync || o.setClock) {
        session.View().StartOperation();
        if (o.setClock)
            SetClockWhenListEnds(o.clock);
        else
            StartWhenListEnds(WAITING_CLOCK_SYNC);
        const int status = FinishSetting(session, o.setClock ? MSG_CLOCK_SET : MSG_CLOCK_SYNCHRONISED);
        if (status != EXIT_DONE)
            return status;
    }
    int status = EXIT_DONE;
    if (!ReadClock(session, status))
        return status;
    const ConsoleView& view = session.View();
    if (o.json)
        Out(JsonObject()
                .Add("date", Utf8(view.date))
                .Add("time", Utf8(view.time))
                .Add("weekday", Utf8(view.weekday))
                .Add("synced", o.sync)
                .Add("set", o.setClock)
                .Text());
    else
        Out(Tabbed({Utf8(view.date), Utf8(view.time), Utf8(view.weekday)}));
    return EXIT_DONE;
}

void PrintSetting(const CliOptions& o, const char* name, const std::string& value, bool number)
{
    if (o.json) {
        JsonObject json;
        json.Add("setting", name);
        if (number)
            json.Add("value", int64_t(std::stoll(value)));
        else
            json.Add("value", value);
        Out(json.Text());
    } else if (!o.quiet) {
        Out(Tabbed({name, value}));
    }
}

// The index of `bps` among the camera's offered speeds; -1 none.
int OfferedSpeedIndex(const DeviceIdentity& identity, int64_t bps)
{
    for (size_t i = 0; i < identity.uartSpeeds.size(); ++i)
        if (SpeedOfEntry(identity.uartSpeeds[i]) == bps)
            return int(i);
    return -1;
}

int SetSpeed(CameraSession& session, const CliOptions& o)
{
    ConsoleView& view = session.View();
    const int index = OfferedSpeedIndex(view.identity, o.settingValue);
    if (index < 0) {
        Error(wxString::Format(T("urządzenie nie oferuje szybkości %lld bit/s"), (long long)o.settingValue));
        return EXIT_USAGE;
    }
    if (index != view.identity.uartSpeedIndex) {
        view.StartOperation();
        view.identityRead = false;
        ChangeUartSpeedWhenListEnds(index);
        // The camera answers at its new speed: the search finds it again.
        const bool finished = session.Until([&] {
            return view.identityRead || !view.failures.empty() || session.SearchEnded();
        });
        if (!finished)
            return session.InterruptedStatus();
        if (ReportFailures(view) || !view.identityRead) {
            if (view.failures.empty())
                Error(T(LOG_NO_DEVICE));
            return EXIT_FAILED;
        }
        ProceduryOgolne().OnPhotoPageShown(PAGE_NONE);
        session.RememberPort();
    }
    PrintSetting(o, "speed", std::to_string(o.settingValue), true);
    return EXIT_DONE;
}

int SetPhotoRegister(CameraSession& session, const CliOptions& o)
{
    int status = EXIT_DONE;
    if (!ReadPhotoSettings(session, status))
        return status;
    ConsoleView& view = session.View();
    const PhotoSettingsValues& p = view.photo;
    const char* name = o.setting == CliSetting::Brightness ? "brightness"
                       : o.setting == CliSetting::Contrast ? "contrast"
                                                            : "colour";
    const RegisterLevel& r = o.setting == CliSetting::Brightness ? p.brightness
                             : o.setting == CliSetting::Contrast ? p.contrast
                                                                  : p.colour;
    if (o.settingValue < r.min || o.settingValue > r.max) {
        Error(wxString::Format(T("%s %lld: poza zakresem %d..%d"), name, (long long)o.settingValue, r.min, r.max));
        return EXIT_USAGE;
    }
    view.StartOperation();
    const int32_t level = int32_t(o.settingValue);
    TrybSerwisowy service;
    if (o.setting == CliSetting::Brightness)
        service.SetBrightness(level);
    else if (o.setting == CliSetting::Contrast)
        service.SetContrast(level);
    else
        service.SetColour(level);
    status = FinishSetting(session, 0);
    if (status == EXIT_DONE)
        PrintSetting(o, name, std::to_string(level), true);
    return status;
}

int SetFlags(CameraSession& session, const CliOptions& o)
{
    int status = EXIT_DONE;
    if (!ReadPhotoSettings(session, status))
        return status;
    ConsoleView& view = session.View();
    view.StartOperation();
    TrybSerwisowy().SetPhotoFlags(uint32_t(o.settingValue));
    status = FinishSetting(session, MSG_SETTINGS_CHANGED);
    ProceduryOgolne().OnPhotoPageShown(PAGE_NONE);
    if (status == EXIT_DONE && view.photo.flags != uint32_t(o.settingValue)) {
        Error(wxString::Format(T("urządzenie zachowało flagi %s"), FlagsText(view.photo.flags)));
        status = EXIT_FAILED;
    }
    if (status == EXIT_DONE)
        PrintSetting(o, "flags", FlagsText(view.photo.flags), false);
    return status;
}

// `set flag LABEL on|off`: the flag the camera labels so (its case aside).
int SetFlag(CameraSession& session, const CliOptions& o)
{
    int status = EXIT_DONE;
    if (!ReadPhotoSettings(session, status))
        return status;
    ConsoleView& view = session.View();
    wxString asked = wxString::FromUTF8(o.settingText);
    asked.Trim(true).Trim(false);
    int number = 0;
    wxString labels;
    for (const auto& [n, label] : view.photo.flagLabels) {
        wxString name = label;
        name.Trim(true).Trim(false);
        if (number == 0 && name.IsSameAs(asked, false))
            number = n;
        labels += (labels.empty() ? "" : ", ") + name;
    }
    if (number == 0) {
        if (labels.empty()) {
            Error(T("urządzenie nie podało etykiet flag"));
            return EXIT_FAILED;
        }
        // TRANSLATORS: the label given, then the labels of the camera's flags, separated by commas.
        Error(wxString::Format(T("set flag %s: urządzenie nie ma takiej flagi; jego flagi: %s"), asked, labels));
        return EXIT_USAGE;
    }
    const bool on = o.settingValue != 0;
    view.StartOperation();
    TrybSerwisowy().SetPhotoFlag(number, on);
    status = FinishSetting(session, MSG_SETTINGS_CHANGED);
    ProceduryOgolne().OnPhotoPageShown(PAGE_NONE);
    if (status == EXIT_DONE && bool((view.photo.flags >> (number - 1)) & 1u) != on) {
        Error(wxString::Format(T("urządzenie zachowało flagi %s"), FlagsText(view.photo.flags)));
        status = EXIT_FAILED;
    }
    if (status != EXIT_DONE)
        return status;
    if (o.json)
        Out(JsonObject()
                .Add("flags", FlagsText(view.photo.flags))
                .AddRaw("flag_labels", FlagLabelsJson(view.photo))
                .Text());
    else if (!o.quiet)
        PrintFlagLines(view.photo);
    return EXIT_DONE;
}

int Set(CameraSession& session, const CliOptions& o)
{
    ConsoleView& view = session.View();
    switch (o.setting) {
    case CliSetting::Alias: {
        view.StartOperation();
        ChangeAliasWhenListEnds(wxString::FromUTF8(o.settingText));
        const int status = FinishSetting(session, MSG_ALIAS_CHANGED);
        if (status == EXIT_DONE)
            PrintSetting(o, "alias", Utf8(view.identity.alias), false);
        return status;
    }
    case CliSetting::Speed: return SetSpeed(session, o);
    case CliSetting::Flags: return SetFlags(session, o);
    case CliSetting::Flag: return SetFlag(session, o);
    default: return SetPhotoRegister(session, o);
    }
}

int RestoreDefaults(CameraSession& session, const CliOptions& o)
{
    session.View().StartOperation();
    StartWhenListEnds(WAITING_RESTORE);
    const int status = FinishSetting(session, MSG_DEFAULTS_RESTORED);
    if (status == EXIT_DONE) {
        if (o.json)
            Out(JsonObject().Add("restored", true).Text());
        else if (!o.quiet)
            Out("restored");
    }
    return status;
}

}  // namespace

int ConfirmDangerousCommand(const CliOptions& o)
{
    if (o.yes || (o.command != CliCommand::Rm && o.command != CliCommand::RestoreDefaults))
        return EXIT_DONE;
    if (!isatty(STDIN_FILENO)) {
        Error(wxString::Format(T("%s bez terminala wymaga --yes"), CliCommandName(o.command)));
        return EXIT_USAGE;
    }
    wxString question;
    if (o.command == CliCommand::RestoreDefaults) {
        question = T("Czy przywrócić standardowe ustawienia urządzenia?");
    } else {
        wxString paths;
        for (const std::string& p : o.cardPaths)
            paths += " " + wxString::FromUTF8(EscapeCardPath(p));
        question = T("Czy skasować z karty:") + paths + "?";
    }
    // TRANSLATORS: the answers of a yes/no question on the terminal; the
    // first letter of the yes word answers yes.
    const wxString answers = T("[t/N]");
    std::fprintf(stderr, "%s %s ", static_cast<const char*>(question.utf8_str()),
                 static_cast<const char*>(answers.utf8_str()));
    std::fflush(stderr);
    char line[64] = "";
    if (!std::fgets(line, sizeof line, stdin))
        return EXIT_FAILED;
    const wxString yes = answers.Mid(1, 1).Lower();
    return wxString::FromUTF8(line).Lower().StartsWith(yes) ? EXIT_DONE : EXIT_FAILED;
}

void PrintNotStarted(const CliOptions& o, const wxString& reason)
{
    if (o.json)
        Out(JsonObject().Add("end", EndName(ImportEnd::NotStarted)).Add("reason", Utf8(reason)).Text());
}

int RunCommand(CameraSession& session, const CliOptions& o)
{
    switch (o.command) {
    case CliCommand::Detect: return Detect(session, o);
    case CliCommand::Info: return Info(session, o);
    case CliCommand::Ls: return Ls(session, o);
    case CliCommand::Get: return Get(session, o);
    case CliCommand::Import: return Import(session, o);
    case CliCommand::Capture: return Capture(session, o);
    case CliCommand::Rm: return Rm(session, o);
    case CliCommand::Clock: return Clock(session, o);
    case CliCommand::Set: return Set(session, o);
    case CliCommand::RestoreDefaults: return RestoreDefaults(session, o);
    case CliCommand::None: break;
    }
    return EXIT_USAGE;
}
