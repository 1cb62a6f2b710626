// The client's view of the camera engine: it keeps what the engine tells for
// the command to print, answers the engine's questions without a person, and
// shows the progress of a transfer on stderr.
//
// The questions: the retry question after a silent camera is answered Yes
// up to `retries` times in a row (an answer from the camera starts the count
// again), then No; every other question is answered Yes, since the client
// asks its user (or takes --yes) before it starts an operation that asks.
// A message of the camera's or the engine's error is kept as a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <wx/string.h>

#include "link/CameraView.h"

// One line on stderr that a transfer rewrites in place (on a terminal) or
// writes now and then (into a file or pipe, with --verbose).
class ProgressLine {
public:
    // `enabled`: show anything at all; `terminal`: stderr is a terminal.
    ProgressLine(bool enabled, bool terminal) : enabled_(enabled), terminal_(terminal) {}
    // Shows `text` unless the last line was shown a moment ago (`final` shows it anyway).
    void Show(const wxString& text, bool final = false);
    // Removes the line from the terminal, so that other output starts clean.
    void Clear();

private:
    bool enabled_, terminal_;
    bool shown_ = false;
    int64_t lastMs_ = 0;
};

class ConsoleView : public CameraView {
public:
    ConsoleView(int retries, ProgressLine& progress) : retries_(retries), progress_(progress) {}

    // ---- What the engine told
    int searchTrials = 0;  // steps of the search so far
    bool identityRead = false;
    DeviceIdentity identity;
    wxString device;  // the connected port's device
    bool clockRead = false;
    wxString date, time, weekday;
    bool photoRead = false;
    PhotoSettingsValues photo;
    bool connectionLost = false;
    std::map<std::string, bool> listingsEnded;  // folder -> its listing came to its end
    std::vector<std::string> removed;           // card paths a delete removed
    bool transferEnded = false;
    TransferOutcome transferOutcome = TransferOutcome::Done;
    bool importEnded = false;
    ImportSummary importSummary;
    bool restoreRunning = false;
    std::vector<unsigned> told;      // codes of the messages of success told
    std::vector<wxString> failures;  // error messages, one line each
    bool gaveUp = false;             // the retry question was answered No

    // Called when a file has arrived in the picture buffer.
    std::function<void(const uint8_t* bytes, int32_t size, const wxString& name)> onFileArrived;
    // Called when an import has put a file on disk, the progress line cleared first.
    std::function<void(const ImportedFile& file)> onImportFileWritten;

    // Forgets the results of the last operation before the next starts.
    void StartOperation();
    bool Told(unsigned code) const;

    // ---- CameraView
    void LogText(const wxString& text) override;
    void ClearLog() override {}
    int Ask(unsigned code, const wxString& extra) override;
    void SearchTrial(const wxString&, const wxString&) override { ++searchTrials; }
    void PortDevice(const wxString& description) override { device = description; }
    void Identity(const DeviceIdentity& identity) override;
    void ConnectionLost() override;
    void Clock(const wxString& date, const wxString& time, const wxString& weekday) override;
    void Alias(const wxString& alias) override { identity.alias = alias; }
    void UartSpeed(int index) override { identity.uartSpeedIndex = index; }
    void RestoreRunning(bool running) override { restoreRunning = running; }
    void PhotoSettingsCleared(bool) override {}
    void PhotoSettings(const PhotoSettingsValues& values, bool labels) override;
    void CardFolderCleared(const std::string&) override {}
    void CardEntryAdded(const std::string&, const CardEntry&) override { Answered(); }
    void CardListingEnded(const std::string& folderPath, bool complete) override;
    void CardEntryRemoved(const std::string& path) override;
    void TransferBegun(bool) override {}
    void TransferSizeKnown(int64_t) override { Answered(); }
    void TransferProgress(int64_t received, int64_t total, int64_t elapsedMs) override;
    void ListingProgress(int) override {}
    void TransferEnded(TransferOutcome outcome, int64_t received, int64_t total, bool totalKnown) override;
    void ProgressCleared() override {}
    void FileSizes(int, int) override {}
    void FileArrived(const uint8_t* bytes, int32_t size, const wxString& name) override;
    void BufferEmptied() override {}
    void ImportBegun(int, int64_t, int) override { Answered(); }
    void ImportProgressed(const ImportProgress& progress) override;
    void ImportFileWritten(const ImportedFile& file) override;
    void ImportEnded(const ImportSummary& summary) override;

private:
    // The camera answered: the retry count starts again.
    void Answered() { retriesInARow_ = 0; }

    int retries_;
    int retriesInARow_ = 0;
    ProgressLine& progress_;
};
