/*
 * Tells how a file transfer that brought no file ended. TransferPending looks for a 'Y' still
 * ahead in the step list, while ShowTransferInterrupted works out the byte counts from the
 * download state, empties the buffer and informs the view unless an import is running.
 */
#include "command/TransferNote.h"

#include <algorithm>

#include "command/CardImport.h"
#include "command/CommandState.h"
#include "link/CameraView.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/PictureState.h"

wxString InterruptedTransferText(int64_t received, int64_t total, bool totalKnown)
{
    wxString text = T("Pobieranie pliku zostało przerwane") + "\n";
    if (totalKnown)
        text << wxString::Format(TN("odebrano %lld z %lld bajtów", "odebrano %lld z %lld bajtów",
                                    static_cast<unsigned long long>(std::max<int64_t>(total, 0))),
                                 static_cast<long long>(received), static_cast<long long>(total));
    else
        text << T("odebrano 0 bajtów");
    return text;
}

bool TransferPending()
{
    // The cursor may point into the service mode's recovery list instead.
    const uintptr_t start = reinterpret_cast<uintptr_t>(linkState.requestList);
    // Compared as integers, because C++ gives no dependable order to pointers into different
    // arrays.
    const uintptr_t at = reinterpret_cast<uintptr_t>(linkState.requestCursor);
    if (at < start || at >= start + REQUEST_LIST_SIZE)
        return false;
    const uint8_t* const end = linkState.requestList + REQUEST_LIST_SIZE;
    for (const uint8_t* step = linkState.requestCursor; step < end && *step != STEP_END; ++step)
        if (*step == 'Y')
            return true;
    return false;
}

void ShowTransferInterrupted()
{
    const bool sizeKnown = !commandState.awaitingHeader;
    const int64_t remaining =
        int64_t(commandState.packetsLeft) * commandState.packetSize + commandState.lastPacketSize;
    // Read before the release below, since the view is still to be told the announced size. With
    // 8000 of 10500 bytes in, remaining is 2500 and the view hears 8000.
    const int64_t total = pictureState.bufferSize;
    ReleasePictureBuffer();
    commandState.writePosition = nullptr;
    if (ImportRunning())
        return;  // the import's summary tells it
    View().TransferEnded(TransferOutcome::Interrupted, sizeKnown ? total - remaining : 0, total, sizeKnown);
}
