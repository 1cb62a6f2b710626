// A camera that stays silent: the question "Urządzenie nie odpowiada..."
// and what each answer does to the running list.
#include <wx/textctrl.h>

#include "link/SharedState.h"
#include "app/MainWindowParts.h"
#include "service/ServiceState.h"
#include "support/SimFixture.h"

namespace {

using Requests = std::vector<std::string>;

const char* const NO_RESPONSE = "Urządzenie nie odpowiada, ponowić próbę połączenia?";

class NoAnswerTest : public SimFrameTest {
protected:
    void SetUp() override
    {
        SimFrameTest::SetUp();
        ASSERT_TRUE(Search());
        ClearSent();
        camera->IgnoreFor("AT$C=", 1);
        mainWindow.aliasCtrl->ChangeValue("Cam2");
        Click(FindButton("Akceptacja nowego ustawienia"));
        ASSERT_TRUE(WaitSent(2, 2000));
    }
};

}  // namespace

TEST_F(NoAnswerTest, AnswerNoAbandonsTheList)
{
    wxString question;
    bool idle = false;
    wxTEST_DIALOG(idle = WaitFor([] { return RequestListIdle(); }, 4000), ExpectMessageBox(wxNO, &question));
    ASSERT_TRUE(idle);
    EXPECT_EQ(question, wxString::FromUTF8(NO_RESPONSE));
    EXPECT_EQ(linkState.requestCursor, linkState.requestList);
    EXPECT_EQ(linkState.connectionState, STATE_IDLE);
    Pump(1500);  // no second question, nothing more sent
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT$C=Cam2\r"}));
}

TEST_F(NoAnswerTest, AnswerYesEscapesAgainAndResumesAfterTheSilentStep)
{
    wxString question, done;
    bool finished = false;
    wxTEST_DIALOG(
        finished = WaitFor(
            [] { return RequestListIdle() && linkState.followUpAction == FOLLOW_UP_CLOCK; }, 6000),
        ExpectMessageBox(wxYES, &question), ExpectMessageBox(wxOK, &done));
    ASSERT_TRUE(finished);
    EXPECT_EQ(question, wxString::FromUTF8(NO_RESPONSE));
    EXPECT_EQ(done, wxString::FromUTF8("Zmieniono alias urządzenia"));
    // The unanswered write is not asked again: after the escape's "OK" the
    // list goes on with "ATO".
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT$C=Cam2\r", "+++", "ATO\r"}));
    EXPECT_EQ(linkState.connectionState, STATE_IDLE);
}
