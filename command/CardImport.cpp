#include "command/CardImport.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <wx/log.h>

#include "command/CardText.h"
#include "command/CommandState.h"
#include "command/ImportWriter.h"
#include "command/TransferCancel.h"
#include "command/TransferProgress.h"
#include "command/TrybPolecen.h"
#include "link/CameraView.h"
#include "link/EngineClock.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardListing.h"
#include "pictures/PictureState.h"

using Z = ZmienneStatyczne;

namespace {

enum class Phase {
    Listing,   // the folders the selection needs are being listed
    Fetching,  // a file is on the line
    Deleting,  // a written file is being deleted from the card
};

// The picture buffer as it was before the import: the import downloads into
// the buffer and hands each file to the writer, and gives this back at its end.
struct KeptBuffer {
    std::unique_ptr<uint8_t[]> data;
    size_t capacity = 0;
    int32_t size = 0;
    int8_t rawForm = RAW_IMPORT_NONE;
    bool unsaved = false;
    wxString fileName, folder;
};

// The running import. One at a time; GUI thread (engine) only, the writer
// thread sees only the jobs it is handed.
struct ImportState {
    bool running = false;
    bool continuing = false;  // ContinueImport is on the stack (a view call may come back)
    ImportRequest request;
    std::string destination;  // request.destination in file-system bytes
    int64_t startMs = 0;
    // When the last file or listing ended (arrived, failed, stopped); -1
    // before. The import's time ends there, not when its summary is told
    // after a box the user took time to read.
    int64_t lastEndMs = -1;
    Phase phase = Phase::Listing;

    std::vector<std::string> listTried;  // folders whose listing was asked for
    std::vector<ImportFile> files;       // the plan
    std::vector<int64_t> expected;       // bytes each fetched file brings; -1 until its header tells
    std::vector<bool> settled;           // the file arrived, or failed: it was tried
    size_t next = 0;        // the first file of the plan not yet started
    size_t current = 0;     // the file (or, deleting, the written file) of the running list
    std::vector<size_t> toDelete;  // written files whose delete from the card waits

    // How the running list ended, told by the hooks.
    bool fileArrived = false;
    bool cameraRefused = false;
    wxString cameraError;

    // Why it stops, once it must.
    bool stopping = false;
    ImportEnd stopEnd = ImportEnd::Completed;
    wxString stopReason;

    ImportProgress progress;
    int64_t bytesArrived = 0;  // bytes of files that arrived completely
    ImportSummary summary;
    KeptBuffer kept;
    std::unique_ptr<ImportWriter> writer;
};

ImportState importState;

int64_t ElapsedMs()
{
    return EngineNowMs() - importState.startMs;
}

void MarkEnd() { importState.lastEndMs = EngineNowMs(); }

void Fail(const std::string& cardPath, const wxString& reason)
{
    importState.summary.failures.push_back(ImportFailure{cardPath, reason});
}

void Stop(ImportEnd end, const wxString& reason)
{
    if (importState.stopping)
        return;
    importState.stopping = true;
    importState.stopEnd = end;
    importState.stopReason = reason;
    if (CardOperationRunning())
        commandState.cancelRequested = true;  // at the next packet boundary
}

// A write error that the next file would meet again.
bool Repeats(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EIO:
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
        return true;
    default:
        return false;
    }
}

wxString WriteErrorText(int error)
{
    return wxString::Format(T("błąd zapisu: %s"), wxSysErrorMsgStr(error));
}

int64_t SizeOnDisk(const std::string& target)
{
    struct stat info;
    if (stat((importState.destination + "/" + target).c_str(), &info) != 0)
        return -1;
    return S_ISREG(info.st_mode) ? int64_t(info.st_size) : INT64_MAX;
}

void GatherWrites()
{
    if (!importState.writer)
        return;
    for (const ImportWriter::Result& result : importState.writer->TakeResults()) {
        const ImportFile& file = importState.files[result.file];
        if (result.error != 0) {
            Fail(file.cardPath, WriteErrorText(result.error));
            if (Repeats(result.error))
                Stop(ImportEnd::WriteFailed, WriteErrorText(result.error));
            continue;
        }
        ++importState.summary.imported;
        importState.summary.importedBytes += importState.expected[result.file];
        importState.summary.written.push_back(
            ImportedFile{file.cardPath, file.target, importState.expected[result.file]});
        View().ImportFileWritten(importState.summary.written.back());
        if (importState.request.deleteAfter)
            importState.toDelete.push_back(result.file);
    }
}

