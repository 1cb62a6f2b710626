// What the camera engine tells and asks the program in front of it. The engine
// never shows anything and never reads a control: the window implements this
// interface (app/WindowView), a command line or a test may implement it
// otherwise. Every call comes on the engine's thread (the GUI thread in the
// window), in the order of the events on the line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

// The camera's identity, read in service mode after a search.
struct DeviceIdentity {
    wxString firmware;      // firmware version text
    wxString alias;         // the camera's alias (name)
    wxString deviceNumber;  // device number text
    wxArrayString uartSpeeds;  // the UART speeds the camera offers, "(n)..." entries
    int uartSpeedIndex = -1;   // the camera's own speed in uartSpeeds; -1 not known
};

// One photo register: its range and its level.
struct RegisterLevel {
    int32_t min = 0, max = 0, value = 0;
};

// The photo settings read from the camera.
struct PhotoSettingsValues {
    wxArrayString modes;  // the photo modes the camera offers, in its order
    std::vector<std::pair<int, wxString>> flagLabels;  // flag number (1..32) and its label
    RegisterLevel brightness, contrast, colour;        // S400, S401, S402
    uint32_t flags = 0;                                // S404: bit n-1 is flag n
};

// One entry of a card folder as the camera listed it.
struct CardEntry {
    std::string path;    // card path, the camera's exact bytes ("/DCIM/" for a folder)
    std::string name;    // the entry's name, its bytes as listed ("DCIM/" for a folder)
    char kind = 'P';     // 'K' folder, 'P' file
    int64_t size = -1;   // bytes; -1 when the listing gave none
    std::string date;    // "yyyy-mm-dd", empty when not given
    std::string time;    // "hh:mm:ss", empty when not given
};

// What a card transfer (photo or download) came to.
enum class TransferOutcome {
    Done,         // the file has arrived in the picture buffer
    Stopped,      // the user stopped it; the buffer holds what it held before
    Interrupted,  // no answer, an error answer or a lost camera; the buffer is empty
};

// Where an import stands while it runs.
struct ImportProgress {
    int fileIndex = 0;        // the file on the line, 1-based among the files to fetch
    int fileCount = 0;        // files to fetch (those on disk already are not counted)
    int64_t bytesDone = 0;    // bytes of the files to fetch that have arrived
    int64_t bytesTotal = 0;   // their listed sizes (a size the listing gave none adds nothing)
    int64_t elapsedMs = 0;    // since the import started
    std::string cardPath;     // the file on the line
};

// How an import ended.
enum class ImportEnd {
    Completed,    // every planned file was tried
    Stopped,      // the user stopped it
    CameraLost,   // the camera went away or stopped answering
    WriteFailed,  // a write failed in a way that would repeat (disk full, folder gone)
    NotStarted,   // the destination could not be made, or nothing could be listed
};

struct ImportFailure {
    std::string cardPath;  // the card file (or folder) that failed
    wxString reason;       // the camera's error, the system's write error, …
};

// A file an import wrote.
struct ImportedFile {
    std::string cardPath;  // the card file
    std::string target;    // where it went, relative to the destination ('/'-separated)
    int64_t bytes = 0;
};

// What an import did, told once at its end.
struct ImportSummary {
    ImportEnd end = ImportEnd::Completed;
    wxString endReason;            // what stopped it (the write error, …); empty when it completed
    int imported = 0;              // files written
    int64_t importedBytes = 0;     // their bytes
    int skipped = 0;               // files already on disk
    int deleted = 0;               // files deleted from the card after their write
    int notTried = 0;              // planned files left when it stopped
    std::vector<ImportFailure> failures;
    std::vector<ImportedFile> written;  // the files written, in the order they were written
    int64_t elapsedMs = 0;         // from the start to the end of the last file (or listing)
};

class CameraView {
public:
    virtual ~CameraView() = default;

