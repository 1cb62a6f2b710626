// Busy, error and missing answers of the camera during card operations.
#include <string>
#include <vector>

#include "CardFixture.h"
#include "command/FrameCodec.h"

using Frames = std::vector<std::string>;

class FailureTest : public CardFrameTest {
protected:
    void SetUp() override
    {
        CardFrameTest::SetUp();
        Open();
        List("/");
        ClearSent();
    }
};

// A busy answer to the download request: the same request goes out again
// with the next sequence character, and the download completes.
TEST_F(FailureTest, BusyAnswerResendsRenumberedRequest)
{
    camera->BusyFor("D", 1, 300);
    Activate(Node("/NOTES.TXT"));
    ASSERT_TRUE(WaitDone());

    const Frames sent = SentToCamera();
    ASSERT_GE(sent.size(), 4u);
    std::string renumbered = sent[1];
    renumbered[1] = NextSequenceChar(sent[1][1]);
    EXPECT_EQ(sent[1].substr(2), "D9\rNOTES.TXT");
    EXPECT_EQ(sent[2], renumbered);
    EXPECT_EQ(Buffer(), CardFile("/NOTES.TXT"));
}

// Error answers: to a download the list ends at once; to a listing the
// closing frame still goes out. Either way the program is idle afterwards.
TEST_F(FailureTest, ErrorAnswersAreShownAndEndTheOperation)
{
    struct Case {
        const char* target;
        int code;
        const char* node;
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
        wxString text;
        wxTEST_DIALOG(Activate(Node(c.node)); ASSERT_TRUE(WaitDone()),
                      ExpectMessageBox(wxOK, &text));
        EXPECT_EQ(text, wxString::FromUTF8("Odebrany komunikat błędu:\n") + wxString::FromUTF8(c.shownAfterTitle))
            << text.utf8_string();
        Pump(200);
        EXPECT_EQ(SentFrames(), c.frames);
        EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
    }
}

// A silent listing goes to the question at its first deadline; Yes sends the
// same frame again and the listing completes.
TEST_F(FailureTest, SilentListingAsksAtOnceAndYesRetries)
{
    camera->IgnoreFor("C", 1);
    wxString text;
    wxTEST_DIALOG(Activate(Node("/EMPTY/")); ASSERT_TRUE(WaitDone(10000)),
                  ExpectMessageBox(wxYES, &text));
    EXPECT_EQ(text.utf8_string(), std::string("Urządzenie nie odpowiada, ponowić próbę połączenia?"));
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
    wxString text;
    wxTEST_DIALOG(Activate(Node("/NOTES.TXT"));
                  ASSERT_TRUE(WaitFor([&] { return !text.empty(); }, 20000)),
                  ExpectMessageBox(wxNO, &text));
    Pump(1500);
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_D9\rNOTES.TXT", "$_D9\rNOTES.TXT",
                                    "$_D9\rNOTES.TXT", "$_D9\rNOTES.TXT"}));
    EXPECT_EQ(linkState.connectionState, STATE_IDLE);
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_NONE);
    EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
    EXPECT_EQ(serialState.rxWrite, 0);
}
