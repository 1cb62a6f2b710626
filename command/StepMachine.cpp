// The command-mode step machine: the poll that feeds it, the walk over the
// step letters, the send steps and the short answer steps.
#include <cstring>
#include <string>

#include "command/AnswerBuffer.h"
#include "command/CardText.h"
#include "command/CommandState.h"
#include "command/TransferCancel.h"
#include "command/TransferProgress.h"
#include "command/TrybPolecen.h"
#include "link/CameraView.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/TrafficTrace.h"
#include "link/Translation.h"
#include "pictures/CardListing.h"
#include "pictures/PictureState.h"

using Z = ZmienneStatyczne;

namespace {

constexpr size_t MAX_PATH_PAYLOAD = 299;  // path payloads are cut to this length
constexpr int32_t PHOTO_EXTRA_MS = 1000;
constexpr int32_t DOWNLOAD_EXTRA_MS = 1500;
constexpr int32_t PHOTO_DOWNLOAD_RETRIES = 3;

// Lengths count bytes in the camera's encoding, not characters: a 299-byte path passes whole, a
// 300-byte path loses its last byte.
std::string PathPayload(std::string path)
{
    if (path.size() > MAX_PATH_PAYLOAD)
        path.resize(MAX_PATH_PAYLOAD);
    return path;
}

bool HasCr(const char* text) { return std::strchr(text, '\r') != nullptr; }

}  // namespace

// Takes what the ring holds, then runs the step machine on a copy of the collected answer. Without
// new bytes no step runs, so a step can only react to an arrival. A true result from RunSteps
// means the list is over, and EndCommandList follows.
void TrybPolecen::PollCommandAnswers()
{
    // A data packet of 1020 bytes fills the ring with its 4 lead bytes.
    const bool packetDue = !commandState.awaitingHeader && *linkState.requestCursor == 'd';
    const int arrived = CollectRingBytes(packetDue);
    if (arrived <= 0 || commandState.answerLength <= 0)
        return;
    // The newest bytes are the tail of the collection: with 10 collected and 4 just arrived, the
    // trace starts at offset 6.
    TraceLineBytes("<-", commandState.answerBytes + commandState.answerLength - arrived, arrived);

    // The steps may drop or replace the collected answer while they read it.
    char text[RX_RING_SIZE + 1];
    // The closing zero makes the copy usable for string searches; n goes along for the download
    // answer, whose length cannot be taken from that zero when the data itself holds zeros.
    const int n = commandState.answerLength;
    std::memcpy(text, commandState.answerBytes, size_t(n));
    text[n] = 0;
    if (RunSteps(text, n))
        EndCommandList();
}

