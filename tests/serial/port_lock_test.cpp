// UUCP lock files and the reasons a port is refused, on pseudo-terminals with
// a temporary lock folder (the system's /run/lock is never touched).
#include "PtyPort.h"
#include "serial/CComm.h"
#include "serial/PortLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uint8_t PORT = 5;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string AsciiLock(pid_t pid)
{
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", int(pid));
    return text;
}

std::string BinaryLock(pid_t pid)
{
    const int32_t value = pid;
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A process that lives until the object goes away.
class LiveProcess {
public:
    LiveProcess()
    {
        pid_ = fork();
        if (pid_ == 0) {
            pause();
            _exit(0);
        }
    }
    ~LiveProcess()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_;
};

// The PID of a process that has ended.
pid_t EndedPid()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

class PortLockTest : public ::testing::Test {
protected:
    PortLockTest() : previousLockFolder_(LockFolderSetting())
    {
        lockFolder_ = dir_.Path() + "/lock";
        std::filesystem::create_directory(lockFolder_);
        SetLockFolder(lockFolder_);
    }
    ~PortLockTest() override
    {
        CComm().Close();
        SetLockFolder(previousLockFolder_);
    }

    static bool OpenPort(PortFailure* failure = nullptr)
    {
        return CComm().Open(PORT, 9600, 8, 0, 0, FLOW_NONE, failure);
    }

    // The lock file of the test's pseudo-terminal.
    std::string LockPath() const { return lockFolder_ + "/" + LockFileName(pty_.SlavePath()); }

    TempWorkDir dir_;
    PtyPort pty_{PORT};
    std::string lockFolder_, previousLockFolder_;
};

}  // namespace

TEST(PortLock, FileNames)
{
    const struct {
        const char* device;
        const char* name;
    } cases[] = {
        {"/dev/ttyUSB0", "LCK..ttyUSB0"},
        {"/dev/ttyS12", "LCK..ttyS12"},
        {"/dev/pts/3", "LCK..pts_3"},
        {"/tmp/odd/device", "LCK..device"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LockFileName(c.device), c.name) << c.device;
}

TEST(PortLock, SystemFoldersByDefault)
{
    const std::string previous = LockFolderSetting();
    SetLockFolder("");
    const std::vector<std::string> folders = LockFolders();
    SetLockFolder(previous);
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders[0], "/run/lock");
    // /var/lock only when it is a folder of its own (on Debian it links to /run/lock).
    std::error_code ignored;
    const bool separate = std::filesystem::exists("/var/lock") &&
                          !std::filesystem::equivalent("/var/lock", "/run/lock", ignored);
    EXPECT_EQ(folders.size(), separate ? 2u : 1u);
}

// While the port is open its lock names this process in the usual form; it is
// gone after closing, and an open that fails further on leaves none behind.
TEST_F(PortLockTest, OwnLockWhileOpen)
{
    ASSERT_TRUE(OpenPort());
    EXPECT_EQ(ReadFile(LockPath()), AsciiLock(getpid()));
    CComm().Close();
    EXPECT_FALSE(std::filesystem::exists(LockPath()));

    EXPECT_FALSE(CComm().Open(PORT, 12345, 8, 0, 0, FLOW_NONE));  // a speed the driver refuses
    EXPECT_FALSE(std::filesystem::exists(LockPath()));

    // A second open in this process fails on the descriptor lock and must not
    // take away the lock of the port that stays open.
    ASSERT_TRUE(OpenPort());
    EXPECT_FALSE(OpenPort());
    EXPECT_EQ(ReadFile(LockPath()), AsciiLock(getpid()));
}

