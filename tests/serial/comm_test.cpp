// CComm on pseudo-terminals: opening, exclusivity, line settings and reads.
#include "PtyPort.h"
#include "serial/CComm.h"
#include "support/DeviceFolder.h"
#include "support/TimeBounds.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uint8_t PORT = 7;

class CommTest : public ::testing::Test {
protected:
    void TearDown() override { CComm().Close(); }

    static bool OpenPort(uint8_t port, int32_t speed = 9600, uint8_t parity = 0, uint8_t flow = FLOW_NONE)
    {
        return CComm().Open(port, speed, 8, parity, 0, flow);
    }

    static int WaitingBytes()
    {
        int waiting = -1;
        ioctl(CComm::portHandle, FIONREAD, &waiting);
        return waiting;
    }

    TempWorkDir dir_;
    PtyPort pty_{PORT};
};

// The system's device folder, /dev, for the object's life: for the table's
// own paths, which are computed and never opened.
class SystemDeviceFolder {
public:
    SystemDeviceFolder() : previous_(DeviceFolder()) { SetDeviceFolder(""); }
    ~SystemDeviceFolder() { SetDeviceFolder(previous_); }

private:
    std::string previous_;
};

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

TEST(PortDevicePath, BuiltInBlocks)
{
    const struct {
        int port;
        const char* path;
    } cases[] = {
        {0, ""},
        {1, "/dev/ttyUSB0"},
        {32, "/dev/ttyUSB31"},
        {33, "/dev/ttyACM0"},
        {64, "/dev/ttyACM31"},
        {65, "/dev/ttyS0"},
        {96, "/dev/ttyS31"},
        {97, "/dev/rfcomm0"},
        {128, "/dev/rfcomm31"},
        {129, ""},
        {254, ""},
        {255, ""},
    };
    TempWorkDir empty;
    SystemDeviceFolder dev;
    for (const auto& c : cases) {
        EXPECT_EQ(PortDevicePath(uint8_t(c.port)), c.path) << "port " << c.port;
        EXPECT_EQ(PortDeviceDescription(uint8_t(c.port)), c.path) << "port " << c.port;
        if (*c.path) {  // and back
            EXPECT_EQ(TablePortNumber(c.path), c.port) << c.path;
        }
    }
}

// The device named on the command line: a number, a path of the table, or
// any other absolute path, which port 254 then names for this run.
TEST(PortDevicePath, CommandLineArgument)
{
    TempWorkDir dir;
    SystemDeviceFolder dev;
    const struct {
        const char* argument;
        int port;  // 0: names no port
    } cases[] = {
        {"1", 1},          {"254", 254},       {"007", 7},
        {"0", 0},          {"255", 0},         {"1000", 0},
        {"", 0},           {"-3", 0},          {"com3", 0},
        {"ttyUSB0", 0},    {"/dev/ttyUSB0", 1}, {"/dev/ttyUSB31", 32},
        {"/dev/ttyACM2", 35}, {"/dev/ttyS0", 65}, {"/dev/rfcomm31", 128},
        {"/dev/ttyUSB32", 254}, {"/dev/ttyUSB01", 254}, {"/dev/ttyUSB", 254},
        {"/dev/pts/9", 254},
    };
    for (const auto& c : cases) {
        SetChosenDevicePath("");
        EXPECT_EQ(PortNumberForArgument(c.argument), c.port) << '"' << c.argument << '"';
        if (c.port == PORT_CHOSEN_DEVICE && c.argument[0] == '/') {
            EXPECT_EQ(PortDevicePath(PORT_CHOSEN_DEVICE), c.argument);
        }
    }
    // A link to a device of the table takes the device's number (as a
    // /dev/serial/by-id link does); /dev/ttyS0 is the one device here.
    if (std::filesystem::exists("/dev/ttyS0")) {
        std::filesystem::create_symlink("/dev/ttyS0", dir.Path() + "/by-id-adapter");
        EXPECT_EQ(PortNumberForArgument(dir.Path() + "/by-id-adapter"), 65);
    }
    // The chosen device wins over a ports/com254 entry; taking it back
    // restores the entry.
    std::filesystem::create_symlink("/dev/null", "ports/com254");
    SetChosenDevicePath("/dev/pts/9");
    EXPECT_EQ(PortDevicePath(PORT_CHOSEN_DEVICE), "/dev/pts/9");
    SetChosenDevicePath("");
    EXPECT_EQ(PortDevicePath(PORT_CHOSEN_DEVICE), "ports/com254");
    EXPECT_EQ(PortDeviceDescription(PORT_CHOSEN_DEVICE), "ports/com254 -> /dev/null");
}

