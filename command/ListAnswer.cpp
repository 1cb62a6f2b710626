// The answers to a folder listing: one entry per answer, each added to the
// card listing under the folder being listed, until the empty entry ends it.
#include <cstring>
#include <string>

#include "command/AnswerBuffer.h"
#include "command/CardImport.h"
#include "command/CardText.h"
#include "command/CommandState.h"
#include "command/TransferProgress.h"
#include "command/TrybPolecen.h"
#include "link/CameraView.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardListing.h"

namespace {

constexpr size_t MAX_FOLDER_PATH = 511;  // longest folder path looked for in an answer
constexpr int ERROR_UNSUPPORTED = 2;     // the camera cannot list this

void ShowListError(int code)
{
    ProceduryOgolne general;
    general.StopReplyTimer();
    linkState.connectionState = STATE_IDLE;
    // An import records it for the folder and goes on; a box would stop it
    // while its lists run on under the box.
    if (ImportRunning()) {
        ImportCameraError(CameraErrorLine(code));
        return;
    }
    const wxString extra = code == ERROR_UNSUPPORTED
        ? T(EXTRA_COMMAND_UNSUPPORTED)
        : "\n" + CameraErrorText(code);
    general.ShowMessage(MSG_DEVICE_ERROR, extra);
}

// The entry keeps the camera's exact bytes (a name that is not UTF-8 must be
// asked for by those bytes). It goes under the folder being listed; when the
// listing no longer knows that folder (it was read anew meanwhile), nowhere.
void AppendEntry(const std::string& folderPath, const DirectoryEntry& line)
{
    CardEntry entry;
    entry.name = line.name;
    entry.path = folderPath + line.name;
    entry.kind = line.kind == KIND_FOLDER ? KIND_FOLDER : KIND_FILE;
    entry.size = line.bytes;
    entry.date = line.date;
    entry.time = line.time;
    if (!cardListing.Add(folderPath, entry))
        return;
    View().CardEntryAdded(folderPath, entry);
    ShowListProgress(int(cardListing.Folder(folderPath)->entries.size()));
}

void EndListing(const std::string& folderPath, bool complete)
{
    if (!cardListing.Folder(folderPath))
        return;
    if (complete)
        cardListing.EndListing(folderPath);
    View().CardListingEnded(folderPath, complete);
}

}  // namespace

bool TrybPolecen::HandleListAnswer(const char* text)
{
    const int code = ReadErrorCode(text);
    if (code == ANSWER_INCOMPLETE)
        return false;
    if (code >= 0) {
        ShowListError(code);
        return true;
    }
    if (!std::strchr(text, '\r'))
        return false;
    const bool ok = CheckAcknowledge(text);
    DropAnswer();
    if (!ok)
        return true;

    const std::string answer(text);
    if (answer.size() <= 4)
        return true;
    const std::string fullPath = CardBytes(commandState.operationPath);
    const std::string folderPath = fullPath.substr(0, MAX_FOLDER_PATH);
    const size_t at = answer.find(folderPath, 4);
    if (at == std::string::npos)
        return true;
    const size_t lineStart = at + folderPath.size();
    if (lineStart >= answer.size() || answer[lineStart] == '\r') {
        EndListing(fullPath, true);
        return true;
    }
    const size_t cr = answer.find('\r', lineStart);
    const std::string line =
        answer.substr(lineStart, cr == std::string::npos ? std::string::npos : cr - lineStart);
    AppendEntry(fullPath, SplitDirectoryEntry(line));
    // A stop ends the listing here: the folder keeps the entries that came.
    if (commandState.cancelRequested) {
        EndListing(fullPath, false);
        return true;
    }

    commandState.frameExtraMs = 0;
    commandState.retriesLeft = 0;
    SendFrame('C', "", 0, 0);
    return false;
}
