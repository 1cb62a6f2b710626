// A camera view that records every engine call in order as a line
// ("Identity HEADLESS") with the arguments tests look into, and answers the
// engine's questions from a table (No for any other).
//
//     RecordingView view;
//     view.answers[MSG_NO_RESPONSE] = ANSWER_YES;
//     ... drive the engine ...
//     EXPECT_EQ(view.Count("ConnectionLost"), 1);
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "link/CameraView.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"

// Holds the code and the extra text rather than the finished message, which TextsAsked builds on
// request.
struct Asked {
    unsigned code;
    wxString extra;
};

struct TransferEnd {
    TransferOutcome outcome;
    int64_t received, total;
    bool totalKnown;
};

// Most calls become a line through Note, so `lines` shows the order across different kinds of
// call, while the vectors keep the full values that a line leaves out. Nothing here empties
// `lines` or the vectors. To look at one step alone, a test remembers a size beforehand and passes
// it as `from`.
class RecordingView : public CameraView {
public:
    std::map<unsigned, int> answers;

    // A line is the method's name, then any chosen arguments, parted by spaces. Booleans made with
    // std::to_string read 0 or 1, as in "TransferBegun 1".
    std::vector<std::string> lines;
    std::vector<Asked> asked;
    std::vector<DeviceIdentity> identities;
    std::vector<PhotoSettingsValues> photoSettings;
    // Pairs the folder's path with the entry, since the line for the call names just the entry's
    // path.
    std::vector<std::pair<std::string, CardEntry>> added;
    std::vector<TransferEnd> ended;
    wxString log;