void WaitForWrites()
{
    if (importState.writer)
        importState.writer->WaitIdle();
    GatherWrites();
}

void TellProgress(int64_t received)
{
    importState.progress.bytesDone = importState.bytesArrived + received;
    importState.progress.elapsedMs = ElapsedMs();
    View().ImportProgressed(importState.progress);
}

bool Tried(const std::string& folder)
{
    return std::find(importState.listTried.begin(), importState.listTried.end(), folder) !=
           importState.listTried.end();
}

// "/DCIM/SUB/" -> "/DCIM/", "/DCIM/" -> "/".
std::string ParentFolder(const std::string& folder)
{
    const size_t slash = folder.size() > 1 ? folder.rfind('/', folder.size() - 2) : std::string::npos;
    return slash == std::string::npos ? "/" : folder.substr(0, slash + 1);
}

// The folder to list on the way to `folder`: the folder itself once the
// listing knows it, else the nearest folder above it that is known and not
// listed yet (its listing names the folders below). Empty when a listed
// folder above does not hold it: there is no such folder.
std::string FolderToList(const std::string& folder)
{
    std::string path = folder;
    while (!cardListing.Folder(path) && path != "/")
        path = ParentFolder(path);
    const CardFolder* known = cardListing.Folder(path);
    if (path == folder || (known && !known->listed))
        return path;
    return std::string();
}

// Lists the next folder the selection needs; false when none is left.
bool ListNextFolder()
{
    std::vector<std::string> unlisted;
    CollectImportFiles(importState.request.selection, cardListing, unlisted);
    for (const std::string& needed : unlisted) {
        const std::string folder = FolderToList(needed);
        if (folder.empty() || Tried(folder))
            continue;
        importState.listTried.push_back(folder);
        importState.phase = Phase::Listing;
        importState.current = importState.listTried.size() - 1;
        TrybPolecen().ListCardFolder(CardText(folder));
        return true;
    }
    // A folder that was asked for and is still not listed cannot be imported.
    for (const std::string& folder : unlisted)
        if (std::find_if(importState.summary.failures.begin(), importState.summary.failures.end(),
                         [&](const ImportFailure& f) { return f.cardPath == folder; }) ==
            importState.summary.failures.end())
            Fail(folder, T("katalog nie został odczytany"));
    return false;
}

void MakePlan()
{
    std::vector<std::string> unlisted;
    importState.files = CollectImportFiles(importState.request.selection, cardListing, unlisted);
    PlanTargets(importState.files, importState.request.selection, importState.request.rawForm, SizeOnDisk);
    importState.expected.assign(importState.files.size(), -1);
    importState.settled.assign(importState.files.size(), false);
    ImportProgress& progress = importState.progress;
    for (size_t i = 0; i < importState.files.size(); ++i) {
        const ImportFile& file = importState.files[i];
        switch (file.action) {
        case ImportAction::OnDisk:
            ++importState.summary.skipped;
            break;
        case ImportAction::BadName:
            Fail(file.cardPath, T("tej nazwy nie można użyć na dysku"));
            break;
        case ImportAction::Fetch: {
            ++progress.fileCount;
            // A RAW file in another form brings its own size, told by its header.
            const bool converted = IsRawName(file.cardPath) && importState.request.rawForm != RAW_IMPORT_RAW;
            if (!converted && file.cardSize >= 0) {
                importState.expected[i] = file.cardSize;
                progress.bytesTotal += file.cardSize;
            }
            break;
        }
        }
    }
    importState.phase = Phase::Fetching;
    importState.next = 0;
    View().ImportBegun(progress.fileCount, progress.bytesTotal, importState.summary.skipped);
}

// Starts the next file's download; false when every file has been started.
bool FetchNextFile()
{
    while (importState.next < importState.files.size() &&
           importState.files[importState.next].action != ImportAction::Fetch)
        ++importState.next;
    if (importState.next >= importState.files.size())
        return false;
    importState.current = importState.next++;
    importState.phase = Phase::Fetching;
    const ImportFile& file = importState.files[importState.current];
    ++importState.progress.fileIndex;
    importState.progress.cardPath = file.cardPath;
    TellProgress(0);
    TrybPolecen().StartImportFetch(file.cardPath,
                                   IsRawName(file.cardPath) ? importState.request.rawForm : RAW_IMPORT_NONE);
    return true;
}

