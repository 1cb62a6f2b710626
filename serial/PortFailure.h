// Why a port could not be opened, in the terms the user can act on.
#pragma once

#include <string>
#include <sys/types.h>

enum class PortFailureKind {
    NONE,           // opened
    NO_DEVICE,      // the number names nothing or the device does not exist
    NO_PERMISSION,  // EACCES/EPERM: the user may not open the device
    BUSY,           // another program holds it: a live lock file, flock, exclusive mode
    IO_ERROR,       // EIO: the driver found no working hardware behind the device
    NOT_USABLE,     // anything else: not a terminal, a speed the driver refuses, ...
};

struct PortFailure {
    PortFailureKind kind = PortFailureKind::NONE;
    int error = 0;             // errno of the failed call
    std::string device;        // PortDeviceDescription of the port
    pid_t lockHolder = 0;      // BUSY: the live process its lock file names, 0 = unknown
    std::string lockFile;      // BUSY with a lock holder: the lock file
    std::string group;         // NO_PERMISSION: the group that owns the device
    bool groupMayUse = false;  // NO_PERMISSION: that group may read and write it
};

// The kind of an errno from opening or locking a device.
PortFailureKind FailureKindOf(int error);

// True when the kernel keeps a node for a serial port that has no UART
// behind it (the 8250 driver makes /dev/ttyS0..3 on every PC; opening one
// without hardware gives EIO): its `type` in `sysClassTty` is 0. Such a port
// counts as absent, not as an input/output error.
bool UartAbsent(const std::string& resolvedDevice, const std::string& sysClassTty = "/sys/class/tty");

// Fills the group fields of a NO_PERMISSION failure from the device's owner.
void DescribeDeviceGroup(const std::string& devicePath, PortFailure& failure);
