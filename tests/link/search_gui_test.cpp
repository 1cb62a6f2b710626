// The device search through the real window: the scan of every port at the
// eight speeds shown trial by trial, the search button cancelling and
// resuming, and a device chosen at start-up named in the window (the rest of
// the search: search_engine_test.cpp).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <wx/textctrl.h>
#include <wx/timer.h>

#include "link/DeviceSearch.h"
#include "app/MainWindowParts.h"
#include "link/PortReport.h"
#include "link/MessageCatalogue.h"
#include "link/SharedState.h"
#include "serial/PortLock.h"
#include "serial/PortPath.h"
#include "support/DeviceFolder.h"
#include "support/SilentPort.h"
#include "support/SimFixture.h"
#include "support/TimeBounds.h"

namespace {

using Trial = std::pair<wxString, wxString>;  // port field, speed field

class SearchTest : public SimFrameTest {
protected:
    SearchTest() { launchInSetUp = false; }

    // Lock files go to the test's own folder, not to the system's /run/lock.
    void SetUp() override
    {
        SimFrameTest::SetUp();
        previousLockFolder = LockFolderSetting();
        lockFolder = workDir->Path() + "/lock";
        std::filesystem::create_directory(lockFolder);
        SetLockFolder(lockFolder);
    }

    void TearDown() override
    {
        SimFrameTest::TearDown();
        SetLockFolder(previousLockFolder);
        SetChosenDevicePath("");
        portReportOptions.toStderr = false;
    }

    std::string LockOf(const std::string& device) const { return lockFolder + "/" + LockFileName(device); }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static std::string LockText(int pid)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%10d\n", pid);
        return text;
    }

    // Chooses `argument` at start-up, with the remembered port 1 a silent line,
    // and checks that the camera is found at once on `port`, named in the log
    // and the port field's tooltip, and that its lock names this program
    // while connected and is gone once the window has closed.
    void ExpectFoundOnChosenDevice(const std::string& argument, int port, const std::string& device)
    {
        SilentPort port1(1);
        ASSERT_TRUE(ChooseSearchDevice(argument));
        ASSERT_TRUE(Search(5000));
        EXPECT_EQ(port1.Received(), "");
        EXPECT_EQ(serialState.portNumber, port);
        EXPECT_EQ(SentToCamera().front(), "+++");
        const wxString success = wxString::FromUTF8("SUKCES odnaleziono dołączone urządzenie\n\n") +
                                 wxString::Format("port %i: ", port) + wxString::FromUTF8(device.c_str()) +
                                 "\n----";
        EXPECT_TRUE(LogText().StartsWith(success)) << LogText();
        EXPECT_EQ(mainWindow.portCtrl->GetToolTipText(), wxString::FromUTF8(device.c_str()));

        const std::string lock = LockOf(camera->DevicePath());
        EXPECT_EQ(ReadFile(lock), LockText(getpid()));
        frame->Close(true);
        frame = nullptr;
        Pump(100);  // the window is destroyed on the next idle
        EXPECT_FALSE(std::filesystem::exists(lock));
    }

    std::string lockFolder, previousLockFolder;

    // Runs the event loop until `done`, noting every change of the port and
    // speed fields (the search shows each trial there).
    bool WatchSearch(const std::function<bool()>& done, int timeoutMs)
    {
        return WaitFor(
            [&] {
                const Trial now{mainWindow.portCtrl->GetValue(), mainWindow.speedCtrl->GetValue()};
                if (!now.second.empty() && (trials.empty() || trials.back() != now))
                    trials.push_back(now);
                return done();
            },
            timeoutMs);
    }

    std::vector<Trial> trials;
};

}  // namespace

// Remembered port 2 does not exist: the scan starts at port 1, whose silent
// line costs all eight speeds, skips port 2 within a step and finds the camera
// on port 3 after the four lower speeds.
TEST_F(SearchTest, WrongRememberedValuesScanEveryPortFromOne)
{
    SilentPort port1(1);
    simPort = 3;
    simOptions.speedIndex = 4;
    rememberedPort = 2;
    rememberedSpeed = 0;
    ASSERT_TRUE(Launch());
    Click(SearchButton());
    ASSERT_TRUE(WatchSearch([] { return DeviceInformationShown(); }, 30000));

    EXPECT_EQ(port1.Received(), std::string(8 * 3, '+'));
    const std::vector<Trial> expected{{"2", "1200"},  {"1", "1200"},  {"1", "2400"},  {"1", "4800"},
                                      {"1", "9600"},  {"1", "19200"}, {"1", "38400"}, {"1", "57600"},
                                      {"1", "115200"}, {"3", "1200"}, {"3", "2400"},  {"3", "4800"},
                                      {"3", "9600"},  {"3", "19200"}};
    EXPECT_EQ(trials, expected);
    EXPECT_TRUE(LogText().StartsWith(wxString::FromUTF8("SUKCES odnaleziono dołączone urządzenie\n\n")));
    EXPECT_EQ(serialState.portNumber, 3);
    EXPECT_EQ(serialState.speedIndex, 4);
}

TEST_F(SearchTest, PressingSearchDuringASearchCancelsAndPressingAgainResumes)
{
    simOptions.speedIndex = 2;  // 4800: found after 1200 and 2400
    rememberedSpeed = 0;
    ASSERT_TRUE(Launch());
    Click(SearchButton());
    ASSERT_TRUE(WaitFor(
        [] { return linkState.searchPhase == 2 && mainWindow.speedCtrl->GetValue() == "2400"; },
        10000));

    Click(SearchButton());
    EXPECT_EQ(linkState.connectionState, STATE_NOT_CONNECTED);
    EXPECT_EQ(mainWindow.logCtrl->GetValue(), wxString::FromUTF8(LOG_SEARCH_STOPPED));
    Pump(1500);
    EXPECT_EQ(linkState.connectionState, STATE_NOT_CONNECTED);
    EXPECT_FALSE(engineTimers.searchTimer->IsRunning());
    EXPECT_TRUE(SentToCamera().empty());
    EXPECT_FALSE(mainWindow.settingsPanel->IsEnabled());

    // The new search first tries where the cancelled one stopped, then scans.
    Click(SearchButton());
    ASSERT_TRUE(WaitFor([] { return linkState.searchPhase == 1; }, 3000));
    EXPECT_EQ(mainWindow.portCtrl->GetValue(), "1");
    EXPECT_EQ(mainWindow.speedCtrl->GetValue(), "2400");
    ASSERT_TRUE(WaitFor([] { return DeviceInformationShown(); }, 10000));
    EXPECT_EQ(serialState.speedIndex, 2);
}

// A device of the table, the second USB adapter of the device folder: chosen
// by its path it is tried first as port 2, and named by that path.
TEST_F(SearchTest, ChosenTableDeviceIsTriedAsItsPortNumber)
{
    simPort = 3;
    rememberedPort = 1;
    ASSERT_TRUE(Launch());
    TestDeviceFolder devices;
    const std::string usb1 = devices.Link("ttyUSB1", camera->DevicePath());
    ExpectFoundOnChosenDevice(usb1, 2, usb1);
}
