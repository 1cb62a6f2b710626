// The answers to download requests: the header that announces the file, then
// one data packet per request until the announced size has arrived.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "command/CardImport.h"
#include "command/CardText.h"
#include "command/CommandState.h"
#include "command/TransferProgress.h"
#include "command/TrybPolecen.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "pictures/FileTypes.h"
#include "pictures/PictureState.h"

using Z = ZmienneStatyczne;

namespace {

constexpr int PACKET_LEAD_BYTES = 4;  // "$A", sequence, letter before a packet's data
// A packet and its lead bytes must fit the receive ring to be seen whole.
constexpr int64_t MAX_PACKET_SIZE = RX_RING_SIZE - PACKET_LEAD_BYTES;
constexpr int64_t BUFFER_SPARE = 1000;  // the buffer is allocated with this much to spare

// The file size of a header is taken only if the buffer for it can be sized
// in the int32 the rest of the program counts in. An empty file is a file:
// its download is complete once the header has come.
bool AcceptableSize(int64_t size)
{
    return size >= 0 && size <= std::numeric_limits<int32_t>::max() - BUFFER_SPARE;
}

// Bytes left in pictureData after writePosition; 0 when writePosition does not
// point into the current buffer (it was replaced during the download).
size_t BufferRoomLeft()
{
    if (!pictureState.pictureData || !commandState.writePosition)
        return 0;
    const uintptr_t start = reinterpret_cast<uintptr_t>(pictureState.pictureData.get());
    const uintptr_t at = reinterpret_cast<uintptr_t>(commandState.writePosition);
    if (at < start || at > start + pictureState.pictureCapacity)
        return 0;
    return pictureState.pictureCapacity - (at - start);
}

// The form the running download asked the camera for when it fetches the
// RAW file `requested`: its RAW import choice. None for any other file (the
// box may not have caught up with a row chosen just before) and when the
// request carried no suffix.
int8_t RawFormRequested(const wxString& requested)
{
    const int choice = commandState.rawImportChoice;
    if (choice < 0 || choice >= RAW_IMPORT_CHOICES || FormatIndexOfName(requested) != FORMAT_RAW)
        return RAW_IMPORT_NONE;
    return int8_t(choice);
}

}  // namespace

int TrybPolecen::HandleDownloadAnswer(const char* text, int n)
{
    if (!commandState.awaitingHeader) {
        const int32_t need =
            commandState.packetsLeft > 0 ? commandState.packetSize : commandState.lastPacketSize;
        if (need > n - PACKET_LEAD_BYTES)
            return ANSWER_WAIT;
        const size_t copied = std::min(size_t(std::max(need, 0)), BufferRoomLeft());
        if (copied > 0) {
            std::memcpy(commandState.writePosition, text + PACKET_LEAD_BYTES, copied);
            commandState.writePosition += copied;
        }
        if (commandState.packetsLeft > 0)
            --commandState.packetsLeft;
        else
            commandState.lastPacketSize = 0;
        const int64_t remaining = int64_t(commandState.packetsLeft) * commandState.packetSize +
                                  commandState.lastPacketSize;
        int result = ANSWER_PART_TAKEN;
        if (remaining == 0)
            result = ANSWER_DONE;
        else if (commandState.cancelRequested)
            result = ANSWER_CANCELLED;  // at the packet boundary: nothing more is asked for
        else
            SendDownloadRequest();
        // Shown after the next request has left: redrawing the sizes and the
        // progress takes milliseconds, which would otherwise idle the line
        // between every two packets.
        if (!ImportRunning())  // the size fields describe the picture buffer, which the import sets aside
            ProceduryOgolne().ShowFileSizes(int(pictureState.bufferSize - remaining), int(remaining));
        ShowTransferProgress(pictureState.bufferSize - remaining, pictureState.bufferSize);
        return result;
    }

    // Unlike the photo answer, an error answer behind a busy one still ends
    // the download.
    const int busy = HandleBusyAnswer(text);
    if (busy == ANSWER_INCOMPLETE)
        return busy;
    const int error = AbortOnErrorAnswer(text);
    if (error != ANSWER_OTHER)
        return error;
    if (busy == ANSWER_BUSY)
        return busy;
    if (!std::strchr(text, '\r'))
        return ANSWER_WAIT;

    bool ok = CheckAcknowledge(text);
    // Before the type's renaming.
    const int8_t rawForm = commandState.photoMiniRequested ? int8_t(PHOTO_MINI_JPG)
                                                           : RawFormRequested(Z::bufferFileName);
    if (std::strlen(text) < 4 || text[3] != 'D')
        return ANSWER_NOT_ACCEPTED;
    const HeaderFields header = ParseHeaderFields(text);
    if (!header.hasSize)
        return ANSWER_NOT_ACCEPTED;
    if (!AcceptableSize(header.size))
        ok = false;
    if (!header.hasPacket || header.packet <= 0 || header.packet > MAX_PACKET_SIZE)
        return ANSWER_NOT_ACCEPTED;
    if (header.hasExt) {
        bool renamed = false;
        const std::string name = RenameToExtension(CardBytes(Z::bufferFileName), header.ext, renamed);
        if (!renamed)
            return ANSWER_NOT_ACCEPTED;
        Z::bufferFileName = CardText(name);
    }
    if (!ok)
        return ANSWER_NOT_ACCEPTED;
    if (!AllocatePictureBuffer(size_t(header.size + BUFFER_SPARE)))
        return ANSWER_NOT_ACCEPTED;

    pictureState.bufferSize = int32_t(header.size);
    pictureState.bufferRawForm = rawForm;
    commandState.packetSize = int32_t(header.packet);
    commandState.packetsLeft = pictureState.bufferSize / commandState.packetSize;
    commandState.lastPacketSize = pictureState.bufferSize % commandState.packetSize;
    commandState.writePosition = pictureState.pictureData.get();
    commandState.awaitingHeader = 0;
    BeginTransferProgress(pictureState.bufferSize);
    if (pictureState.bufferSize == 0)
        return ANSWER_DONE;  // nothing to ask for: the list goes on at its closing frame
    if (commandState.cancelRequested)
        return ANSWER_CANCELLED;
    SendDownloadRequest();
    return ANSWER_PART_TAKEN;
}
