// SimFrameTest: the real main window connected to a simulated camera.
//
// In a fresh working directory the fixture starts a tevo3sim::Camera, links it
// as ports/com<simPort>, writes a "tevoset.ini" that remembers that port and
// the camera's speed (so a search connects on its first step), then creates
// and shows a FotoTevo3Frame. TearDown closes the window and stops the camera.
//
//     TEST_F(SimFrameTest, Something) {
//         ASSERT_TRUE(Search());
//         ClearSent();
//         Click(FindButton("FOTO"));
//         ASSERT_TRUE(WaitIdle(5000));
//         EXPECT_EQ(SentToCamera().front(), "+++");
//     }
//
// To change the set-up, derive a fixture and set the members in its
// constructor, or set `launchInSetUp = false` there and call Launch() from the
// test body after setting them. Message boxes must be expected with
// wxTEST_DIALOG (support/WindowTest.h).
//
// The fixture is header-only: every GUI test binary compiles it in.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "link/SharedState.h"
#include "sim/Tevo3Sim.h"
#include "support/GuiTest.h"
#include "support/WindowTest.h"
#include "support/WindowControls.h"

// Test failures print screen texts readably.
inline void PrintTo(const wxString& text, std::ostream* out) { *out << '"' << text.utf8_str() << '"'; }

class SimFrameTest : public WindowTest {
public:
    // ---- Window helpers that need no fixture (benchmarks use them too) --------

    // Delivers a button click to `button` the way the toolkit does.
    static void Click(wxWindow* button)
    {
        ASSERT_NE(button, nullptr);
        ClickButton(button);
    }

    // The search button: the bitmap button of the connection column.
    static wxBitmapButton* SearchButton() { return FindSearchButton(); }

    // The information block is in the log, the settings are enabled and no list runs.
    static bool DeviceInformationShown()
    {
        return mainWindow.settingsPanel->IsEnabled() && RequestListIdle() &&
               linkState.connectionState == STATE_IDLE &&
               LogText().Contains(wxString::FromUTF8("numer urządzenia"));
    }

    // Waits until the running list has ended and the camera left service mode.
    static bool WaitIdle(int timeoutMs)
    {
        return WaitFor([] { return RequestListIdle() && linkState.connectionState == STATE_IDLE; },
                       timeoutMs);
    }

    static wxString LogText()
    {
        return mainWindow.logCtrl ? mainWindow.logCtrl->GetValue() : wxString();
    }

protected:
    // ---- Set-up, to be changed before Launch() -------------------------------
    tevo3sim::Options simOptions;  // the camera (speedIndex, alias, faults via camera)
    int simPort = 1;               // the camera's port number; 0 = no camera at all
    bool rememberCamera = true;    // tevoset.ini names simPort and the camera's speed
    int rememberedPort = -1;       // when >= 0: remembered port instead of simPort
    int rememberedSpeed = -1;      // when >= 0: remembered speed index instead of the camera's
    bool launchInSetUp = true;     // SetUp calls Launch()
    PhotoPageBuild photoPageBuild = PhotoPageBuild::WithWindow;  // OnceDrawn: as the program starts

    std::unique_ptr<ScopedWorkDir> workDir;
    std::unique_ptr<tevo3sim::Camera> camera;
    FotoTevo3Frame* frame = nullptr;

    void SetUp() override
    {
        workDir = std::make_unique<ScopedWorkDir>();
        if (launchInSetUp) {
            ASSERT_TRUE(Launch());
        }
    }

    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            Pump(100);
            frame = nullptr;
        }
        if (camera)
            camera->Stop();
        camera.reset();
        workDir.reset();
    }

    // Starts the camera, writes the settings file, creates and shows the window.
    bool Launch()
    {
        if (simPort > 0) {
            camera = std::make_unique<tevo3sim::Camera>(simOptions);
            if (!camera->Start() || !camera->LinkAsPort(workDir->Path(), simPort))
                return false;
        }
        if (rememberCamera || rememberedPort >= 0 || rememberedSpeed >= 0) {
            const int port = rememberedPort >= 0 ? rememberedPort : simPort;
            const int speed = rememberedSpeed >= 0 ? rememberedSpeed : simOptions.speedIndex;
            std::ofstream("tevoset.ini") << ">com " << port << "\n>baud " << speed << "\n";
        }
        frame = new FotoTevo3Frame(nullptr, photoPageBuild);
        frame->Show();
        Pump(50);
        return true;
    }

    // The `nth` button (0-based, in window order) whose label is `label`.
    wxButton* FindButton(const wxString& label, int nth = 0) const
    {
        return FindPlainButton(frame, label, nth);
    }

    // Presses search and waits until the device information is shown and the
    // request list is idle again.
    bool Search(int timeoutMs = 15000)
    {
        Click(SearchButton());
        return WaitFor([] { return DeviceInformationShown(); }, timeoutMs);
    }

    // ---- The camera's side -----------------------------------------------------

    // Every request the camera received since the last ClearSent(), byte for byte.
    std::vector<std::string> SentToCamera() const
    {
        if (!camera)
            return {};
        std::vector<std::string> all = camera->Received();
        if (sentSeen_ >= all.size())
            return {};
        return std::vector<std::string>(all.begin() + sentSeen_, all.end());
    }

    void ClearSent() { sentSeen_ = camera ? camera->Received().size() : 0; }

    // Waits until the camera has received `count` requests since ClearSent().
    bool WaitSent(size_t count, int timeoutMs) const
    {
        return WaitFor([&] { return SentToCamera().size() >= count; }, timeoutMs);
    }

private:
    size_t sentSeen_ = 0;
};
