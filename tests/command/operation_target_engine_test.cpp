// A card operation always ends, on what it was started for: an empty file is
// a complete download of nothing, a file that is no picture is kept as it
// came, and a stop ends a download the camera no longer answers.
#include <string>
#include <vector>

#include "CardEngine.h"
#include "command/TransferCancel.h"
#include "command/TransferNote.h"

// A file of 0 bytes was asked for again every 3.5 s without end: it is a
// complete download of nothing, closed as any other.
TEST_F(CardEngineTest, EmptyFileIsACompleteDownloadOfNothing)
{
    ASSERT_NO_FATAL_FAILURE(MakeCard());
    WriteCardFile("/EMPTY.JPG", "");
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(List("/"));
    ClearSent();
    Fetch("/EMPTY.JPG");
    ASSERT_TRUE(Done()) << Calls();
    RunFor(5000);
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_D9\rEMPTY.JPG", "$_F0\r"}));
    EXPECT_EQ(pictureState.bufferSize, 0);
    ASSERT_EQ(view.ended.size(), 1u);
    EXPECT_EQ(view.ended[0].outcome, TransferOutcome::Done);
    EXPECT_EQ(view.Count("FileArrived"), 1);
    EXPECT_TRUE(view.asked.empty()) << Calls();
}

// A card file named as a picture that is none arrives whole and stays in the
// buffer, to be saved.
TEST_F(CardEngineTest, APictureThatCannotBeShownIsKept)
{
    const std::string bytes = "plain text, no JPEG";
    ASSERT_NO_FATAL_FAILURE(MakeCard());
    WriteCardFile("/NOTE.JPG", bytes);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(List("/"));
    Fetch("/NOTE.JPG");
    ASSERT_TRUE(Done()) << Calls();
    EXPECT_EQ(Buffer(), bytes);
    EXPECT_TRUE(pictureState.unsaved);
    EXPECT_EQ(view.Count("FileArrived"), 1);
}

// A stop while the camera is silent ended nothing: the request went out
// again and again and the retry question came. Now the stop takes effect at
// the answer's deadline, and a closing frame the camera leaves unanswered
// ends the list without the question.
TEST_F(CardEngineTest, StopEndsADownloadTheCameraNoLongerAnswers)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithDcimListed());
    for (const bool closingAnswered : {true, false}) {
        SCOPED_TRACE(closingAnswered ? "closing frame answered" : "closing frame unanswered");
        camera->ClearFaults();
        if (!closingAnswered) {
            camera->PassFor("F", 1);
            camera->IgnoreFor("F", -1);
        }
        camera->IgnoreFor("D", -1);
        ClearSent();
        const size_t ended = view.ended.size();
        Fetch("/DCIM/IMG00001.JPG");
        ASSERT_TRUE(Until([&] { return SentToCamera().size() >= 2; })) << Calls();
        RequestCardOperationStop();
        ASSERT_TRUE(Done()) << Calls();
        RunFor(300);
        EXPECT_TRUE(view.asked.empty()) << Calls();
        EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_D17\rDCIM/IMG00001.JPG", "$_F0\r"}));
        EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
        ASSERT_EQ(view.ended.size(), ended + 1);
        EXPECT_EQ(view.ended.back().outcome, TransferOutcome::Stopped);
        EXPECT_TRUE(InterruptedTransferText(view.ended.back().received, view.ended.back().total,
                                            view.ended.back().totalKnown)
                        .StartsWith(wxString::FromUTF8("Pobieranie pliku zostało przerwane")));
    }
}
