// The device search: the remembered port first, a device chosen at start-up
// before it, what counts as the camera's answer, a port another program
// holds, and a search that finds nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "link/DeviceSearch.h"
#include "link/PortReport.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "serial/PortLock.h"
#include "serial/PortPath.h"
#include "support/DeviceFolder.h"
#include "support/EngineTest.h"
#include "support/SilentPort.h"

namespace {

using Requests = std::vector<std::string>;

class SearchTest : public EngineTest {
protected:
    // Silent ports link themselves under the working folder: that is the
    // fixture's link folder.
    void SetUp() override
    {
        EngineTest::SetUp();
        char* here = getcwd(nullptr, 0);
        previousDir_ = here ? here : "/";
        free(here);
        ASSERT_EQ(chdir(LinkFolder().c_str()), 0);
    }

    void TearDown() override
    {
        SetChosenDevicePath("");
        portReportOptions.toStderr = false;
        EXPECT_EQ(chdir(previousDir_.c_str()), 0);
        EngineTest::TearDown();
    }

    // Starts the engine and searches from the remembered `port` and `speed`.
    void Search(int port, int speed)
    {
        StartEngine();
        serialState.portNumber = uint8_t(port);
        serialState.speedIndex = uint8_t(speed);
        ProceduryOgolne().StartDeviceSearch();
    }

    bool Found() const { return !view.identities.empty() && Idle(); }
    bool Failed() const
    {
        return linkState.connectionState == STATE_NOT_CONNECTED && view.log.Contains("NIE WYKRYTO");
    }

    // The port and speed of every trial, in order (told again while the
    // same trial goes on, counted once).
    std::vector<std::string> Trials() const
    {
        std::vector<std::string> trials;
        for (const std::string& line : view.lines)
            if (line.rfind("SearchTrial ", 0) == 0 && (trials.empty() || trials.back() != line.substr(12)))
                trials.push_back(line.substr(12));
        return trials;
    }

    std::string LockOf(const std::string& device) const { return Folder() + "/lock/" + LockFileName(device); }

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

private:
    std::string previousDir_;
};

}  // namespace

TEST_F(SearchTest, RememberedPortAndSpeedConnectOnTheFirstTry)
{
    SilentPort port1(1), port2(2);
    simOptions.speedIndex = 4;
    ASSERT_TRUE(StartCamera(3));
    Search(3, 4);
    ASSERT_TRUE(Until([this] { return Found(); })) << Calls();

    EXPECT_EQ(port1.Received(), "");
    EXPECT_EQ(port2.Received(), "");
    const Requests sent = SentToCamera();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "+++");
    EXPECT_EQ(sent[1], "AT/V\r");
    EXPECT_EQ(Trials(), std::vector<std::string>{"3 19200"});
    EXPECT_EQ(serialState.portNumber, 3);
    EXPECT_EQ(serialState.speedIndex, 4);
}

// "\r\nOK" is not the camera's answer: only a reply that begins with "OK" is.
TEST_F(SearchTest, ReplyStartingWithLineBreakIsNotSuccess)
{
    simOptions.speedIndex = 0;
    ASSERT_TRUE(StartCamera(1));
    camera->GarbageBeforeAnswers("\r\n", 1);
    Search(1, 0);
    ASSERT_TRUE(Until([this] { return Found(); })) << Calls();
    const Requests sent = SentToCamera();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(Requests(sent.begin(), sent.begin() + 3), (Requests{"+++", "+++", "AT/V\r"}));
    EXPECT_EQ(serialState.speedIndex, 0);
}

TEST_F(SearchTest, NoCameraAnywhereEndsAtPortOneNotProbed)
{
    Search(1, 0);
    ASSERT_TRUE(Until([this] { return Failed(); })) << Calls();
    RunFor(300);
    EXPECT_EQ(view.log, wxString::FromUTF8("NIE WYKRYTO dołączonego urządzenia!"));
    EXPECT_EQ(serialState.portNumber, 1);
    EXPECT_EQ(serialState.speedIndex, SPEED_NOT_PROBED);
    EXPECT_EQ(linkState.connectionState, STATE_NOT_CONNECTED);
    EXPECT_FALSE(engineTimers.searchTimer->IsRunning());
    EXPECT_TRUE(view.identities.empty());
    EXPECT_TRUE(view.asked.empty()) << Calls();
}