bool DeleteNextFile()
{
    if (importState.toDelete.empty())
        return false;
    importState.current = importState.toDelete.front();
    importState.toDelete.erase(importState.toDelete.begin());
    importState.phase = Phase::Deleting;
    TrybPolecen().DeleteAgreedCardEntry(CardText(importState.files[importState.current].cardPath));
    return true;
}

// What the list that has just ended came to.
// `abandoned`: the list was left at a step (an error answer, or a No to the
// retry question) instead of ending.
void TakeListEnd(bool abandoned)
{
    // A list left after a question ended when its camera fell silent, not
    // when the question was answered.
    if (!abandoned)
        MarkEnd();
    const bool fileMissing = importState.phase == Phase::Fetching && !importState.fileArrived;
    if (!importState.cameraRefused && !importState.stopping && (abandoned || fileMissing))
        Stop(ImportEnd::CameraLost, T("Urządzenie nie odpowiada"));
    if (importState.cameraRefused) {
        switch (importState.phase) {
        case Phase::Listing:
            Fail(importState.listTried[importState.current], importState.cameraError);
            break;
        case Phase::Fetching:
            Fail(importState.files[importState.current].cardPath, importState.cameraError);
            importState.settled[importState.current] = true;
            break;
        case Phase::Deleting:
            Fail(importState.files[importState.current].cardPath,
                 wxString::Format(T("nie usunięto z karty: %s"), importState.cameraError));
            break;
        }
    } else if (importState.phase == Phase::Deleting && !importState.stopping) {
        ++importState.summary.deleted;
    }
    importState.fileArrived = false;
    importState.cameraRefused = false;
    importState.cameraError.clear();
}

void Finish()
{
    if (importState.writer) {
        WaitForWrites();
        importState.writer.reset();
    }
    ImportSummary summary = std::move(importState.summary);
    summary.end = importState.stopping ? importState.stopEnd : ImportEnd::Completed;
    summary.endReason = importState.stopReason;
    for (size_t i = 0; i < importState.files.size(); ++i)
        if (importState.files[i].action == ImportAction::Fetch && !importState.settled[i])
            ++summary.notTried;
    summary.elapsedMs = importState.lastEndMs >= 0 ? importState.lastEndMs - importState.startMs : ElapsedMs();

    // The picture buffer as it was.
    KeptBuffer& kept = importState.kept;
    commandState.writePosition = nullptr;
    ReleasePictureBuffer();
    pictureState.pictureData = std::move(kept.data);
    pictureState.pictureCapacity = kept.capacity;
    pictureState.bufferSize = kept.size;
    pictureState.bufferRawForm = kept.rawForm;
    pictureState.unsaved = kept.unsaved;
    Z::bufferFileName = kept.fileName;
    Z::bufferFolder = kept.folder;

    importState = ImportState();
    View().ProgressCleared();
    View().ImportEnded(summary);
}

bool Connected()
{
    return linkState.connectionState != STATE_NOT_CONNECTED && linkState.connectionState != STATE_SEARCHING;
}

void Continue()
{
    GatherWrites();
    if (!Connected()) {
        if (!importState.stopping)
            MarkEnd();
        Stop(ImportEnd::CameraLost, T("Połączenie z urządzeniem zostało przerwane"));
        Finish();
        return;
    }
    // A list runs until it has ended, or was left after an error answer or
    // a No to the retry question: then nothing waits for it any more.
    const bool abandoned = !RequestListIdle();
    if (abandoned && linkState.connectionState == STATE_COMMAND)
        return;
    if (abandoned)
        TrybPolecen().EndCommandList();
    TakeListEnd(abandoned);
    if (importState.stopping) {
        Finish();
        return;
    }
    if (importState.phase == Phase::Listing) {
        if (ListNextFolder())
            return;
        MakePlan();
    }
    if (importState.request.deleteAfter) {
        WaitForWrites();  // a file leaves the card only once it is on disk
        if (importState.stopping) {
            Finish();
            return;
        }
        if (DeleteNextFile())
            return;
    }
    if (FetchNextFile())
        return;
    WaitForWrites();
    if (!importState.stopping && DeleteNextFile())
        return;
    Finish();
}

}  // namespace