TEST_F(CommTest, PortsEntryTakesPrecedence)
{
    std::filesystem::create_symlink("/dev/null", "ports/com1");
    std::filesystem::create_symlink("/nowhere", "ports/com200");
    EXPECT_EQ(PortDevicePath(1), "ports/com1");
    EXPECT_EQ(PortDevicePath(200), "ports/com200");  // even a dangling entry names the port
    EXPECT_EQ(PortDevicePath(PORT), "ports/com" + std::to_string(PORT));
    EXPECT_EQ(PortDevicePath(2), DeviceFolder() + "/ttyUSB1");
    // /dev/null is no terminal and a dangling link opens nothing.
    EXPECT_FALSE(OpenPort(1));
    EXPECT_FALSE(OpenPort(200));
    EXPECT_EQ(CComm::portHandle, 0);
}

// An installed program keeps its ports/ links in its configuration folder:
// with that folder set, a link in the working directory names nothing.
TEST_F(CommTest, PortLinkFolderReplacesTheWorkingDirectory)
{
    namespace fs = std::filesystem;
    const fs::path config = fs::current_path() / "config";
    fs::create_directories(config / "ports");
    fs::create_symlink(pty_.SlavePath(), config / "ports" / "com3");
    fs::create_symlink("/nowhere", "ports/com3");
    struct Restore {
        ~Restore() { SetPortLinkFolder(""); }
    } restore;

    SetPortLinkFolder(config.string());
    EXPECT_EQ(PortDevicePath(3), (config / "ports" / "com3").string());
    // the working directory's link is not used
    EXPECT_EQ(PortDevicePath(PORT), DeviceFolder() + "/ttyUSB6");
    ASSERT_TRUE(OpenPort(3));
    CComm().Close();

    SetPortLinkFolder("");
    EXPECT_EQ(PortDevicePath(3), "ports/com3");
    EXPECT_FALSE(OpenPort(3));
}

// The table's devices are looked up in the device folder: a device there
// opens as its number, one that is not there names nothing, and the path (or
// a link to it, as /dev/serial/by-id has) gives the number back; /dev's
// paths are then no devices of the table.
TEST_F(CommTest, DeviceFolderHoldsTheTablesDevices)
{
    TestDeviceFolder devices;
    const std::string usb1 = devices.Link("ttyUSB1", pty_.SlavePath());
    EXPECT_EQ(PortDevicePath(2), usb1);
    ASSERT_TRUE(OpenPort(2));
    ASSERT_TRUE(CComm().Write("AT\r", 3));
    EXPECT_EQ(pty_.Receive(3, STUCK_MS), "AT\r");
    CComm().Close();
    PortFailure failure;
    EXPECT_FALSE(CComm().Open(65, 9600, 8, 0, 0, FLOW_NONE, &failure));
    EXPECT_EQ(failure.device, devices.Path() + "/ttyS0");
    EXPECT_EQ(failure.kind, PortFailureKind::NO_DEVICE);

    std::ofstream(devices.Path() + "/ttyACM2").put('\n');
    std::filesystem::create_symlink(devices.Path() + "/ttyACM2", "by-id-modem");
    EXPECT_EQ(TablePortNumber(usb1), 2);
    EXPECT_EQ(TablePortNumber("by-id-modem"), 35);
    EXPECT_EQ(TablePortNumber("/dev/ttyUSB1"), 0);
    SetDeviceFolder(devices.Path() + "/");  // a trailing slash changes nothing
    EXPECT_EQ(PortDevicePath(2), usb1);
    EXPECT_EQ(TablePortNumber(usb1), 2);
}

