#include "serial/PortLock.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <unistd.h>

namespace {

const char* const SYSTEM_LOCK_FOLDER = "/run/lock";
const char* const OLD_LOCK_FOLDER = "/var/lock";
constexpr size_t LOCK_TEXT_MAX = 64;

std::mutex folderMutex;
std::string lockFolderOverride;

std::string Resolved(const char* path)
{
    char resolved[PATH_MAX];
    return realpath(path, resolved) ? std::string(resolved) : std::string();
}

// "      1234\n" (leading blanks, digits, then only white space) -> 1234; else 0.
pid_t AsciiPid(const char* text)
{
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    if (end == text || pid <= 0 || pid > INT_MAX)
        return 0;
    while (*end == ' ' || *end == '\n' || *end == '\r' || *end == '\t')
        ++end;
    return *end == '\0' ? pid_t(pid) : 0;
}

// The lock file's PID; 0 when the file is missing or holds no PID. Read
// without following a symlink: a world-writable folder may hold a planted one.
pid_t LockPid(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return 0;
    char text[LOCK_TEXT_MAX + 1];
    const ssize_t length = read(fd, text, LOCK_TEXT_MAX);
    close(fd);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    // A text lock holds no NUL byte; a binary one always does (a PID is below
    // 2^24), and its first bytes may look like digits: 14368 is " 8\0\0".
    const bool textLock = std::strlen(text) == size_t(length);
    if (textLock)
        if (const pid_t pid = AsciiPid(text))
            return pid;
    if (length == 4) {
        int32_t binary;
        std::memcpy(&binary, text, sizeof binary);
        return binary > 0 ? pid_t(binary) : 0;
    }
    return 0;
}

bool ProcessAlive(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// Creates the lock naming this process; false when the file exists or the
// folder cannot be written. O_EXCL makes two programs racing for the same
// port agree on one winner; O_NOFOLLOW refuses a planted symlink.
bool WriteOwnLock(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", int(getpid()));
    const bool written = write(fd, text, size_t(length)) == length;
    close(fd);
    if (!written)
        unlink(path.c_str());
    return written;
}

// Removes the lock at `path` when it names a process that has ended; a lock
// that names no process (perhaps being written this moment) stays.
bool RemoveStaleLock(const std::string& path)
{
    const pid_t pid = LockPid(path);
    return pid > 0 && pid != getpid() && !ProcessAlive(pid) && unlink(path.c_str()) == 0;
}

}  // namespace

std::vector<std::string> LockFolders()
{
    {
        std::lock_guard<std::mutex> lock(folderMutex);
        if (!lockFolderOverride.empty())
            return {lockFolderOverride};
    }
    std::vector<std::string> folders{SYSTEM_LOCK_FOLDER};
    const std::string old = Resolved(OLD_LOCK_FOLDER);
    if (!old.empty() && old != Resolved(SYSTEM_LOCK_FOLDER))
        folders.push_back(OLD_LOCK_FOLDER);
    return folders;
}

void SetLockFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(folderMutex);
    lockFolderOverride = folder;
}

std::string LockFolderSetting()
{
    std::lock_guard<std::mutex> lock(folderMutex);
    return lockFolderOverride;
}

std::string LockFileName(const std::string& resolvedDevice)
{
    const std::string devFolder = "/dev/";
    std::string name;
    if (resolvedDevice.compare(0, devFolder.size(), devFolder) == 0) {
        name = resolvedDevice.substr(devFolder.size());
        for (char& c : name)
            if (c == '/')
                c = '_';
    } else {
        const size_t slash = resolvedDevice.rfind('/');
        name = slash == std::string::npos ? resolvedDevice : resolvedDevice.substr(slash + 1);
    }
    return "LCK.." + name;
}

pid_t LiveLockHolder(const std::string& path)
{
    const pid_t pid = LockPid(path);
    return pid > 0 && ProcessAlive(pid) ? pid : 0;
}

PortLocks TakePortLocks(const std::string& resolvedDevice)
{
    PortLocks locks;
    const std::string name = LockFileName(resolvedDevice);
    for (const std::string& folder : LockFolders()) {
        const std::string path = folder + "/" + name;
        if (WriteOwnLock(path)) {
            locks.written.push_back(path);
            continue;
        }
        const pid_t holder = LiveLockHolder(path);
        if (holder > 0 && holder != getpid()) {
            ReleasePortLocks(locks.written);
            locks.written.clear();
            locks.holder = holder;
            locks.holderLock = path;
            return locks;
        }
        // A lock left by a process that has ended is replaced by ours: left in
        // place, it would make the port look busy as soon as another process
        // is given the same PID.
        if (RemoveStaleLock(path) && WriteOwnLock(path))
            locks.written.push_back(path);
    }
    return locks;
}

void ReleasePortLocks(const std::vector<std::string>& written)
{
    for (const std::string& path : written)
        if (LockPid(path) == getpid())
            unlink(path.c_str());
}