bool StartImport(const ImportRequest& request)
{
    if (importState.running || !linkState.cameraReady || !RequestListIdle() || !Connected())
        return false;
    importState = ImportState();
    importState.running = true;
    importState.request = request;
    importState.startMs = EngineNowMs();
    const wxCharBuffer native = request.destination.fn_str();
    importState.destination = native.data() ? native.data() : "";

    // The picture buffer is set aside, not copied.
    KeptBuffer& kept = importState.kept;
    kept.data = std::move(pictureState.pictureData);
    kept.capacity = pictureState.pictureCapacity;
    kept.size = pictureState.bufferSize;
    kept.rawForm = pictureState.bufferRawForm;
    kept.unsaved = pictureState.unsaved;
    kept.fileName = Z::bufferFileName;
    kept.folder = Z::bufferFolder;
    ReleasePictureBuffer();

    // The destination, made when missing.
    const int made = MakeFolderPath(importState.destination);
    if (made != 0) {
        Stop(ImportEnd::NotStarted, WriteErrorText(made));
        importState.continuing = true;
        Finish();
        return true;
    }
    importState.writer = std::make_unique<ImportWriter>();
    importState.phase = Phase::Listing;
    importState.continuing = true;
    if (!ListNextFolder()) {
        MakePlan();
        if (!FetchNextFile())
            Finish();
    }
    importState.continuing = false;
    return true;
}

bool ImportRunning() { return importState.running; }

void ResetImport() { importState = ImportState(); }

void ContinueImport()
{
    if (!importState.running || importState.continuing)
        return;
    importState.continuing = true;
    Continue();
    importState.continuing = false;
}

void ImportFileArrived()
{
    ImportState& s = importState;
    const size_t file = s.current;
    ImportWriter::Job job;
    job.file = file;
    job.size = size_t(std::max<int32_t>(pictureState.bufferSize, 0));
    job.bytes = std::move(pictureState.pictureData);
    job.folder = s.destination;
    job.target = s.files[file].target;
    commandState.writePosition = nullptr;
    ReleasePictureBuffer();
    s.expected[file] = int64_t(job.size);
    s.bytesArrived += int64_t(job.size);
    s.fileArrived = true;
    s.settled[file] = true;
    MarkEnd();
    s.writer->Write(std::move(job));
}

void ImportCameraError(const wxString& message)
{
    importState.cameraRefused = true;
    importState.cameraError = message;
}

void RequestImportStop()
{
    if (importState.running)
        Stop(ImportEnd::Stopped, T("Import przerwany przez użytkownika"));
}

void ImportConnectionLost()
{
    if (!importState.running)
        return;
    if (!importState.stopping)
        MarkEnd();
    Stop(ImportEnd::CameraLost, T("Połączenie z urządzeniem zostało przerwane"));
}

void ImportHeaderCame(int64_t size)
{
    ImportState& s = importState;
    if (!s.running || s.phase != Phase::Fetching)
        return;
    if (s.expected[s.current] < 0) {
        s.expected[s.current] = size;
        s.progress.bytesTotal += size;
    }
}

void ImportBytesCame(int64_t received)
{
    if (importState.running)
        TellProgress(received);
}

wxString ImportProgressText(const ImportProgress& progress)
{
    return wxString::Format(T("plik %d z %d"), progress.fileIndex, progress.fileCount) +
           wxString::FromUTF8(" · ") +
           TransferProgressText(progress.bytesDone, progress.bytesTotal, progress.elapsedMs);
}

wxString ImportSummaryText(const ImportSummary& summary)
{
    wxString text;
    if (summary.end == ImportEnd::Completed)
        text << T("Import zakończony.");
    else
        text << wxString::Format(T("Import przerwany: %s"), summary.endReason);
    text << "\n"
         << wxString::Format(T("Zaimportowano plików: %d (%lld B)"), summary.imported,
                             static_cast<long long>(summary.importedBytes))
         << "\n"
         << wxString::Format(T("Pominięto, już na dysku: %d"), summary.skipped);
    if (summary.deleted > 0)
        text << "\n" << wxString::Format(T("Usunięto z karty: %d"), summary.deleted);
    if (summary.notTried > 0)
        text << "\n" << wxString::Format(T("Nie pobrano po przerwaniu: %d"), summary.notTried);
    const int64_t rate = summary.elapsedMs > 0 ? summary.importedBytes * 1000 / summary.elapsedMs : 0;
    text << "\n"
         << wxString::Format(T("Czas: %s, średnio %lld B/s"), DurationText((summary.elapsedMs + 500) / 1000),
                             static_cast<long long>(rate));
    if (!summary.failures.empty()) {
        text << "\n" << wxString::Format(T("Błędy: %d"), int(summary.failures.size()));
        for (const ImportFailure& failure : summary.failures)
            text << "\n" << ShownCardText(failure.cardPath) << ": " << failure.reason;
    }
    return text;
}
