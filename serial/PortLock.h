// UUCP lock files of serial devices (LCK..ttyUSB0 in /run/lock), the
// convention by which programs that open serial ports keep out of each
// other's way even when they do not use exclusive mode.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The folders where locks are looked for and written: the folder set by
// SetLockFolder, else /run/lock, plus /var/lock when that is a different folder.
std::vector<std::string> LockFolders();

// Makes `folder` the only lock folder (tests point it at a temporary folder);
// an empty text goes back to the system's folders.
void SetLockFolder(const std::string& folder);
// The folder SetLockFolder set; empty for the system's folders.
std::string LockFolderSetting();

// The lock file name of a device, from its resolved path: "LCK..ttyUSB0" for
// /dev/ttyUSB0. A device in a subfolder of /dev keeps the subfolder with "_"
// ("LCK..pts_3" for /dev/pts/3): not a name other programs look for, but two
// copies of this program on the same pseudo-terminal (the simulated camera)
// see each other's lock.
std::string LockFileName(const std::string& resolvedDevice);

// The process named by the lock file at `path`, when it is alive: a PID as
// ASCII text (the usual "%10d\n") or as a 4-byte binary number (old style).
// 0 when there is no lock, it names no process, or its process has ended (a
// stale lock).
pid_t LiveLockHolder(const std::string& path);

// The locks taken for one device.
struct PortLocks {
    std::vector<std::string> written;  // lock files this process created
    pid_t holder = 0;                  // the live process that holds the device, 0 = none
    std::string holderLock;            // the lock file that names it
};

// Takes the device's lock in every lock folder: a lock of a live process
// (other than this one) makes the device busy (holder set, nothing written);
// a stale lock is replaced by this process's own; a lock that names no process
// is left alone; a folder that cannot be written is skipped.
PortLocks TakePortLocks(const std::string& resolvedDevice);

// Removes the lock files that still name this process.
void ReleasePortLocks(const std::vector<std::string>& written);