    // ---- Device log and messages
    virtual void LogText(const wxString& text) = 0;  // appends text to the device log
    virtual void ClearLog() = 0;                      // empties the device log
    // Shows catalogue message `code` with `extra` and returns the answer:
    // 2 Yes, 4 OK, 8 No (timers go on firing while the user decides).
    virtual int Ask(unsigned code, const wxString& extra) = 0;

    // ---- Search and connection
    virtual void SearchTrial(const wxString& port, const wxString& speed) = 0;  // port and speed tried now; no camera
    virtual void PortDevice(const wxString& description) = 0;  // the connected port's device ("" none)
    virtual void Identity(const DeviceIdentity& identity) = 0;  // identity read: the camera's parts work
    virtual void ConnectionLost() = 0;  // the camera went away: its parts locked, its fields empty

    // ---- Service settings
    virtual void Clock(const wxString& date, const wxString& time, const wxString& weekday) = 0;
    virtual void Alias(const wxString& alias) = 0;  // the alias the camera holds (a refused one put back)
    virtual void UartSpeed(int index) = 0;          // the camera's speed in the offered list (put back)
    virtual void RestoreRunning(bool running) = 0;  // both pages locked while the standard settings return

    // ---- Photo settings
    // Before a read: flags hidden, and the card listing emptied unless
    // `cardKept` (the page shown again within one connection).
    virtual void PhotoSettingsCleared(bool cardKept) = 0;
    // Settings read (or a refused one put back); `labels` tells that the
    // modes and flag labels are new too.
    virtual void PhotoSettings(const PhotoSettingsValues& values, bool labels) = 0;

    // ---- Card listing (the model is CardListing's; these report its changes)
    virtual void CardFolderCleared(const std::string& folderPath) = 0;  // a listing starts from nothing
    virtual void CardEntryAdded(const std::string& folderPath, const CardEntry& entry) = 0;  // in the camera's order
    virtual void CardListingEnded(const std::string& folderPath, bool complete) = 0;  // complete: the camera's end came
    virtual void CardEntryRemoved(const std::string& path) = 0;  // a file deleted, or a folder emptied ("…/")

    // ---- Transfers and the picture buffer
    virtual void TransferBegun(bool photo) = 0;  // a photo or a download asked for; nothing arrived yet
    virtual void TransferSizeKnown(int64_t total) = 0;  // the header came: `total` bytes will follow
    virtual void TransferProgress(int64_t received, int64_t total, int64_t elapsedMs) = 0;  // since the header
    virtual void ListingProgress(int entries) = 0;  // entries a listing has read so far
    // The transfer has ended; for Interrupted, what of it had arrived.
    virtual void TransferEnded(TransferOutcome outcome, int64_t received, int64_t total, bool totalKnown) = 0;
    virtual void ProgressCleared() = 0;  // no transfer or listing to show
    virtual void FileSizes(int inBuffer, int toTransfer) = 0;  // bytes in the buffer and still to come
    // A file of `size` bytes named `name` has arrived (the picture buffer's bytes).
    virtual void FileArrived(const uint8_t* bytes, int32_t size, const wxString& name) = 0;
    virtual void BufferEmptied() = 0;  // the buffer was released; nothing is shown

    // ---- Import (per-file transfer calls are not made while it runs)
    // The plan is made: `files` to fetch of `bytes` (listed sizes), `onDisk` skipped.
    virtual void ImportBegun(int files, int64_t bytes, int onDisk) = 0;
    virtual void ImportProgressed(const ImportProgress& progress) = 0;
    // A file is on disk under its name (written and checked), in the order
    // the files are written; the summary lists the same files at the end.
    virtual void ImportFileWritten(const ImportedFile& file) = 0;
    virtual void ImportEnded(const ImportSummary& summary) = 0;  // the picture buffer is as before the import
};

// The view the engine talks to; a silent one (every question answered No)
// until the program sets its own, and again after SetCameraView(nullptr).
// The view must outlive its use.
void SetCameraView(CameraView* view);
CameraView& View();
