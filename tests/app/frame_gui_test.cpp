// The main window's start-up state and its shutdown order.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/FotoTevo3Frame.h"
#include "link/SharedState.h"
#include "support/GuiTest.h"
#include "support/WindowTest.h"

namespace {

std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FrameTest : public WindowTest {
protected:
    void SetUp() override
    {
        frame = new FotoTevo3Frame(nullptr);
        frame->Show();
        Pump(50);
    }
    void TearDown() override
    {
        if (frame && !frameClosed)
            frame->Close(true);
        Pump(100);
    }
    void StartAllTimers()
    {
        searchTimer->Start(100000, wxTIMER_ONE_SHOT);
        replyTimer->Start(100000, wxTIMER_ONE_SHOT);
        pollTimer->Start(100000);
        followUpTimer->Start(100000);
    }
    bool AnyTimerRunning() const
    {
        return searchTimer->IsRunning() || replyTimer->IsRunning() || pollTimer->IsRunning() ||
               followUpTimer->IsRunning();
    }

    ScopedWorkDir dir;  // holds no Ikony folder and no settings file
    FotoTevo3Frame* frame = nullptr;
    bool frameClosed = false;
};

TEST_F(FrameTest, StartsNotConnectedWithTheSettingsLocked)
{
    EXPECT_EQ(frame->GetTitle(), "fotoTEVO3");
    EXPECT_EQ(frame->GetSize(), wxSize(900, 610));
    EXPECT_EQ(notebookCtrl->GetSelection(), 0);
    EXPECT_EQ(connectionState, STATE_NOT_CONNECTED);
    EXPECT_EQ(requestList[0], STEP_END);
    EXPECT_EQ(requestCursor, requestList);
    EXPECT_EQ(followUpAction, FOLLOW_UP_NONE);
    EXPECT_FALSE(settingsPanel->IsEnabled());
    EXPECT_FALSE(restorePanel->IsEnabled());
    EXPECT_FALSE(photoPage->IsEnabled());
    EXPECT_TRUE(servicePage->IsEnabled());

    const wxTimer* timers[] = {searchTimer, replyTimer, pollTimer, followUpTimer};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(timers[i], nullptr);
        EXPECT_EQ(timers[i]->GetId(), SEARCH_TIMER_ID + i);
        EXPECT_FALSE(timers[i]->IsRunning());
    }
    // No settings file: the defaults, and the port and speed fields stay empty.
    EXPECT_EQ(portNumber, 1);
    EXPECT_EQ(speedIndex, 0);
    EXPECT_TRUE(portCtrl->GetValue().empty());
    EXPECT_TRUE(speedCtrl->GetValue().empty());
}

// "Zakończ" and the close box take the same path: timers stopped, settings
// written when connected and idle, window destroyed.
TEST_F(FrameTest, QuitMenuStopsTimersAndWritesSettings)
{
    StartAllTimers();
    connectionState = STATE_IDLE;
    portNumber = 3;
    speedIndex = 7;
    const int quitId = frame->GetMenuBar()->FindMenuItem(wxString::FromUTF8("Koniec"),
                                                         wxString::FromUTF8("Zakończ"));
    ASSERT_NE(quitId, wxNOT_FOUND);
    wxCommandEvent quit(wxEVT_MENU, quitId);
    frame->ProcessWindowEvent(quit);
    frameClosed = true;
    EXPECT_FALSE(AnyTimerRunning());
    EXPECT_FALSE(rxThreadRun);
    EXPECT_EQ(ReadFile("tevoset.ini"),
              ">com 3\n>baud 7\n>sciezka \n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n\n");
    Pump(100);
    EXPECT_EQ(searchTimer, nullptr);  // the window and its timers are gone
}

TEST_F(FrameTest, CloseBoxTakesTheSamePath)
{
    StartAllTimers();
    connectionState = STATE_IDLE;
    portNumber = 2;
    speedIndex = 1;
    frame->Close();
    frameClosed = true;
    EXPECT_FALSE(AnyTimerRunning());
    EXPECT_EQ(ReadFile("tevoset.ini").substr(0, 17), ">com 2\n>baud 1\n>s");
}

TEST_F(FrameTest, ClosingWhileSearchingLeavesTheSettingsFileAlone)
{
    StartAllTimers();
    connectionState = STATE_SEARCHING;
    frame->Close();
    frameClosed = true;
    EXPECT_FALSE(AnyTimerRunning());
    EXPECT_FALSE(wxFileExists("tevoset.ini"));
}

}  // namespace
