// A download the user stops ("Przerwij", Esc, Yes to the question before a
// page change or a photo) ends at the next packet boundary with the closing
// frame of a normal end, and the buffer gets back what it held before.
#include <string>
#include <vector>

#include "CardEngine.h"
#include "command/TransferCancel.h"
#include "command/TransferNote.h"

namespace {

constexpr int PACKET = 500;
const char* const FILE_PATH = "/DCIM/IMG00001.JPG";

class TransferControlTest : public CardEngineTest {
protected:
    // Every byte at the line rate: a packet of 500 bytes takes about 45 ms,
    // so that the stop comes while the file is on its way.
    TransferControlTest()
    {
        simOptions.packetSize = PACKET;
        simOptions.paceBytes = true;
    }

    void SetUp() override
    {
        CardEngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenWithDcimListed());
        file_ = CardFile(FILE_PATH);
        ASSERT_GT(file_.size(), size_t(6 * PACKET));
    }

    static std::string DownloadFrame()
    {
        const std::string path = std::string(FILE_PATH).substr(1);
        return "$_D" + std::to_string(path.size()) + "\r" + path;
    }

    // The download's frames when it stopped after `packets` packets: the
    // opening frame, the header request, one request per packet received and
    // the closing frame, nothing after it.
    static Frames StoppedAfter(int64_t packets)
    {
        Frames f{"$_F0\r", DownloadFrame()};
        f.insert(f.end(), size_t(packets), "$_D0\r");
        f.push_back("$_F0\r");
        return f;
    }

    int PacketRequests() const
    {
        int n = 0;
        for (const std::string& f : SentFrames())
            n += f == "$_D0\r";
        return n;
    }

    std::string file_;
};

}  // namespace

// Stopped after two packets have come, with a file fetched before it in the
// buffer, or the same file: the buffer is as before, the view is told how
// much had come.
TEST_F(TransferControlTest, StopEndsAtTheNextPacketWithTheClosingFrame)
{
    struct Case {
        const char* before;
        const char* name;
    };
    for (const Case c : {Case{"/NOTES.TXT", "NOTES.TXT"}, Case{FILE_PATH, "IMG00001.JPG"}}) {
        SCOPED_TRACE(c.before);
        Fetch(c.before);
        ASSERT_TRUE(Done()) << Calls();
        const std::string before = CardFile(c.before);
        ASSERT_EQ(Buffer(), before);

        ClearSent();
        const size_t ended = view.ended.size();
        Fetch(FILE_PATH);
        // Two packets have come when the third is asked for.
        ASSERT_TRUE(Until([&] { return PacketRequests() >= 3; })) << Calls();
        RequestCardOperationStop();
        ASSERT_TRUE(Done()) << Calls();
        RunFor(500);  // nothing more goes out

        ASSERT_EQ(view.ended.size(), ended + 1);
        const TransferEnd& end = view.ended.back();
        EXPECT_EQ(end.outcome, TransferOutcome::Stopped);
        EXPECT_EQ(end.received % PACKET, 0);
        EXPECT_GE(end.received, 2 * PACKET);
        EXPECT_LT(end.received, int64_t(file_.size()));
        EXPECT_EQ(SentFrames(), StoppedAfter(end.received / PACKET));
        EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
        EXPECT_TRUE(Buffer() == before) << Buffer().size() << " bytes instead of " << before.size();
        EXPECT_EQ(ZmienneStatyczne::bufferFileName, c.name);
        EXPECT_EQ(InterruptedTransferText(end.received, end.total, end.totalKnown),
                  wxString::FromUTF8(("Pobieranie pliku zostało przerwane\nodebrano " + std::to_string(end.received) +
                                      " z " + std::to_string(file_.size()) + " bajtów")
                                         .c_str()));
    }
}