// A lock of a live process makes the port busy, in either format. A lock of
// an ended process is replaced by this process's own while the port is open
// (and so gone after closing); one that names no process is left as it was.
TEST_F(PortLockTest, LocksOfOtherProcesses)
{
    LiveProcess other;
    const pid_t ended = EndedPid();
    // 12576 is " 1\0\0" in binary: no text lock of PID 1 (always alive).
    const pid_t digitsLike = 12576;
    const bool digitsLikeAlive = kill(digitsLike, 0) == 0 || errno == EPERM;
    enum Outcome { BUSY, REPLACED, KEPT };
    const struct {
        const char* what;
        std::string content;
        Outcome outcome;
        pid_t holder;
    } cases[] = {
        {"ASCII, live", AsciiLock(other.Pid()), BUSY, other.Pid()},
        {"binary, live", BinaryLock(other.Pid()), BUSY, other.Pid()},
        {"no padding, live", std::to_string(other.Pid()) + "\n", BUSY, other.Pid()},
        {"ASCII, ended", AsciiLock(ended), REPLACED, 0},
        {"binary, ended", BinaryLock(ended), REPLACED, 0},
        {"binary, bytes like digits", BinaryLock(digitsLike), digitsLikeAlive ? BUSY : REPLACED,
         digitsLikeAlive ? digitsLike : 0},
        {"not a PID", "hello\n", KEPT, 0},
        {"empty", "", KEPT, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(LockPath(), c.content);
        PortFailure failure;
        const bool opened = OpenPort(&failure);
        EXPECT_EQ(opened, c.outcome != BUSY);
        if (c.outcome == BUSY) {
            EXPECT_EQ(failure.kind, PortFailureKind::BUSY);
            EXPECT_EQ(failure.lockHolder, c.holder);
            EXPECT_EQ(failure.lockFile, LockPath());
            EXPECT_EQ(failure.device, "ports/com5 -> " + pty_.SlavePath());
            EXPECT_EQ(pty_.Receive(1, 50), "");  // nothing reached the line
        }
        EXPECT_EQ(ReadFile(LockPath()), c.outcome == REPLACED ? AsciiLock(getpid()) : c.content);
        CComm().Close();
        if (c.outcome == REPLACED)
            EXPECT_FALSE(std::filesystem::exists(LockPath()));
        else
            EXPECT_EQ(ReadFile(LockPath()), c.content);
        std::filesystem::remove(LockPath());
    }
}

// A lock folder that cannot be written does not keep the port closed: the
// device's own locks still keep other programs out.
TEST_F(PortLockTest, UnwritableFolderIsSkipped)
{
    SetLockFolder(dir_.Path() + "/no-such-folder");
    ASSERT_TRUE(OpenPort());
}

TEST_F(PortLockTest, FailureKinds)
{
    std::filesystem::create_symlink("/nonexistent/tty", "ports/com1");
    std::filesystem::create_symlink("/dev/null", "ports/com2");
    const int other = open(pty_.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    const struct {
        uint8_t port;
        PortFailureKind kind;
        int error;
    } cases[] = {
        {1, PortFailureKind::NO_DEVICE, ENOENT},
        {150, PortFailureKind::NO_DEVICE, ENOENT},  // names nothing
        {2, PortFailureKind::NOT_USABLE, ENOTTY},
        {PORT, PortFailureKind::BUSY, EWOULDBLOCK},  // flock of another program
    };
    for (const auto& c : cases) {
        PortFailure failure;
        EXPECT_FALSE(CComm().Open(c.port, 9600, 8, 0, 0, FLOW_NONE, &failure)) << int(c.port);
        EXPECT_EQ(failure.kind, c.kind) << int(c.port);
        EXPECT_EQ(failure.error, c.error) << int(c.port);
        EXPECT_EQ(failure.lockHolder, 0) << int(c.port);
    }
    close(other);
    EXPECT_FALSE(std::filesystem::exists(LockPath()));
}

TEST(PortFailure, KindOfErrno)
{
    const struct {
        int error;
        PortFailureKind kind;
    } cases[] = {
        {ENOENT, PortFailureKind::NO_DEVICE},    {ENXIO, PortFailureKind::NO_DEVICE},
        {ENODEV, PortFailureKind::NO_DEVICE},    {EACCES, PortFailureKind::NO_PERMISSION},
        {EPERM, PortFailureKind::NO_PERMISSION}, {EBUSY, PortFailureKind::BUSY},
        {EWOULDBLOCK, PortFailureKind::BUSY},    {EIO, PortFailureKind::IO_ERROR},
        {ENOTTY, PortFailureKind::NOT_USABLE},   {EINVAL, PortFailureKind::NOT_USABLE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureKindOf(c.error), c.kind) << std::strerror(c.error);
}

// Built-in port nodes without a UART behind them (type 0) are absent; a port
// with a UART, or a device the folder does not list, is not.
TEST(PortFailure, UartAbsent)
{
    TempWorkDir dir;
    for (const auto& [name, type] : {std::pair{"ttyS0", "4\n"}, std::pair{"ttyS1", "0\n"}}) {
        std::filesystem::create_directory(name);
        WriteFile(std::string(name) + "/type", type);
    }
    EXPECT_FALSE(UartAbsent("/dev/ttyS0", dir.Path()));
    EXPECT_TRUE(UartAbsent("/dev/ttyS1", dir.Path()));
    EXPECT_FALSE(UartAbsent("/dev/ttyS2", dir.Path()));
    EXPECT_FALSE(UartAbsent("/dev/ttyUSB0", dir.Path()));
}