    // Compares whole lines: "Identity" does not count "Identity HEADLESS", and "Ask 1" does not
    // count "Ask 12".
    int Count(const std::string& line) const
    {
        return int(std::count(lines.begin(), lines.end(), line));
    }
    // Position of the first line from `from` on that begins with `start`; -1 none.
    int Find(const std::string& start, size_t from = 0) const
    {
        // rfind with position 0 can match only at the start of the line. "Ask 1" therefore also
        // finds "Ask 12"; a trailing space in `start` helps only for lines that go on after it. To
        // search on, pass the last result plus one.
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0)
                return int(i);
        return -1;
    }
    // The codes asked from position `from` of `asked` on.
    std::vector<unsigned> CodesAsked(size_t from = 0) const
    {
        std::vector<unsigned> codes;
        for (size_t i = from; i < asked.size(); ++i)
            codes.push_back(asked[i].code);
        return codes;
    }
    // The texts of the questions and notes asked from position `from` on, as
    // their boxes show them.
    std::vector<wxString> TextsAsked(size_t from = 0) const
    {
        std::vector<wxString> texts;
        for (size_t i = from; i < asked.size(); ++i) {
            // A code without a catalogue entry gives "?", so that the result keeps one text for
            // each question and its positions match those in `asked`.
            const MessageEntry* entry = FindMessage(asked[i].code);
            texts.push_back(entry ? MessageText(*entry, asked[i].extra) : wxString("?"));
        }
        return texts;
    }
    bool WasAsked(unsigned code, size_t from = 0) const
    {
        const std::vector<unsigned> codes = CodesAsked(from);
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }

    // Log text is joined as it comes, with no separator, and leaves no entry in `lines`.
    void LogText(const wxString& text) override { log += text; }
    void ClearLog() override { log.clear(); }
    // Runs while a question is "open", before it is answered: what the
    // engine's timers do while a person reads a box (a test turns its clock).
    std::function<void(unsigned code)> whileAsked;

    // The question is recorded first, then whileAsked runs, and the answer is looked up last. The
    // callback can thus still set the answer to the question that is open, and calls the engine
    // makes meanwhile are recorded after this line.
    int Ask(unsigned code, const wxString& extra) override
    {
        Note("Ask " + std::to_string(code));
        asked.push_back({code, extra});
        if (whileAsked)
            whileAsked(code);
        const auto answer = answers.find(code);
        // Looked up with find, so asking adds no entry to `answers`.
        return answer == answers.end() ? ANSWER_NO : answer->second;
    }
    void SearchTrial(const wxString& port, const wxString& speed) override
    {
        Note("SearchTrial " + port.utf8_string() + " " + speed.utf8_string());
    }
    void PortDevice(const wxString& description) override
    {
        Note("PortDevice " + description.utf8_string());
    }
    void Identity(const DeviceIdentity& identity) override
    {
        // The line holds the alias alone; the whole identity goes into `identities` after it, so
        // onCall runs before that vector has grown.
        Note("Identity " + identity.alias.utf8_string());
        identities.push_back(identity);
    }
    void ConnectionLost() override { Note("ConnectionLost"); }
    void Clock(const wxString& date, const wxString& time, const wxString& weekday) override
    {
        Note("Clock " + date.utf8_string() + " " + time.utf8_string() + " " +
             weekday.utf8_string());
    }
    void Alias(const wxString& alias) override { Note("Alias " + alias.utf8_string()); }
    void UartSpeed(int index) override { Note("UartSpeed " + std::to_string(index)); }
    void RestoreRunning(bool running) override
    {
        Note("RestoreRunning " + std::to_string(running));
    }
    void PhotoSettingsCleared(bool cardKept) override
    {
        // Count("PhotoSettingsCleared") leaves out the calls that kept the card, while Find with
        // the same text matches both kinds.
        Note(cardKept ? "PhotoSettingsCleared card kept" : "PhotoSettingsCleared");
    }
    void PhotoSettings(const PhotoSettingsValues& values, bool labels) override
    {
        Note("PhotoSettings " + std::to_string(labels));
        photoSettings.push_back(values);
    }
    void CardFolderCleared(const std::string& folderPath) override
    {
        Note("CardFolderCleared " + folderPath);
    }
    void CardEntryAdded(const std::string& folderPath, const CardEntry& entry) override
    {
        Note("CardEntryAdded " + entry.path);
        added.emplace_back(folderPath, entry);
    }
    void CardListingEnded(const std::string& folderPath, bool complete) override
    {
        Note("CardListingEnded " + folderPath + " " + std::to_string(complete));
    }
    void CardEntryRemoved(const std::string& path) override { Note("CardEntryRemoved " + path); }
    void TransferBegun(bool photo) override { Note("TransferBegun " + std::to_string(photo)); }
    void TransferSizeKnown(int64_t total) override
    {
        Note("TransferSizeKnown " + std::to_string(total));
    }
    // Leaves no trace, so the recorded order does not depend on how many progress reports arrive.
    void TransferProgress(int64_t, int64_t, int64_t) override {}
    void ListingProgress(int) override {}
    void TransferEnded(TransferOutcome outcome, int64_t received, int64_t total,
                       bool totalKnown) override
    {
        // The line carries no outcome; tests read that and the byte counts from `ended`.
        Note("TransferEnded");
        ended.push_back({outcome, received, total, totalKnown});
    }
    void ProgressCleared() override {}
    void FileSizes(int, int) override {}
    // Notes that a file came, but keeps neither its bytes nor its name.
    void FileArrived(const uint8_t*, int32_t, const wxString&) override { Note("FileArrived"); }
    void BufferEmptied() override { Note("BufferEmptied"); }
    void ImportBegun(int files, int64_t bytes, int onDisk) override
    {
        Note("ImportBegun " + std::to_string(files) + " " + std::to_string(bytes) + " " + std::to_string(onDisk));
    }
    void ImportProgressed(const ImportProgress& progress) override
    {
        // Import progress is counted and its latest value kept, with no line written. The callback
        // comes last, so it sees both fields already updated.
        ++importProgressCalls;
        lastImportProgress = progress;
        if (onImportProgress)
            onImportProgress(progress);
    }
    void ImportFileWritten(const ImportedFile& file) override { Note("ImportFileWritten " + file.cardPath); }
    void ImportEnded(const ImportSummary& summary) override
    {
        Note("ImportEnded");
        importSummary = summary;
        // Set after the summary is stored, so a test that waits for this flag finds importSummary
        // filled. onCall runs earlier, from Note, when neither has been set for this call.
        importEnded = true;
    }

    // Lets a test act in the middle of an import, from within the engine's own call.
    std::function<void(const ImportProgress&)> onImportProgress;
    int importProgressCalls = 0;
    ImportProgress lastImportProgress;
    ImportSummary importSummary;
    bool importEnded = false;

    // Called with each call's line as it is recorded.
    std::function<void(const std::string& call)> onCall;

private:
    void Note(const std::string& line)
    {
        // Stored before onCall runs, so the callback finds its own line at the end of `lines`.
        lines.push_back(line);
        if (onCall)
            onCall(line);
    }
};
