#include "cli/ConsoleView.h"

#include <algorithm>
#include <cstdio>
#include <wx/defs.h>
#include <wx/log.h>
#include <wx/time.h>

#include "command/CardImport.h"
#include "command/TransferProgress.h"
#include "link/MessageCatalogue.h"
#include "command/CommandState.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "serial/SerialState.h"

namespace {

// The shortest time between two progress lines: on a terminal the line is
// rewritten often enough to move; elsewhere each line stays, so fewer.
constexpr int64_t TERMINAL_PERIOD_MS = 200;
constexpr int64_t LOG_PERIOD_MS = 2000;

// A message's text on one line, as the client's error lines are.
wxString OneLine(wxString text)
{
    text.Replace("\n", " ");
    while (text.Replace("  ", " "))
        ;
    return text.Trim(true).Trim(false);
}

// The request the camera last got, printable ("AT$C?\\r", "$1D…"):
// what did not answer.
wxString LastRequestText()
{
    constexpr size_t SHOWN = 32;
    // A card frame is known by its start and length; an AT line ends with
    // its carriage return.
    const uint8_t* start = serialState.txBuffer;
    size_t length = 0;
    if (linkState.connectionState == STATE_COMMAND && commandState.lastFrameStart) {
        start = commandState.lastFrameStart;
        length = size_t(std::max(commandState.lastFrameLength, 0));
    } else {
        while (length < size_t(TX_BUFFER_SIZE) && start[length] != '\r' && start[length] != 0)
            ++length;
        if (length < size_t(TX_BUFFER_SIZE) && start[length] == '\r')
            ++length;
    }
    std::string text;
    for (size_t i = 0; i < std::min(length, SHOWN); ++i) {
        const uint8_t byte = start[i];
        char escaped[8];
        if (byte == '\r')
            text += "\\r";
        else if (byte < 0x20 || byte >= 0x7f || byte == '\\')
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte), text += escaped;
        else
            text += char(byte);
    }
    if (length > SHOWN)
        text += "...";
    return wxString::FromUTF8(text);
}

}  // namespace

// ---- ProgressLine

void ProgressLine::Show(const wxString& text, bool final)
{
    if (!enabled_)
        return;
    const int64_t now = wxGetLocalTimeMillis().GetValue();
    if (!final && shown_ && now - lastMs_ < (terminal_ ? TERMINAL_PERIOD_MS : LOG_PERIOD_MS))
        return;
    lastMs_ = now;
    const wxScopedCharBuffer bytes = text.utf8_str();
    if (terminal_)
        std::fprintf(stderr, "\r\x1b[K%s", bytes.data());
    else
        std::fprintf(stderr, "%s\n", bytes.data());
    std::fflush(stderr);
    shown_ = true;
}

void ProgressLine::Clear()
{
    if (enabled_ && terminal_ && shown_) {
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
    }
    shown_ = false;
}

// ---- ConsoleView

void ConsoleView::StartOperation()
{
    listingsEnded.clear();
    removed.clear();
    transferEnded = false;
    importEnded = false;
    told.clear();
    failures.clear();
    gaveUp = false;
    retriesInARow_ = 0;
}

bool ConsoleView::Told(unsigned code) const
{
    return std::find(told.begin(), told.end(), code) != told.end();
}

void ConsoleView::LogText(const wxString& text)
{
    // The device log goes to the verbose trace line by line (link/TrafficTrace
    // writes it there already); nothing more to do.
    (void)text;
}

int ConsoleView::Ask(unsigned code, const wxString& extra)
{
    const MessageEntry* entry = FindMessage(code);
    if (!entry)
        return ANSWER_NO_ENTRY;
    const wxString text = OneLine(MessageText(*entry, extra));
    if (code == MSG_NO_RESPONSE_RETRY) {
        if (retriesInARow_ < retries_) {
            ++retriesInARow_;
            wxLogVerbose("retry %d of %d: %s", retriesInARow_, retries_, text);
            return ANSWER_YES;
        }
        gaveUp = true;
        failures.push_back(wxString::Format(T("urządzenie nie odpowiada na %s"), LastRequestText()));
        return ANSWER_NO;
    }
    if (entry->style & wxYES_NO)
        return ANSWER_YES;  // the user agreed before the operation started
    if (entry->style & wxICON_ERROR)
        failures.push_back(text);
    else
        told.push_back(code);
    return ANSWER_OK;
}

void ConsoleView::Identity(const DeviceIdentity& value)
{
    Answered();
    identity = value;
    identityRead = true;
}

void ConsoleView::ConnectionLost()
{
    connectionLost = true;
    identityRead = false;
}

void ConsoleView::Clock(const wxString& d, const wxString& t, const wxString& w)
{
    Answered();
    date = d;
    time = t;
    weekday = w;
    clockRead = true;
}

void ConsoleView::PhotoSettings(const PhotoSettingsValues& values, bool labels)
{
    Answered();
    if (labels || !photoRead) {
        photo = values;
    } else {
        // A refused write puts the values back; the modes and labels stay.
        photo.brightness = values.brightness;
        photo.contrast = values.contrast;
        photo.colour = values.colour;
        photo.flags = values.flags;
    }
    photoRead = true;
}

void ConsoleView::CardListingEnded(const std::string& folderPath, bool complete)
{
    Answered();
    listingsEnded[folderPath] = complete;
}

void ConsoleView::CardEntryRemoved(const std::string& path)
{
    Answered();
    removed.push_back(path);
}

void ConsoleView::TransferProgress(int64_t received, int64_t total, int64_t elapsedMs)
{
    Answered();
    progress_.Show(TransferProgressText(received, total, elapsedMs), received >= total);
}

void ConsoleView::TransferEnded(TransferOutcome outcome, int64_t, int64_t, bool)
{
    progress_.Clear();
    transferEnded = true;
    transferOutcome = outcome;
}

void ConsoleView::FileArrived(const uint8_t* bytes, int32_t size, const wxString& name)
{
    Answered();
    if (onFileArrived)
        onFileArrived(bytes, size, name);
}

void ConsoleView::ImportProgressed(const ImportProgress& progress)
{
    Answered();
    progress_.Show(ImportProgressText(progress));
}

void ConsoleView::ImportFileWritten(const ImportedFile& file)
{
    // A line for the file may go to the same terminal as the progress line.
    progress_.Clear();
    if (onImportFileWritten)
        onImportFileWritten(file);
}

void ConsoleView::ImportEnded(const ImportSummary& summary)
{
    progress_.Clear();
    importSummary = summary;
    importEnded = true;
}