// Upper-case letters send, move the cursor and return false to await the answer; lower-case ones
// read the answer and, once satisfied, loop on, so the next request leaves in the same call. 'Y'
// alone is upper-case and sends nothing. The text is not renewed inside the loop, so two answer
// steps in a row would both read the same answer. True means the list is over.
bool TrybPolecen::RunSteps(const char* text, int n)
{
    for (;;) {
        switch (*linkState.requestCursor) {
        // No stop check here: a stop moves the cursor to 'X' and loops, so checking again at 'X'
        // would find the same step for ever and the closing frame would never go out.
        case 'F':
        case 'X':
            SendBracketFrame();
            ++linkState.requestCursor;
            return false;
        case 'E':
            SendServiceText("+++");
            ++linkState.requestCursor;
            return false;
        case 'O':
            SendServiceText("ATO\r");
            ++linkState.requestCursor;
            return false;
        case 'e':
        case 'o':
            if (!AwaitServiceOk(text, *linkState.requestCursor == 'o'))
                return false;
            ++linkState.requestCursor;
            break;
        case 'P':
            // After a stop the break only leaves the switch; the loop then runs the step the
            // cursor was moved to, so the closing frame goes out in this same call.
            if (StopBeforeRequest())
                break;
            SendPhotoRequest();
            ++linkState.requestCursor;
            return false;
        case 'D':
            if (StopBeforeRequest())
                break;
            SendDownloadRequest();
            ++linkState.requestCursor;
            return false;
        case 'C':
            if (StopBeforeRequest())
                break;
            SendListRequest(commandState.operationPath);
            ++linkState.requestCursor;
            return false;
        case 'U':
            if (StopBeforeRequest())
                break;
            SendDeleteRequest(commandState.operationPath);
            ++linkState.requestCursor;
            return false;
        case 'Y':
            ProcessReceivedFile(pictureState.pictureData.get(), Z::bufferFileName,
                                pictureState.bufferSize);
            ++linkState.requestCursor;
            break;
        case 'f':
        case 'x':
            if (!AwaitAcknowledge(text))
                return false;
            ++linkState.requestCursor;
            break;
        case 'c':
            // False also after an entry was taken and the next one asked for, so the cursor rests
            // on 'c' for the whole listing and moves on only at its end, an error, a stop or a
            // refusal.
            if (!HandleListAnswer(text))
                return false;
            ++linkState.requestCursor;
            break;
        case 'u':
            if (!HandleDeleteAnswer(text))
                return false;
            ++linkState.requestCursor;
            break;
        case 'p':
        case 'd': {
            // Both handlers answer with a result code, because busy, cancelled and aborted each
            // need a different move of the cursor.
            const int result = *linkState.requestCursor == 'p' ? HandlePhotoAnswer(text)
                                                               : HandleDownloadAnswer(text, n);
            if (result == ANSWER_DONE) {
                ++linkState.requestCursor;
                break;
            }
            if (result == ANSWER_CANCELLED) {
                StopAtClosingFrame();
                break;
            }
            // An aborted exchange skips its remaining steps, the closing frame included.
            if (result == ANSWER_ABORT) {
                *linkState.requestCursor = STEP_END;
                return true;
            }
            // A taken packet has already sent the next request, which emptied
            // the ring; emptying it again could drop the start of the answer.
            if (result == ANSWER_BUSY)
                DropAnswer();
            // The cursor stays, and unless the camera was busy the collected bytes stay too, so
            // the same step reads them again together with what comes next.
            return false;
        }
        default:
            return true;
        }
    }
}

bool TrybPolecen::StopBeforeRequest()
{
    if (!commandState.cancelRequested)
        return false;
    StopAtClosingFrame();
    return true;
}

void TrybPolecen::SendBracketFrame()
{
    commandState.frameExtraMs = 0;
    commandState.retriesLeft = 0;
    // The opening step 'F' and the closing step 'X' send the same frame: letter F without a
    // payload.
    SendFrame('F', "", 0, 0);
}

void TrybPolecen::SendPhotoRequest()
{
    // Only the mode digit is sent; the zero ends the string and is not counted in the length 1.
    const char payload[2] = {commandState.photoModeDigit, 0};
    commandState.frameExtraMs = PHOTO_EXTRA_MS;
    commandState.retriesLeft = PHOTO_DOWNLOAD_RETRIES;
    SendFrame('P', payload, 1, PHOTO_EXTRA_MS);
}

void TrybPolecen::SendDownloadRequest()
{
    commandState.frameExtraMs = DOWNLOAD_EXTRA_MS;
    commandState.retriesLeft = PHOTO_DOWNLOAD_RETRIES;
    // Without a header to wait for, the frame names no file and the buffer's names stay untouched.
    if (!commandState.awaitingHeader) {
        SendFrame('D', "", 0, DOWNLOAD_EXTRA_MS);
        return;
    }
    // Built before the name is stripped below, since the camera must still receive the suffix.
    const std::string path = PathPayload(CardBytes(Z::bufferFolder + Z::bufferFileName) +
                                         RequestSuffix(commandState.rawImportChoice));
    SendFrame('D', path.c_str(), int32_t(path.size()), DOWNLOAD_EXTRA_MS);
    // The photo's " -MJ" is no part of the file's name; the rest of the card's
    // name is.
    const std::string requested = CardBytes(Z::bufferFileName);
    // "A.JPG -MJ" becomes "A.JPG" and sets photoMiniRequested; a plain "A.JPG" stays as it is and
    // clears it.
    const std::string name = WithoutRequestSuffix(requested);
    commandState.photoMiniRequested = name != requested;
    Z::bufferFileName = CardText(name);
}

