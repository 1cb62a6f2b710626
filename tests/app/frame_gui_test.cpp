// The main window's start-up state and its shutdown order.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <cstdio>
#include <functional>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "support/GuiTest.h"
#include "support/SettingsLines.h"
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
        engineTimers.searchTimer->Start(100000, true);
        engineTimers.replyTimer->Start(100000, true);
        engineTimers.pollTimer->Start(100000, false);
        engineTimers.followUpTimer->Start(100000, false);
    }
    bool AnyTimerRunning() const
    {
        return engineTimers.searchTimer->IsRunning() || engineTimers.replyTimer->IsRunning() ||
               engineTimers.pollTimer->IsRunning() || engineTimers.followUpTimer->IsRunning();
    }

    ScopedWorkDir dir;  // holds no Ikony folder and no settings file
    FotoTevo3Frame* frame = nullptr;
    bool frameClosed = false;
};

TEST_F(FrameTest, StartsNotConnectedWithTheSettingsLocked)
{
    EXPECT_EQ(frame->GetTitle(), "fotoTEVO3");
    // 900×610, or larger when the contents need more (window_fit_gui_test).
    EXPECT_EQ(frame->GetSize(), wxSize(std::max(900, frame->GetMinSize().x), std::max(610, frame->GetMinSize().y)));
    EXPECT_EQ(mainWindow.notebookCtrl->GetSelection(), 0);
    EXPECT_EQ(linkState.connectionState, STATE_NOT_CONNECTED);
    EXPECT_EQ(linkState.requestList[0], STEP_END);
    EXPECT_EQ(linkState.requestCursor, linkState.requestList);
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_NONE);
    EXPECT_FALSE(mainWindow.settingsPanel->IsEnabled());
    EXPECT_FALSE(mainWindow.restorePanel->IsEnabled());
    // The photo page: its card parts locked, its files usable without a camera.
    EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
    EXPECT_FALSE(mainWindow.cardTree->IsEnabled());
    EXPECT_FALSE(mainWindow.takePhotoButton->IsEnabled());
    EXPECT_FALSE(mainWindow.deleteFileButton->IsEnabled());
    EXPECT_TRUE(mainWindow.picturePanel->IsEnabled());
    EXPECT_TRUE(mainWindow.servicePage->IsEnabled());

    for (const EngineTimer* timer : {engineTimers.searchTimer, engineTimers.replyTimer,
                                     engineTimers.pollTimer, engineTimers.followUpTimer}) {
        ASSERT_NE(timer, nullptr);
        EXPECT_FALSE(timer->IsRunning());
    }
    // No settings file: the defaults, and the port and speed fields stay empty.
    EXPECT_EQ(serialState.portNumber, 1);
    EXPECT_EQ(serialState.speedIndex, 0);
    EXPECT_TRUE(mainWindow.portCtrl->GetValue().empty());
    EXPECT_TRUE(mainWindow.speedCtrl->GetValue().empty());
}