TEST_F(CommTest, OpenCloseReopen)
{
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(OpenPort(PORT)) << "round " << round;
        EXPECT_GT(CComm::portHandle, 0);
        ASSERT_TRUE(CComm().Write("AT\r", 3));
        EXPECT_EQ(pty_.Receive(3, STUCK_MS), "AT\r");
        CComm().Close();
        EXPECT_EQ(CComm::portHandle, 0);
    }
    // A second close (the other thread got there first) does nothing.
    CComm().Close();
    EXPECT_FALSE(CComm().Write("x", 1));
    uint8_t buffer[4];
    EXPECT_EQ(CComm().ReadAvailable(buffer, sizeof buffer), 0u);
}

TEST_F(CommTest, FailedOpensLeaveNothingOpen)
{
    const int before = OpenDescriptorCount();
    EXPECT_FALSE(OpenPort(0));
    EXPECT_FALSE(OpenPort(150));  // names no device
    EXPECT_FALSE(OpenPort(PORT, 12345));  // a speed the driver does not know
    EXPECT_FALSE(CComm().Open(PORT, 9600, 9, 0, 0, FLOW_NONE));  // nine data bits
    EXPECT_EQ(CComm::portHandle, 0);
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(CommTest, HeldPortFailsToOpen)
{
    // Another program holds the port.
    const int other = open(pty_.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    const int before = OpenDescriptorCount();
    EXPECT_FALSE(OpenPort(PORT));
    EXPECT_EQ(CComm::portHandle, 0);
    EXPECT_EQ(OpenDescriptorCount(), before);
    close(other);

    // This program holds it already: the second open fails and keeps the first.
    ASSERT_TRUE(OpenPort(PORT));
    const int held = CComm::portHandle;
    EXPECT_FALSE(OpenPort(PORT));
    EXPECT_EQ(CComm::portHandle, held);
}

// Pseudo-terminals keep every flag except the parity bits of c_cflag (they
// always report no parity), so parity shows through INPCK only.
TEST_F(CommTest, LineSettings)
{
    const struct {
        int32_t speed;
        uint8_t parity;
        uint8_t flow;
        speed_t code;
        tcflag_t cflagOn, cflagOff, iflagOn, iflagOff;
    } cases[] = {
        {1200, 0, FLOW_NONE, B1200, CS8 | CREAD | CLOCAL, PARENB | CSTOPB | CRTSCTS | HUPCL, 0, IXON | IXOFF | INPCK},
        {115200, 2, FLOW_HARDWARE, B115200, CS8 | CRTSCTS, CSTOPB | HUPCL, INPCK, IXON | IXOFF},
        {9600, 1, FLOW_XONXOFF, B9600, CS8, CRTSCTS | HUPCL, IXON | IXOFF | INPCK, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        ASSERT_TRUE(OpenPort(PORT, c.speed, c.parity, c.flow));
        termios t;
        ASSERT_EQ(tcgetattr(CComm::portHandle, &t), 0);
        EXPECT_EQ(cfgetospeed(&t), c.code);
        EXPECT_EQ(cfgetispeed(&t), c.code);
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(t.c_cflag & c.cflagOn, c.cflagOn);
        EXPECT_EQ(t.c_cflag & c.cflagOff, 0u);
        EXPECT_EQ(t.c_iflag & c.iflagOn, c.iflagOn);
        EXPECT_EQ(t.c_iflag & c.iflagOff, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);  // raw
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
        EXPECT_TRUE(fcntl(CComm::portHandle, F_GETFL) & O_NONBLOCK);
        CComm().Close();
    }
}

TEST_F(CommTest, HandleZeroIsNeverUsed)
{
    const int savedStdin = dup(0);
    close(0);
    const bool opened = OpenPort(PORT);
    const int handle = CComm::portHandle;
    CComm().Close();
    dup2(savedStdin, 0);
    close(savedStdin);
    EXPECT_TRUE(opened);
    EXPECT_GT(handle, 0);
}

TEST_F(CommTest, ReadAvailableTakesAtMostTheMaximum)
{
    ASSERT_TRUE(OpenPort(PORT));
    uint8_t buffer[300];
    EXPECT_EQ(CComm().ReadAvailable(buffer, 255), 0u);

    std::string sent;
    for (int i = 0; i < 300; ++i)
        sent += char(i);
    pty_.Send(sent);
    ASSERT_TRUE(WaitUntil([] { return WaitingBytes() == 300; }, STUCK_MS));
    EXPECT_EQ(CComm().ReadAvailable(buffer, 255), 255u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 255), sent.substr(0, 255));
    EXPECT_EQ(WaitingBytes(), 45);
}

// A full buffer ends the read: with the bytes already waiting it returns long
// before its deadline, which a read that waited for the deadline would reach.
TEST_F(CommTest, ReadWithDeadlineStopsWhenFull)
{
    ASSERT_TRUE(OpenPort(PORT));
    pty_.Send("OK\r\n" + std::string(26, 'x'));
    ASSERT_TRUE(WaitUntil([] { return WaitingBytes() == 30; }, STUCK_MS));
    uint8_t buffer[21];
    buffer[20] = 0x55;
    const auto start = Clock::now();
    EXPECT_EQ(CComm().ReadWithDeadline(buffer, 20, 2 * STUCK_MS), 20);
    EXPECT_LT(MsSince(start), STUCK_MS);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "OK\r\n");
    EXPECT_EQ(buffer[20], 0x55);  // nothing stored past the buffer length
    EXPECT_EQ(WaitingBytes(), 10);
}

// Silence lasts the whole deadline and not much longer: a read that started
// its wait again after a wake-up, or waited for a full buffer, would go on.
TEST_F(CommTest, ReadWithDeadlineWaitsOutSilence)
{
    ASSERT_TRUE(OpenPort(PORT));
    uint8_t buffer[20];
    std::fill(std::begin(buffer), std::end(buffer), 0xAA);
    constexpr int DEADLINE_MS = 600;
    const auto start = Clock::now();
    EXPECT_EQ(CComm().ReadWithDeadline(buffer, 20, DEADLINE_MS), 0);
    const long elapsed = MsSince(start);
    EXPECT_GE(elapsed, DEADLINE_MS - 1);
    EXPECT_LT(elapsed, DEADLINE_MS + Bound(500));
    for (uint8_t b : buffer)
        EXPECT_EQ(b, 0);
}

// Bytes that come while the read waits are collected, in their order; the
// answer fills the buffer, so the read ends when it is complete.
TEST_F(CommTest, ReadWithDeadlineCollectsALateAnswer)
{
    ASSERT_TRUE(OpenPort(PORT));
    std::thread camera([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pty_.Send("OK");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pty_.Send("\r\n");
    });
    uint8_t buffer[5];
    buffer[4] = 0x55;
    const uint16_t got = CComm().ReadWithDeadline(buffer, 4, STUCK_MS);
    camera.join();
    EXPECT_EQ(got, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "OK\r\n\x55");
}

TEST_F(CommTest, ReadWithDeadlineAfterHangUpKeepsItsLength)
{
    ASSERT_TRUE(OpenPort(PORT));
    pty_.HangUp();
    uint8_t buffer[20];
    const auto start = Clock::now();
    EXPECT_EQ(CComm().ReadWithDeadline(buffer, 20, 100), 0);
    EXPECT_GE(MsSince(start), 99);
}

}  // namespace
