/*
 * Carries out a stop in two stages: the request only sets cancelRequested, and the step machine
 * later calls StopAtClosingFrame, which moves the cursor. The picture buffer survives through a
 * copy in commandState.bufferBefore, which has to be taken before the transfer overwrites the
 * buffer and is used up when it is restored.
 */
#include "command/TransferCancel.h"

#include <cstring>

#include "command/CardImport.h"
#include "command/CommandState.h"
#include "command/TransferNote.h"
#include "command/TransferProgress.h"
#include "link/CameraView.h"
#include "link/SharedState.h"
#include "pictures/PictureState.h"

using Z = ZmienneStatyczne;

namespace {

void RestoreBufferBeforeTransfer()
{
    CommandState::BufferBefore& before = commandState.bufferBefore;
    // Without a copy the buffer and its names must stay; going on would empty them.
    if (!before.held)
        return;
    commandState.writePosition = nullptr;
    ReleasePictureBuffer();
    if (!before.bytes.empty() && AllocatePictureBuffer(before.bytes.size() + 1)) {
        std::memcpy(pictureState.pictureData.get(), before.bytes.data(), before.bytes.size());
        pictureState.bufferSize = int32_t(before.bytes.size());
        pictureState.bufferRawForm = before.rawForm;
    }
    Z::bufferFileName = before.fileName;
    Z::bufferFolder = before.folder;
    // An empty buffer is never marked unsaved, even if the copy was.
    pictureState.unsaved = before.unsaved && pictureState.bufferSize > 0;
    ForgetBufferBeforeTransfer();
}

}  // namespace

bool CardOperationRunning()
{
    return ImportRunning() || (linkState.connectionState == STATE_COMMAND && !RequestListIdle());
}

void RequestCardOperationStop()
{
    RequestImportStop();
    if (linkState.connectionState == STATE_COMMAND && !RequestListIdle())
        commandState.cancelRequested = true;
}

void KeepBufferBeforeTransfer()
{
    CommandState::BufferBefore& before = commandState.bufferBefore;
    before = CommandState::BufferBefore();
    if (pictureState.pictureData && pictureState.bufferSize > 0)
        before.bytes.assign(pictureState.pictureData.get(),
                            pictureState.pictureData.get() + pictureState.bufferSize);
    before.fileName = Z::bufferFileName;
    before.folder = Z::bufferFolder;
    before.rawForm = pictureState.bufferRawForm;
    before.unsaved = pictureState.unsaved;
    // Set even when no bytes were copied, so that "the buffer was empty" differs from "nothing was
    // kept".
    before.held = true;
}

void ForgetBufferBeforeTransfer() { commandState.bufferBefore = CommandState::BufferBefore(); }

void StopAtClosingFrame()
{
    // The stop stays requested until the list has ended: a closing frame
    // that goes unanswered then ends the list without the retry question.
    const bool transfer = TransferPending();
    if (transfer) {
        const bool sizeKnown = !commandState.awaitingHeader;
        // With 2 packets of 1000 and a last one of 500 to come, 2500 remain; of 10500 in total,
        // 8000 have arrived. All this is read before the restore, which replaces bufferSize.
        const int64_t remaining = int64_t(commandState.packetsLeft) * commandState.packetSize +
                                  commandState.lastPacketSize;
        const int64_t total = pictureState.bufferSize;
        RestoreBufferBeforeTransfer();
        if (!ImportRunning())  // the import drops the file; its summary tells the stop
            View().TransferEnded(TransferOutcome::Stopped, sizeKnown ? total - remaining : 0, total, sizeKnown);
    }
    ClearTransferProgress();
    uint8_t* const end = linkState.requestList + REQUEST_LIST_SIZE;
    uint8_t* step = linkState.requestCursor;
    // STEP_END ends the search too; the cursor then rests on it and the list simply ends.
    while (step < end && *step != STEP_END && *step != 'X')
        ++step;
    if (step >= end) {  // a list without a closing frame: it ends here
        linkState.requestCursor = linkState.requestList;
        *linkState.requestCursor = STEP_END;
        return;
    }
    linkState.requestCursor = step;
    // The closing exchange "Xx" is the end: no file is shown ('Y').
    if (transfer)
        for (uint8_t* rest = step; rest < end && *rest != STEP_END; ++rest)
            if (*rest == 'Y') {
                *rest = STEP_END;
                break;
            }
}
