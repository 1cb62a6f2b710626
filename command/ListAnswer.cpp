// The answers to a folder listing: one entry per answer, each added to the
// card tree under the folder being listed, until the empty entry ends it.
#include <cstring>
#include <string>
#include <wx/treectrl.h>

#include "command/AnswerBuffer.h"
#include "command/CardText.h"
#include "command/CommandState.h"
#include "command/TransferProgress.h"
#include "command/TrybPolecen.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardTreeData.h"

namespace {

constexpr size_t MAX_FOLDER_PATH = 511;  // longest folder path looked for in an answer
constexpr int NODE_IMAGE = 1;
constexpr int ERROR_UNSUPPORTED = 2;     // the camera cannot list this

void ShowListError(int code)
{
    ProceduryOgolne general;
    general.StopReplyTimer();
    linkState.connectionState = STATE_IDLE;
    const wxString extra = code == ERROR_UNSUPPORTED
        ? T(EXTRA_COMMAND_UNSUPPORTED)
        : wxString::Format("\n  (%d)  ", code);
    general.ShowMessage(MSG_DEVICE_ERROR, extra);
}

// The node keeps the entry's path with the camera's exact bytes (a name that
// is not UTF-8 must be asked for by those bytes); its text is for the eye.
void AppendEntry(const std::string& folderPath, const DirectoryEntry& entry)
{
    const wxString text = ShownCardText(entry.kind == KIND_FOLDER ? entry.name : FileNodeText(entry));
    auto* data = new DrzewoKataloguDane(CardText(folderPath + entry.name));
    mainWindow.cardTree->AppendItem(commandState.currentTreeItem, text, NODE_IMAGE, NODE_IMAGE,
                                    data);
    data->kind = entry.kind == KIND_FOLDER ? KIND_FOLDER : KIND_FILE;
    ShowListProgress(int(mainWindow.cardTree->GetChildrenCount(commandState.currentTreeItem, false)));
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
    const DrzewoKataloguDane* folder =
        CardNodeData(mainWindow.cardTree, commandState.currentTreeItem);
    if (!folder)
        return true;
    const std::string folderPath = CardBytes(folder->path).substr(0, MAX_FOLDER_PATH);
    const size_t at = answer.find(folderPath, 4);
    if (at == std::string::npos)
        return true;
    const size_t lineStart = at + folderPath.size();
    if (lineStart >= answer.size() || answer[lineStart] == '\r') {
        mainWindow.cardTree->SortChildren(commandState.currentTreeItem);
        return true;
    }
    const size_t cr = answer.find('\r', lineStart);
    const std::string line =
        answer.substr(lineStart, cr == std::string::npos ? std::string::npos : cr - lineStart);
    AppendEntry(CardBytes(folder->path), SplitDirectoryEntry(line));

    commandState.frameExtraMs = 0;
    commandState.retriesLeft = 0;
    SendFrame('C', "", 0, 0);
    return false;
}