// The program's window builds its hidden "Foto" page once it has been drawn,
// or at once when something needs the page sooner: a change to the page.
TEST(PhotoPageLaterTest, IsBuiltOnceDrawnOrWhenShownFirst)
{
    ScopedWorkDir dir;
    UnexpectedDialogGuard guard;
    struct Case {
        const char* name;
        bool showPageAtOnce;
    };
    for (const Case c : {Case{"drawn", false}, Case{"page shown before drawing", true}}) {
        SCOPED_TRACE(c.name);
        auto* frame = new FotoTevo3Frame(nullptr, PhotoPageBuild::OnceDrawn);
        EXPECT_FALSE(frame->PhotoPageBuilt());
        EXPECT_EQ(mainWindow.cardTree, nullptr);
        if (c.showPageAtOnce) {
            // Without a camera the page opens for the pictures on disk, with no box.
            mainWindow.notebookCtrl->SetSelection(1);
            EXPECT_TRUE(frame->PhotoPageBuilt());
        }
        frame->Show();
        ASSERT_TRUE(WaitFor([&] { return frame->PhotoPageBuilt(); }, 5000));
        // The page is complete, published, and its card parts are locked
        // until a camera is found.
        EXPECT_NE(mainWindow.cardTree, nullptr);
        EXPECT_NE(mainWindow.transferGauge, nullptr);
        EXPECT_EQ(mainWindow.photoPage, mainWindow.notebookCtrl->GetPage(1));
        EXPECT_EQ(mainWindow.cardTree->GetGrandParent()->GetParent(), mainWindow.photoPage);
        EXPECT_FALSE(mainWindow.cardTree->IsEnabled());
        EXPECT_FALSE(mainWindow.takePhotoButton->IsEnabled());
        EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
        EXPECT_EQ(mainWindow.notebookCtrl->GetPageText(1), "Foto");
        EXPECT_EQ(mainWindow.notebookCtrl->GetSelection(), c.showPageAtOnce ? 1 : 0);
        frame->Close(true);
        Pump(100);
    }
}

// "Zakończ", its Ctrl+Q and the close box take the same path: timers
// stopped, settings written when connected and idle, window destroyed.
TEST_F(FrameTest, QuitMenuAndCtrlQStopTimersAndWriteSettings)
{
    struct Way {
        const char* name;
        std::function<void(wxFrame*)> quit;
    };
    const Way ways[] = {
        {"menu", [](wxFrame* f) {
             const int quitId = f->GetMenuBar()->FindMenuItem(wxString::FromUTF8("Koniec"),
                                                              wxString::FromUTF8("Zakończ"));
             ASSERT_NE(quitId, wxNOT_FOUND);
             wxCommandEvent quit(wxEVT_MENU, quitId);
             f->ProcessWindowEvent(quit);
         }},
        {"Ctrl+Q", [](wxFrame* f) {
             f->Raise();
             mainWindow.logCtrl->SetFocus();
             Pump(100);
             wxUIActionSimulator().Char('Q', wxMOD_CONTROL);
             WaitFor([] { return engineTimers.searchTimer == nullptr; }, 3000);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        if (!frame) {
            frame = new FotoTevo3Frame(nullptr);
            frame->Show();
            Pump(50);
        }
        std::remove("tevoset.ini");
        StartAllTimers();
        linkState.connectionState = STATE_IDLE;
        serialState.portNumber = 3;
        serialState.speedIndex = 7;
        way.quit(frame);
        frameClosed = true;
        EXPECT_FALSE(serialState.rxThreadRun);
        EXPECT_EQ(WithoutWindowLines(ReadFile("tevoset.ini")),
                  ">com 3\n>baud 7\n>sciezka \n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n"
                  ">raw_import 0\n>sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n\n");
        Pump(100);
        EXPECT_EQ(engineTimers.searchTimer, nullptr);  // the window and its timers are gone
        frame = nullptr;
    }
}

TEST_F(FrameTest, CloseBoxTakesTheSamePath)
{
    StartAllTimers();
    linkState.connectionState = STATE_IDLE;
    serialState.portNumber = 2;
    serialState.speedIndex = 1;
    frame->Close();
    frameClosed = true;
    EXPECT_FALSE(AnyTimerRunning());
    EXPECT_EQ(ReadFile("tevoset.ini").substr(0, 17), ">com 2\n>baud 1\n>s");
}

// The port and speed a running search has reached name no camera: the file
// gets none of them.
TEST_F(FrameTest, ClosingWhileSearchingWritesNoPortOrSpeed)
{
    StartAllTimers();
    linkState.connectionState = STATE_SEARCHING;
    serialState.portNumber = 9;
    frame->Close();
    frameClosed = true;
    EXPECT_FALSE(AnyTimerRunning());
    EXPECT_EQ(WithoutWindowLines(ReadFile("tevoset.ini")),
              ">sciezka \n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n>raw_import 0\n"
              ">sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n\n");
}

}  // namespace
