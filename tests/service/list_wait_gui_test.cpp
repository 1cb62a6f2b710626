// An operation asked for while a request list runs waits for that list to
// end. Started at once, its "+++" emptied the receive ring while the answer
// to the clock read (every three seconds on the settings page) was still
// arriving: at 1200 bit/s the next answer line was lost and a false "no
// answer" question followed.
#include <algorithm>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "link/SharedState.h"
#include "app/MainWindowParts.h"
#include "support/SimFixture.h"

namespace {

using Requests = std::vector<std::string>;

const Requests CLOCK_READ = {"+++", "ATS230>\r", "ATS231>\r", "ATO\r"};

}  // namespace

class ListWaitTest : public SimFrameTest {
protected:
    // Every byte at the line rate of 1200 bit/s: an answer line takes tens of
    // milliseconds, so a press right after a request falls into its answer.
    ListWaitTest()
    {
        simOptions.speedIndex = 0;
        simOptions.paceBytes = true;
    }

    void SetUp() override
    {
        SimFrameTest::SetUp();
        ASSERT_TRUE(Search(30000));
        ClearSent();
        // The next clock read has asked for the time; its answer is on the way.
        ASSERT_TRUE(WaitFor([this] { return SentToCamera().size() >= 2; }, 8000));
        ASSERT_EQ(SentToCamera()[1], "ATS230>\r");
    }

    // The first `count` requests since the clock read began.
    Requests First(size_t count) const
    {
        const Requests sent = SentToCamera();
        return Requests(sent.begin(), sent.begin() + std::min(count, sent.size()));
    }
};

// Pressed twice during the clock read: the alias is written once, after the
// clock read has ended, and the only box is the report of the change.
TEST_F(ListWaitTest, AliasPressedDuringTheClockReadWaitsForItToEnd)
{
    wxString box;
    bool done = false;
    wxTEST_DIALOG(
        (mainWindow.aliasCtrl->ChangeValue("NOWY"),
         Click(FindButton("Akceptacja nowego ustawienia", 0)),
         Click(FindButton("Akceptacja nowego ustawienia", 0)),
         done = WaitFor([this] { return SentToCamera().size() >= 7 && RequestListIdle() &&
                                        linkState.followUpAction == FOLLOW_UP_CLOCK; },
                        15000)),
        ExpectMessageBox(wxOK, &box));
    ASSERT_TRUE(done);
    EXPECT_EQ(box, wxString::FromUTF8("Zmieniono alias urządzenia"));
    Requests expected = CLOCK_READ;
    expected.insert(expected.end(), {"+++", "AT$C=NOWY\r", "ATO\r"});
    EXPECT_EQ(First(7), expected);
    Pump(500);
    const Requests sent = SentToCamera();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "AT$C=NOWY\r"), 1);
}

// Choosing the photo page during the clock read reads the photo settings
// once the clock read has ended.
TEST_F(ListWaitTest, PhotoPageChosenDuringTheClockReadReadsItAfterwards)
{
    Click(FindButton("FOTO"));
    ASSERT_TRUE(WaitFor(
        [] {
            return RequestListIdle() && linkState.connectionState == STATE_IDLE &&
                   mainWindow.photoModeChoice->GetCount() > 0;
        },
        30000));
    Requests expected = CLOCK_READ;
    expected.push_back("+++");
    EXPECT_EQ(First(5), expected);
}
