// The restore of the standard settings as the window shows it: its question,
// the pages locked with the running note while the camera works, and the
// pages given back (the operations of the service page: settings_engine_test.cpp).
#include <algorithm>

#include <wx/stattext.h>

#include "link/SharedState.h"
#include "app/MainWindowParts.h"
#include "support/SimFixture.h"

namespace {

class RestoreTest : public SimFrameTest {
protected:
    RestoreTest()
    {
        simOptions.restoreSteps = 3;
        simOptions.restoreStepMs = 150;
    }

    void SetUp() override
    {
        SimFrameTest::SetUp();
        ASSERT_TRUE(Search());
        ClearSent();
    }
};

}  // namespace

TEST_F(RestoreTest, LocksThePagesWhileItRunsAndGivesThemBack)
{
    const wxString infoText = mainWindow.restoreInfoLabel->GetLabel();

    // No: nothing is sent, nothing is locked.
    ASSERT_TRUE(WaitIdle(5000));
    wxTEST_DIALOG(Click(FindButton("USTAWIENIA STANDARDOWE")), ExpectMessageBox(wxNO, nullptr));
    Pump(200);
    const std::vector<std::string> sent = SentToCamera();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ATD=\r"), 0);
    EXPECT_TRUE(mainWindow.servicePage->IsEnabled());
    EXPECT_TRUE(mainWindow.photoPage->IsEnabled());

    ASSERT_TRUE(WaitIdle(5000));
    ClearSent();
    wxString question;
    wxTEST_DIALOG(Click(FindButton("USTAWIENIA STANDARDOWE")), ExpectMessageBox(wxYES, &question));
    EXPECT_TRUE(question.StartsWith(wxString::FromUTF8("Czy przywrócić standardowe ustawienia urządzenia?")));
    EXPECT_EQ(mainWindow.restoreInfoLabel->GetLabel(), "PRZYWRACANIE\nW\nTOKU");
    EXPECT_FALSE(mainWindow.servicePage->IsEnabled());
    EXPECT_FALSE(mainWindow.photoPage->IsEnabled());

    wxString box;
    bool done = false;
    wxTEST_DIALOG(
        done = WaitFor(
            [] { return RequestListIdle() && linkState.followUpAction == FOLLOW_UP_CLOCK; }, 8000),
        ExpectMessageBox(wxOK, &box));
    ASSERT_TRUE(done);
    EXPECT_TRUE(box.StartsWith(wxString::FromUTF8("Standardowe ustawienia urządzenia zostały przywrócone.")));
    EXPECT_EQ(SentToCamera(), (std::vector<std::string>{"+++", "ATD=\r", "ATO\r"}));
    EXPECT_EQ(mainWindow.restoreInfoLabel->GetLabel(), infoText);
    EXPECT_TRUE(mainWindow.servicePage->IsEnabled());
    EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
}
