// A page shown by the keyboard, by a click on its tab or by the program runs
// the page's logic once: "Foto" reads the photo settings, "Ustawienia"
// starts the clock refresh.
#include <functional>
#include <string>
#include <vector>

#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "link/SharedState.h"
#include "app/MainWindowParts.h"
#include "support/SimFixture.h"

namespace {

using Requests = std::vector<std::string>;

// The photo page's read-out, framed by the way into and out of service mode.
const Requests PHOTO_PAGE_READ_OUT{"+++",      "AT/K\r",    "ATS400?\r", "ATS400>\r",
                                   "ATS401?\r", "ATS401>\r", "ATS402?\r", "ATS402>\r",
                                   "ATS404?\r", "ATS404>\r", "ATO\r"};

// Clicks the notebook's tab of `page` with the pointer, as a user does.
void ClickTab(int page)
{
    wxNotebook* book = mainWindow.notebookCtrl;
    const wxSize size = book->GetSize();
    for (int y = 2; y < 60 && y < size.y; y += 4)
        for (int x = 2; x < size.x; x += 4)
            if (book->HitTest(wxPoint(x, y)) == page) {
                wxUIActionSimulator sim;
                sim.MouseMove(book->ClientToScreen(wxPoint(x + 4, y + 4)));
                Pump(50);
                sim.MouseClick();
                return;
            }
    ADD_FAILURE() << "no tab for page " << page;
}

void PressCtrl(int key)
{
    mainWindow.notebookCtrl->SetFocus();
    Pump(50);
    wxUIActionSimulator().Char(key, wxMOD_CONTROL);
}

class PageChangeTest : public SimFrameTest {
protected:
    void SetUp() override
    {
        SimFrameTest::SetUp();
        ASSERT_TRUE(Search());
        ASSERT_TRUE(WaitFor([] { return !mainWindow.rtcTimeCtrl->IsEmpty(); }, 8000));
        ClearSent();
    }
};

}  // namespace

// Before, only a mouse click on the tab was noticed: Ctrl+PgDn showed an
// empty "Foto" page and Ctrl+PgUp left the clock standing.
TEST_F(PageChangeTest, EveryWayToAPageRunsItsLogicOnce)
{
    struct Way {
        const char* name;
        std::function<void(int)> show;
    };
    const Way ways[] = {
        {"keyboard", [](int page) { PressCtrl(page == 1 ? WXK_PAGEDOWN : WXK_PAGEUP); }},
        {"tab click", [](int page) { ClickTab(page); }},
        {"program", [](int page) { mainWindow.notebookCtrl->SetSelection(page); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ClearSent();
        way.show(1);
        ASSERT_TRUE(WaitFor([] { return mainWindow.notebookCtrl->GetSelection() == 1; }, 3000));
        ASSERT_TRUE(WaitFor([&] { return SentToCamera().size() >= PHOTO_PAGE_READ_OUT.size(); }, 5000));
        ASSERT_TRUE(WaitIdle(5000));
        Pump(300);  // a second run would start its read-out by now
        EXPECT_EQ(SentToCamera(), PHOTO_PAGE_READ_OUT);
        EXPECT_FALSE(engineTimers.followUpTimer->IsRunning());

        if (std::string(way.name) == "tab click") {
            // A click on the tab already shown reads the page anew, once.
            ClearSent();
            way.show(1);
            ASSERT_TRUE(WaitFor([&] { return SentToCamera().size() >= PHOTO_PAGE_READ_OUT.size(); }, 5000));
            ASSERT_TRUE(WaitIdle(5000));
            Pump(300);
            EXPECT_EQ(SentToCamera(), PHOTO_PAGE_READ_OUT);
        }

        way.show(0);
        ASSERT_TRUE(WaitFor([] { return mainWindow.notebookCtrl->GetSelection() == 0; }, 3000));
        // The clock read before the photo page is not shown as now's: the
        // fields stay empty until the new reading (they used to show the old
        // time for the first seconds).
        EXPECT_TRUE(mainWindow.rtcDateCtrl->IsEmpty() && mainWindow.rtcTimeCtrl->IsEmpty() &&
                    mainWindow.rtcWeekdayCtrl->IsEmpty())
            << mainWindow.rtcTimeCtrl->GetValue().utf8_string();
        EXPECT_TRUE(WaitFor([] { return engineTimers.followUpTimer->IsRunning(); }, 1000));
        EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_CLOCK);
        ASSERT_TRUE(WaitIdle(5000));
        EXPECT_TRUE(WaitFor([] { return !mainWindow.rtcTimeCtrl->IsEmpty(); }, 8000));
    }
}
