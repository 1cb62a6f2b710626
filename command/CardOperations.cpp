// The card operations of the photo page: take a photo, list a card folder,
// fetch a card file and delete a card file or a folder's contents. Each
// prepares the buffer variables and starts its step list.
#include <string>

#include "command/CardText.h"
#include "command/CommandState.h"
#include "command/TransferCancel.h"
#include "command/TrybPolecen.h"
#include "link/CameraView.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardListing.h"
#include "pictures/UnsavedPicture.h"

using Z = ZmienneStatyczne;

namespace {

const char* const PHOTO_STEPS = "FfPpDdXxY";
const char* const FETCH_STEPS = "FfDdXxY";
const char* const LIST_STEPS = "FfCcXx";
const char* const DELETE_STEPS = "FfUuXx";

// What the question about a folder says of its contents: the number of its
// files when it has been listed, that it has not been otherwise.
wxString FolderContentsText(const std::string& folderPath)
{
    const int files = cardListing.FileCount(folderPath);
    if (files < 0)
        return T("Katalog nie został odczytany: jego zawartość nie jest znana.");
    return wxString::Format(T("Liczba plików w katalogu: %d"), files);
}

// Asks before the delete: the file by its name, a folder by its path and
// what is known of its contents, the card's root a second time. True on Yes.
bool ConfirmDelete(const std::string& path)
{
    std::string folder, name;
    SplitDeletePath(path, folder, name);
    ProceduryOgolne general;
    if (!path.empty() && path.back() != '/')
        return general.ShowMessage(MSG_CONFIRM_DELETE_FILE, ShownCardText(name)) == ANSWER_YES;
    const wxString extra = ShownCardText(folder) + "\n" + FolderContentsText(path);
    if (general.ShowMessage(MSG_CONFIRM_DELETE_FOLDER, extra) != ANSWER_YES)
        return false;
    return path != "/" || general.ShowMessage(MSG_CONFIRM_DELETE_ROOT, wxEmptyString) == ANSWER_YES;
}

}  // namespace

void TrybPolecen::TakePhoto(const wxString& modeLabel, int rawImportChoice)
{
    if (!MayDiscardPicture())
        return;
    KeepBufferBeforeTransfer();
    commandState.photoModeDigit = char('0' + PhotoModeFromLabel(CardBytes(modeLabel)));
    commandState.awaitingHeader = 1;
    commandState.rawImportChoice = rawImportChoice;
    Z::bufferFolder = wxEmptyString;
    Z::bufferFileName = wxEmptyString;
    View().TransferBegun(true);
    StartSteps(PHOTO_STEPS);
}

void TrybPolecen::ListCardFolder(const wxString& folderPath)
{
    commandState.operationPath = folderPath;
    StartSteps(LIST_STEPS);
}

void TrybPolecen::StartFetchSteps(const wxString& name, const wxString& folder, bool awaitHeader,
                                  int rawImportChoice)
{
    KeepBufferBeforeTransfer();
    Z::bufferFileName = name;
    Z::bufferFolder = folder;
    commandState.awaitingHeader = awaitHeader ? 1 : 0;
    commandState.rawImportChoice = rawImportChoice;
    View().TransferBegun(false);
    StartSteps(FETCH_STEPS);
}

void TrybPolecen::FetchCardFile(const wxString& cardPath, int rawImportChoice)
{
    const std::string path = CardBytes(cardPath);
    if (path.empty() || path.back() == '/')
        return;  // a folder is listed, not fetched
    std::string folder, name;
    SplitCardPath(path, folder, name);
    if (!MayDiscardPicture())
        return;
    StartFetchSteps(CardText(name), CardText(folder), true, rawImportChoice);
}

void TrybPolecen::StartImportFetch(const std::string& cardPath, int rawImportChoice)
{
    std::string folder, name;
    SplitCardPath(cardPath, folder, name);
    Z::bufferFileName = CardText(name);
    Z::bufferFolder = CardText(folder);
    commandState.awaitingHeader = 1;
    commandState.rawImportChoice = rawImportChoice;
    StartSteps(FETCH_STEPS);
}

void TrybPolecen::DeleteCardEntry(const wxString& cardPath)
{
    if (cardPath.empty() || !ConfirmDelete(CardBytes(cardPath)))
        return;
    DeleteAgreedCardEntry(cardPath);
}

void TrybPolecen::DeleteAgreedCardEntry(const wxString& cardPath)
{
    if (cardPath.empty())
        return;
    commandState.operationPath = cardPath;
    StartSteps(DELETE_STEPS);
}
