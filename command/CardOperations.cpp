// The card operations of the photo page: take a photo, list a card folder,
// fetch a card file and delete a card file or a folder's contents. Each
// prepares the buffer variables and starts its step list.
#include <string>
#include <wx/treectrl.h>

#include "command/CardText.h"
#include "command/CommandState.h"
#include "command/TransferCancel.h"
#include "command/TransferNote.h"
#include "command/TrybPolecen.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardTreeData.h"
#include "pictures/PicturePanelView.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/UnsavedPicture.h"

using Z = ZmienneStatyczne;

namespace {

const char* const PHOTO_STEPS = "FfPpDdXxY";
const char* const FETCH_STEPS = "FfDdXxY";
const char* const LIST_STEPS = "FfCcXx";
const char* const DELETE_STEPS = "FfUuXx";

// What the question about a folder says of its contents: the number of its
// files when it has been listed, that it has not been otherwise.
wxString FolderContentsText(const wxTreeItemId& folder)
{
    const DrzewoKataloguDane* data = CardNodeData(mainWindow.cardTree, folder);
    if (!data || !data->listed)
        return T("Katalog nie został odczytany: jego zawartość nie jest znana.");
    int files = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = mainWindow.cardTree->GetFirstChild(folder, cookie); child.IsOk();
         child = mainWindow.cardTree->GetNextChild(folder, cookie)) {
        const DrzewoKataloguDane* entry = CardNodeData(mainWindow.cardTree, child);
        if (entry && entry->kind == KIND_FILE)
            ++files;
    }
    return wxString::Format(T("Liczba plików w katalogu: %d"), files);
}

// Asks before the delete: the file by its name, a folder by its path and
// what is known of its contents, the card's root a second time. True on Yes.
bool ConfirmDelete(const wxTreeItemId& item, const wxString& path, char kind)
{
    std::string folder, name;
    SplitDeletePath(CardBytes(path), folder, name);
    ProceduryOgolne general;
    if (kind == KIND_FILE)
        return general.ShowMessage(MSG_CONFIRM_DELETE_FILE, ShownCardText(name)) == ANSWER_YES;
    if (kind != KIND_FOLDER)
        return true;
    const wxString extra = ShownCardText(folder) + "\n" + FolderContentsText(item);
    if (general.ShowMessage(MSG_CONFIRM_DELETE_FOLDER, extra) != ANSWER_YES)
        return false;
    return path != "/" || general.ShowMessage(MSG_CONFIRM_DELETE_ROOT, wxEmptyString) == ANSWER_YES;
}

}  // namespace

void TrybPolecen::TakePhoto(const wxString& modeLabel)
{
    if (!MayDiscardPicture())
        return;
    KeepBufferBeforeTransfer();
    commandState.photoModeDigit = char('0' + PhotoModeFromLabel(CardBytes(modeLabel)));
    commandState.awaitingHeader = 1;
    commandState.rawImportChoice = ProceduryOgolne().RawImportSelection();
    BlankPicturePanel();
    Z::bufferFolder = wxEmptyString;
    Z::bufferFileName = wxEmptyString;
    ProceduryPlikow().ShowFileSource(0);
    ShowPanelNote(T("Plik jest przetwarzany"));
    StartSteps(PHOTO_STEPS);
}

void TrybPolecen::ListCardFolder(const wxString& folderPath)
{
    commandState.operationPath = folderPath;
    StartSteps(LIST_STEPS);
}

void TrybPolecen::StartFetchSteps(const wxString& name, const wxString& folder, bool awaitHeader)
{
    KeepBufferBeforeTransfer();
    Z::bufferFileName = name;
    Z::bufferFolder = folder;
    commandState.awaitingHeader = awaitHeader ? 1 : 0;
    commandState.rawImportChoice = ProceduryOgolne().RawImportChoiceFor(folder + name);
    StartSteps(FETCH_STEPS);
}

void ProceduryPlikow::FetchCardFile(wxTreeItemId item)
{
    const DrzewoKataloguDane* data = CardNodeData(mainWindow.cardTree, item);
    if (!data || data->kind == KIND_FOLDER)
        return;
    std::string folder, name;
    SplitCardPath(CardBytes(data->path), folder, name);
    // Split before the question: the box runs an event loop of its own.
    if (!MayDiscardPicture())
        return;
    TrybPolecen().StartFetchSteps(CardText(name), CardText(folder), true);
}

void ProceduryPlikow::DeleteCardEntry(wxTreeItemId item)
{
    const DrzewoKataloguDane* data = CardNodeData(mainWindow.cardTree, item);
    if (!data)
        return;
    // Taken before the question: the box runs an event loop of its own.
    const wxString path = data->path;
    if (!ConfirmDelete(item, path, data->kind))
        return;
    commandState.operationPath = path;
    TrybPolecen().StartSteps(DELETE_STEPS);
}
