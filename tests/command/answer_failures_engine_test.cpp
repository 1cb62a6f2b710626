// Busy, error and missing answers of the camera during card operations.
#include <string>
#include <vector>

#include "CardEngine.h"
#include "command/FrameCodec.h"

namespace {

class FailureTest : public CardEngineTest {
protected:
    void SetUp() override
    {
        CardEngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(List("/"));
        ClearSent();
    }
};

}  // namespace

// A busy answer to the download request: the same request goes out again
// with the next sequence character, and the download completes.
TEST_F(FailureTest, BusyAnswerResendsRenumberedRequest)
{
    camera->BusyFor("D", 1, 300);
    Fetch("/NOTES.TXT");
    ASSERT_TRUE(Done()) << Calls();

    const Frames sent = SentToCamera();
    ASSERT_GE(sent.size(), 4u);
    std::string renumbered = sent[1];
    renumbered[1] = NextSequenceChar(sent[1][1]);
    EXPECT_EQ(sent[1].substr(2), "D9\rNOTES.TXT");
    EXPECT_EQ(sent[2], renumbered);
    EXPECT_EQ(Buffer(), CardFile("/NOTES.TXT"));
    EXPECT_TRUE(view.asked.empty()) << Calls();
}

// Error answers: to a download the list ends at once; to a listing the
// closing frame still goes out. Either way the program is idle afterwards,
// with the camera's code told in words.
TEST_F(FailureTest, ErrorAnswersAreShownAndEndTheOperation)
{
    struct Case {
        const char* target;
        int code;
        const char* path;
        const char* shownAfterTitle;
        Frames frames;
    };
    const Case cases[] = {
        {"D", 10, "/NOTES.TXT", "  (10)  \nplik do odczytu w podanej lokalizacji nie istnieje", {"$_F0\r", "$_D9\rNOTES.TXT"}},
        {"C", 10, "/EMPTY/", "\n  (10)  \nplik do odczytu w podanej lokalizacji nie istnieje", {"$_F0\r", "$_C7\r/EMPTY/", "$_F0\r"}},
        {"C", 2, "/EMPTY/", "\nUrządzenie nie potrafi obsłużyć tego polecenia.",
         {"$_F0\r", "$_C7\r/EMPTY/", "$_F0\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.code));
        camera->ErrorFor(c.target, c.code, 1);
        ClearSent();
        const size_t asked = view.asked.size();
        if (c.target[0] == 'D')
            Fetch(c.path);
        else
            TrybPolecen().ListCardFolder(c.path);
        ASSERT_TRUE(Until([&] { return view.asked.size() > asked && Idle(); })) << Calls();
        RunFor(200);
        EXPECT_EQ(view.CodesAsked(asked), std::vector<unsigned>{MSG_DEVICE_ERROR});
        EXPECT_EQ(LastAsked(), wxString::FromUTF8("Odebrany komunikat błędu:\n") + wxString::FromUTF8(c.shownAfterTitle));
        EXPECT_EQ(SentFrames(), c.frames);
        EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
    }
}

// A silent listing goes to the question at its first deadline; Yes sends the
// same frame again and the listing completes.
TEST_F(FailureTest, SilentListingAsksAtOnceAndYesRetries)
{
    camera->IgnoreFor("C", 1);
    view.answers[MSG_NO_RESPONSE_RETRY] = ANSWER_YES;
    TrybPolecen().ListCardFolder("/EMPTY/");
    ASSERT_TRUE(Until([&] { return view.Count("CardListingEnded /EMPTY/ 1") == 1 && Idle(); })) << Calls();
    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_NO_RESPONSE_RETRY});
    EXPECT_EQ(LastAsked(), wxString::FromUTF8("Urządzenie nie odpowiada, ponowić próbę połączenia?"));
    const Frames sent = SentToCamera();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1], sent[2]);
    EXPECT_EQ(sent[1].substr(2), "C7\r/EMPTY/");
}

// A silent download request is sent four times before the question; No
// leaves the program idle with no timer running for the exchange.
TEST_F(FailureTest, SilentDownloadIsSentFourTimesThenNoGivesUp)
{
    camera->IgnoreFor("D", -1);
    Fetch("/NOTES.TXT");
    ASSERT_TRUE(Until([&] { return !view.asked.empty(); })) << Calls();
    RunFor(1500);
    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_NO_RESPONSE_RETRY});
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_D9\rNOTES.TXT", "$_D9\rNOTES.TXT",
                                    "$_D9\rNOTES.TXT", "$_D9\rNOTES.TXT"}));
    EXPECT_EQ(linkState.connectionState, STATE_IDLE);
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_NONE);
    EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
    EXPECT_EQ(serialState.rxWrite, 0);
}