void TrybPolecen::SendListRequest(const wxString& folderPath)
{
    // HandleListAnswer files each entry under this path, so it must be set before the first answer
    // comes.
    commandState.operationPath = folderPath;
    // A repeated listing starts from an empty folder.
    const std::string folder = CardBytes(folderPath);
    if (cardListing.Folder(folder)) {
        cardListing.ClearFolder(folder);
        View().CardFolderCleared(folder);
    }
    const std::string path = PathPayload(folder);
    commandState.frameExtraMs = 0;
    commandState.retriesLeft = 0;
    SendFrame('C', path.c_str(), int32_t(path.size()), 0);
}

void TrybPolecen::SendDeleteRequest(const wxString& cardPath)
{
    const std::string path = PathPayload(CardBytes(cardPath));
    commandState.frameExtraMs = 0;
    commandState.retriesLeft = 0;
    SendFrame('U', path.c_str(), int32_t(path.size()), 0);
}

// False covers both an unfinished line, which is kept, and a refused one, which is dropped; in
// either case the step goes on waiting.
bool TrybPolecen::AwaitAcknowledge(const char* text)
{
    if (!HasCr(text))
        return false;
    const bool ok = CheckAcknowledge(text);
    DropAnswer();
    return ok;
}

bool TrybPolecen::AwaitServiceOk(const char* text, bool left)
{
    if (!HasCr(text))
        return false;
    // Anything else (an "ERROR" line, noise) is dropped; the deadline decides.
    const bool ok = std::strstr(text, "OK") != nullptr;
    DropAnswer();
    // An "OK" to the escape leaves the interpreter open; only the one that answers "ATO" closes
    // it.
    if (ok && left)
        linkState.interpreterOpen = false;
    return ok;
}

// Busy and error answers are looked for first, as they can come in place of the path. An accepted
// answer has 'P' as its fourth character, followed by the path of the new photo, which becomes the
// name and folder that the download step asks for.
int TrybPolecen::HandlePhotoAnswer(const char* text)
{
    const int busy = HandleBusyAnswer(text);
    if (busy != ANSWER_OTHER)
        return busy;
    const int error = AbortOnErrorAnswer(text);
    if (error != ANSWER_OTHER)
        return error;
    if (!HasCr(text) || !CheckAcknowledge(text))
        return ANSWER_WAIT;
    const std::string answer(text);
    if (answer.size() < 4 || answer[3] != 'P')
        return ANSWER_NOT_ACCEPTED;

    std::string path = answer.substr(answer.find('P') + 1);
    const size_t last = path.find_last_not_of(" \t\r\n\v\f");
    // The carriage return counts as trailing blank and goes too; a path of nothing but blanks
    // becomes empty.
    path.resize(last == std::string::npos ? 0 : last + 1);
    std::string folder, name;
    // A path that splits is fetched with the " -MJ" suffix and no RAW form. One that does not is
    // kept whole as the name with an empty folder, so joining the two in SendDownloadRequest gives
    // it back unchanged.
    if (SplitPhotoPath(path, folder, name)) {
        Z::bufferFolder = CardText(folder);
        Z::bufferFileName = CardText(name) + " -MJ";
        commandState.rawImportChoice = -1;
    } else {
        Z::bufferFolder = wxEmptyString;
        Z::bufferFileName = CardText(path);
    }
    return ANSWER_DONE;
}

bool TrybPolecen::HandleDeleteAnswer(const char* text)
{
    if (!HasCr(text))
        return false;
    const bool ok = CheckAcknowledge(text);
    DropAnswer();
    // A refused delete keeps the entry in the listing and the step waiting.
    if (!ok)
        return false;
    // The entry the delete was asked for, whatever is selected now.
    const std::string deleted = CardBytes(commandState.operationPath);
    cardListing.Remove(deleted);
    View().CardEntryRemoved(deleted);
    // A path ending in "/" means the contents of a folder were deleted, so the log says emptied.
    const bool folder = commandState.operationPath.EndsWith("/");
    ProceduryOgolne().LogMessage(wxString::Format(T(folder ? LOG_FOLDER_EMPTIED : LOG_FILE_DELETED),
                                                  ShownCardText(CardBytes(commandState.operationPath))));
    return true;
}
