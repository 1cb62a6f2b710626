// The download header's acceptance and the packet copy, on the command state
// alone (no window: the timers and controls are absent).
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "command/CommandState.h"
#include "command/TrybPolecen.h"
#include "link/SharedState.h"
#include "pictures/PictureState.h"

using Z = ZmienneStatyczne;

namespace {

void ExpectHeader(const char* name, char sequence)
{
    commandState.awaitingHeader = 1;
    commandState.lastSequenceChar = sequence;
    Z::bufferFileName = wxString::FromUTF8(name);
}

int Answer(const std::string& bytes)
{
    return TrybPolecen().HandleDownloadAnswer(bytes.c_str(), int(bytes.size()));
}

}  // namespace

// Headers that cannot be taken leave the download waiting for the header and
// the picture buffer as it was.
TEST(DownloadHeader, UnacceptableHeadersKeepWaiting)
{
    struct Case {
        const char* text;
        const char* name;
        int result;
    };
    const Case cases[] = {
        {"$A3D s:2500 p:1000", "A.JPG", ANSWER_WAIT},              // no CR yet
        {"$A3D p:1000\r", "A.JPG", ANSWER_NOT_ACCEPTED},                   // no size
        {"$A3D s:2500\r", "A.JPG", ANSWER_NOT_ACCEPTED},                   // no packet size
        {"$A3D s:-5 p:1000\r", "A.JPG", ANSWER_NOT_ACCEPTED},
        {"$A3D s:2147483647 p:1000\r", "A.JPG", ANSWER_NOT_ACCEPTED},      // no room for the buffer's spare
        {"$A3D s:99999999999999 p:1000\r", "A.JPG", ANSWER_NOT_ACCEPTED},
        {"$A3D s:2500 p:0\r", "A.JPG", ANSWER_NOT_ACCEPTED},
        {"$A3D s:2500 p:-1\r", "A.JPG", ANSWER_NOT_ACCEPTED},
        {"$A3D s:2500 p:1021\r", "A.JPG", ANSWER_NOT_ACCEPTED},            // a packet the ring cannot hold
        {"$A2D s:2500 p:1000\r", "A.JPG", ANSWER_NOT_ACCEPTED},            // answers an older frame
        {"$A3D s:2500 p:1000 e:BMP\r", "NODOT", ANSWER_NOT_ACCEPTED},      // type named, name has no '.'
        {"$A3C s:2500 p:1000\r", "A.JPG", ANSWER_NOT_ACCEPTED},            // not a download answer
        {"$A3", "A.JPG", ANSWER_WAIT},
    };
    AllocatePictureBuffer(16);
    const uint8_t* before = pictureState.pictureData.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectHeader(c.name, '3');
        EXPECT_EQ(Answer(c.text), c.result);
        EXPECT_EQ(commandState.awaitingHeader, 1);
        EXPECT_EQ(pictureState.pictureData.get(), before);
        EXPECT_EQ(pictureState.pictureCapacity, 16u);
    }
}

// "$A3D s:2500 p:1000 e:JPG": two full packets and one of 500, the file
// renamed to the reported type; the packets land in order in the buffer.
TEST(DownloadHeader, AcceptedHeaderThenPacketsFillTheBuffer)
{
    ExpectHeader("IMG00003.RAW", '3');
    ASSERT_EQ(Answer("$A3D s:2500 p:1000 e:JPG\r"), ANSWER_PART_TAKEN);
    EXPECT_EQ(Z::bufferFileName.utf8_string(), "IMG00003.JPG");
    EXPECT_EQ(pictureState.bufferSize, 2500);
    EXPECT_EQ(commandState.packetsLeft, 2);
    EXPECT_EQ(commandState.lastPacketSize, 500);
    EXPECT_EQ(pictureState.pictureCapacity, 3500u);
    EXPECT_EQ(commandState.awaitingHeader, 0);

    std::string file;
    for (int i = 0; i < 2500; ++i)
        file += char(i * 7);
    const std::string lead = "$A4D";
    EXPECT_EQ(Answer(lead + file.substr(0, 999)), ANSWER_WAIT);  // one byte short: wait
    EXPECT_EQ(Answer(lead + file.substr(0, 1000)), ANSWER_PART_TAKEN);
    EXPECT_EQ(Answer(lead + file.substr(1000, 1000) + "extra"), ANSWER_PART_TAKEN);
    EXPECT_EQ(Answer(lead + file.substr(2000, 500)), ANSWER_DONE);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pictureState.pictureData.get()), 2500), file);
}

// An empty file is complete with its header: no packet is asked for (a
// header of size 0 used to be refused and asked for again without end).
TEST(DownloadHeader, EmptyFileIsCompleteWithItsHeader)
{
    ExpectHeader("EMPTY.JPG", '3');
    commandState.lastFrameLength = 0;
    EXPECT_EQ(Answer("$A3D s:0 p:1000 e:JPG\r"), ANSWER_DONE);
    EXPECT_EQ(commandState.awaitingHeader, 0);
    EXPECT_EQ(pictureState.bufferSize, 0);
    EXPECT_EQ(commandState.lastFrameLength, 0);  // nothing was sent
}

// A packet longer than the room left in the buffer is cut at its end.
TEST(DownloadPacket, CopyNeverPassesTheBufferEnd)
{
    ASSERT_TRUE(AllocatePictureBuffer(1010));
    commandState.awaitingHeader = 0;
    pictureState.bufferSize = 1010;
    commandState.packetSize = 10;
    commandState.packetsLeft = 1;
    commandState.lastPacketSize = 0;
    commandState.writePosition = pictureState.pictureData.get() + 1005;
    EXPECT_EQ(Answer("$A1D" + std::string(10, 'x')), ANSWER_DONE);
    EXPECT_EQ(commandState.writePosition, pictureState.pictureData.get() + 1010);
}

// Frames are numbered 1 to 7 and then 1 again.
TEST(FrameNumbering, EightFramesRunThroughSevenCharacters)
{
    commandState.sequenceChar = '1';
    std::string seen;
    for (int i = 0; i < 8; ++i) {
        TrybPolecen().SendFrame('F', "", 0, 0);
        seen += char(serialState.txBuffer[1]);
    }
    EXPECT_EQ(seen, "12345671");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(serialState.txBuffer)), "$1F0\r");
    EXPECT_EQ(commandState.lastFrameLength, 5);
}