// A port whose lock file names a live process is not touched; when the search
// ends without a camera the log says who holds it, and with the verbose
// switch so does stderr.
TEST_F(SearchTest, PortLockedByAnotherProgramIsSkippedAndNamed)
{
    SilentPort port2(2);
    const std::string lock = LockOf(port2.Device());
    const int holder = getppid();  // alive, and not this program
    std::ofstream(lock) << LockText(holder);
    portReportOptions.toStderr = true;

    testing::internal::CaptureStderr();
    Search(1, 0);
    const bool failed = Until([this] { return Failed(); });
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(failed) << Calls();
    const std::string line = "port 2 (" + LinkFolder() + "/ports/com2 -> " + port2.Device() +
                             "): port zajęty przez inny program (PID " + std::to_string(holder) +
                             ", blokada " + lock + ").";
    EXPECT_EQ(view.log, wxString::FromUTF8(("NIE WYKRYTO dołączonego urządzenia!\n" + line).c_str()));
    EXPECT_NE(errors.find("fotoTEVO3: " + line + "\n"), std::string::npos) << errors;
    EXPECT_EQ(port2.Received(), "");
    EXPECT_EQ(ReadFile(lock), LockText(holder));
}

// A device chosen at start-up, by its path, by its port number or as a
// device of the table (the second USB adapter of the device folder, port 2),
// is tried before the remembered port 1, a silent line: the camera is found
// at once there and named by the chosen device, its lock names this program
// while connected and is gone once the engine has stopped.
TEST_F(SearchTest, ChosenDeviceIsTriedBeforeTheRememberedPort)
{
    enum class Chosen { Path, PortNumber, TableDevice };
    SilentPort port1(1);
    for (const Chosen chosen : {Chosen::Path, Chosen::PortNumber, Chosen::TableDevice}) {
        SCOPED_TRACE(int(chosen));
        ASSERT_TRUE(StartCamera(3));
        TestDeviceFolder devices;
        std::string argument, device;
        int port = 0;
        switch (chosen) {
        case Chosen::Path:
            argument = device = camera->DevicePath();
            port = PORT_CHOSEN_DEVICE;
            break;
        case Chosen::PortNumber:
            argument = "3";
            device = LinkFolder() + "/ports/com3 -> " + camera->DevicePath();
            port = 3;
            break;
        case Chosen::TableDevice:
            argument = device = devices.Link("ttyUSB1", camera->DevicePath());
            port = 2;
            break;
        }
        ASSERT_TRUE(ChooseSearchDevice(argument));
        ClearSent();
        Search(1, simOptions.speedIndex);
        ASSERT_TRUE(Until([this] { return Found(); })) << Calls();
        EXPECT_EQ(port1.Received(), "");
        EXPECT_EQ(serialState.portNumber, port);
        ASSERT_FALSE(SentToCamera().empty());
        EXPECT_EQ(SentToCamera().front(), "+++");
        const wxString success = wxString::FromUTF8("SUKCES odnaleziono dołączone urządzenie\n\n") +
                                 wxString::Format("port %i: ", port) + wxString::FromUTF8(device.c_str()) +
                                 "\n----";
        EXPECT_TRUE(view.log.StartsWith(success)) << view.log;
        EXPECT_GE(view.Find("PortDevice " + device), 0) << Calls();

        const std::string lock = LockOf(camera->DevicePath());
        EXPECT_EQ(ReadFile(lock), LockText(getpid()));
        engine->Stop();
        engine.reset();
        EXPECT_FALSE(std::filesystem::exists(lock));
        view = RecordingView();
        SetChosenDevicePath("");
    }
}
