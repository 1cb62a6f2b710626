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
// The entry goes under the node of the folder being listed; when the tree no
// longer holds that folder (it was read anew meanwhile), nowhere.
void AppendEntry(const wxTreeItemId& folderNode, const std::string& folderPath,
                 const DirectoryEntry& entry)
{
    if (!folderNode.IsOk())
        return;
    const wxString text = ShownCardText(entry.kind == KIND_FOLDER ? entry.name : FileNodeText(entry));
    auto* data = new DrzewoKataloguDane(CardText(folderPath + entry.name));
    mainWindow.cardTree->AppendItem(folderNode, text, NODE_IMAGE, NODE_IMAGE, data);
    data->kind = entry.kind == KIND_FOLDER ? KIND_FOLDER : KIND_FILE;
    ShowListProgress(int(mainWindow.cardTree->GetChildrenCount(folderNode, false)));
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
    const wxTreeItemId folderNode = FindCardNode(mainWindow.cardTree, commandState.operationPath);
    const size_t lineStart = at + folderPath.size();
    if (lineStart >= answer.size() || answer[lineStart] == '\r') {
        if (folderNode.IsOk()) {
            mainWindow.cardTree->SortChildren(folderNode);
            CardNodeData(mainWindow.cardTree, folderNode)->listed = true;
        }
        return true;
    }
    const size_t cr = answer.find('\r', lineStart);
    const std::string line =
        answer.substr(lineStart, cr == std::string::npos ? std::string::npos : cr - lineStart);
    AppendEntry(folderNode, fullPath, SplitDirectoryEntry(line));
    // A stop ends the listing here: the folder keeps the entries that came.
    if (commandState.cancelRequested) {
        if (folderNode.IsOk())
            mainWindow.cardTree->SortChildren(folderNode);
        return true;
    }

    commandState.frameExtraMs = 0;
    commandState.retriesLeft = 0;
    SendFrame('C', "", 0, 0);
    return false;
}
