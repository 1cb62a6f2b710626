#include "serial/PortFailure.h"

#include <cerrno>
#include <fstream>
#include <grp.h>
#include <sys/stat.h>

PortFailureKind FailureKindOf(int error)
{
    switch (error) {
    case 0: return PortFailureKind::NONE;
    // ENXIO and ENODEV: a device node whose hardware is gone (an adapter
    // unplugged while its node lingers) counts as absent, like ENOENT.
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV: return PortFailureKind::NO_DEVICE;
    case EACCES:
    case EPERM: return PortFailureKind::NO_PERMISSION;
    case EBUSY:
    case EWOULDBLOCK: return PortFailureKind::BUSY;
    case EIO: return PortFailureKind::IO_ERROR;
    default: return PortFailureKind::NOT_USABLE;
    }
}

bool UartAbsent(const std::string& resolvedDevice, const std::string& sysClassTty)
{
    const size_t slash = resolvedDevice.rfind('/');
    const std::string name = resolvedDevice.substr(slash == std::string::npos ? 0 : slash + 1);
    std::ifstream typeFile(sysClassTty + "/" + name + "/type");
    int type = -1;
    return typeFile >> type && type == 0;
}

void DescribeDeviceGroup(const std::string& devicePath, PortFailure& failure)
{
    struct stat st;
    if (stat(devicePath.c_str(), &st) != 0)
        return;
    const group* owner = getgrgid(st.st_gid);
    failure.group = owner ? owner->gr_name : std::to_string(st.st_gid);
    // Membership helps only when the group may read and write; root's group
    // on a 0600 device (a built-in port) is not one to join.
    failure.groupMayUse =
        st.st_gid != 0 && (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
}
