// Opening and closing the serial port with termios.
#include "serial/CComm.h"

#include "serial/PortLock.h"
#include "serial/SerialState.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

std::atomic<int> CComm::portHandle{0};

namespace {

// The lock files written for the port in portHandle; whichever thread closes
// the port removes them.
std::mutex heldLocksMutex;
std::vector<std::string> heldLocks;

}  // namespace

CComm::~CComm() = default;

namespace {

struct SpeedCode {
    int32_t bitsPerSecond;
    speed_t code;
};

constexpr SpeedCode SPEEDS[] = {
    {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200},
    {300, B300}, {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400},
    {4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800},
    {500000, B500000}, {576000, B576000}, {921600, B921600}, {1000000, B1000000},
    {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
    {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000},
    {4000000, B4000000},
};

bool SpeedCodeFor(int32_t speed, speed_t& code)
{
    for (const SpeedCode& entry : SPEEDS) {
        if (entry.bitsPerSecond == speed) {
            code = entry.code;
            return true;
        }
    }
    return false;
}

bool DataBitsFlag(uint8_t dataBits, tcflag_t& flag)
{
    switch (dataBits) {
    case 5: flag = CS5; return true;
    case 6: flag = CS6; return true;
    case 7: flag = CS7; return true;
    case 8: flag = CS8; return true;
    default: return false;
    }
}

// Parity codes as the line has always used them: 1 odd, 2 even, 3 mark, 4 space.
void ApplyParity(termios& t, uint8_t parity)
{
    t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    t.c_iflag &= ~INPCK;
    if (parity == 0)
        return;
    t.c_cflag |= PARENB;
    t.c_iflag |= INPCK;
    if (parity == 1 || parity == 3)
        t.c_cflag |= PARODD;
    if (parity == 3 || parity == 4)
        t.c_cflag |= CMSPAR;
}

// `before` holds the driver's settings as found, for the codes that keep them.
void ApplyFlow(termios& t, const termios& before, uint8_t flow)
{
    const tcflag_t softFlow = IXON | IXOFF;
    t.c_cflag &= ~CRTSCTS;
    t.c_iflag &= ~softFlow;
    switch (flow) {
    case FLOW_NONE: break;
    case FLOW_HARDWARE: t.c_cflag |= CRTSCTS; break;
    case FLOW_XONXOFF: t.c_iflag |= softFlow; break;
    default:
        t.c_cflag |= before.c_cflag & CRTSCTS;
        t.c_iflag |= before.c_iflag & softFlow;
        break;
    }
}

// Data bits, parity, stop bits and flow control as Open takes them.
struct LineFormat {
    uint8_t dataBits;
    uint8_t parity;
    uint8_t stopBits;
    uint8_t flow;
};

bool ConfigureLine(int fd, int32_t speed, const LineFormat& format)
{
    speed_t speedCode;
    tcflag_t sizeFlag;
    termios before;
    if (!SpeedCodeFor(speed, speedCode) || !DataBitsFlag(format.dataBits, sizeFlag) || tcgetattr(fd, &before) != 0)
        return false;

    termios t = before;
    cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | CSTOPB | HUPCL);
    t.c_cflag |= sizeFlag | CREAD | CLOCAL;
    if (format.stopBits != 0)
        t.c_cflag |= CSTOPB;
    ApplyParity(t, format.parity);
    ApplyFlow(t, before, format.flow);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, speedCode) != 0 || cfsetospeed(&t, speedCode) != 0)
        return false;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

// Keeps the handle off 0, which means "no port".
int AwayFromZero(int fd)
{
    if (fd != 0)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
    close(fd);
    return moved;
}

bool Failed(PortFailure& why, int error)
{
    why.error = error;
    why.kind = FailureKindOf(error);
    return false;
}

// Opens, locks and configures the device; the descriptor, or -1 with `why` filled.
int OpenDevice(const std::string& path, int32_t speed, const LineFormat& format, PortFailure& why)
{
    const int fd = AwayFromZero(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd < 0) {
        Failed(why, errno);
        return -1;
    }
    // TIOCEXCL keeps other programs out, but root ignores it; the lock also
    // makes a second open fail for root and within this process.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
        Failed(why, errno);
        close(fd);
        return -1;
    }
    errno = EINVAL;  // what a refused speed or format reports
    if (!ConfigureLine(fd, speed, format)) {
        Failed(why, errno);
        // The exclusive mode belongs to the device, not to this handle: lift
        // it, or the next open by an ordinary user would be refused.
        ioctl(fd, TIOCNXCL);
        close(fd);
        return -1;
    }
    // Devices without modem lines (pseudo-terminals) answer ENOTTY: nothing to clear.
    const int dtr = TIOCM_DTR;
    ioctl(fd, TIOCMBIC, &dtr);
    return fd;
}

}  // namespace

bool CComm::Open(uint8_t port, int32_t speed, uint8_t dataBits, uint8_t parity, uint8_t stopBits, uint8_t flow,
                 PortFailure* failure)
{
    PortFailure local;
    PortFailure& why = failure ? *failure : local;
    why = PortFailure();
    const std::string path = PortDevicePath(port);
    if (path.empty())
        return Failed(why, ENOENT);
    why.device = PortDeviceDescription(port);
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved))
        return Failed(why, errno);

    const PortLocks locks = TakePortLocks(resolved);
    if (locks.holder > 0) {
        why.lockHolder = locks.holder;
        why.lockFile = locks.holderLock;
        return Failed(why, EBUSY);
    }
    const int fd = OpenDevice(path, speed, LineFormat{dataBits, parity, stopBits, flow}, why);
    if (fd < 0) {
        ReleasePortLocks(locks.written);
        if (why.kind == PortFailureKind::IO_ERROR && UartAbsent(resolved))
            why.kind = PortFailureKind::NO_DEVICE;
        if (why.kind == PortFailureKind::NO_PERMISSION)
            DescribeDeviceGroup(resolved, why);
        return false;
    }
    {
        // Appended: should a port be opened while another is still open, the
        // first one's lock is still removed by the next Close.
        std::lock_guard<std::mutex> guard(heldLocksMutex);
        heldLocks.insert(heldLocks.end(), locks.written.begin(), locks.written.end());
    }
    portHandle = fd;
    return true;
}

void CComm::Close()
{
    // The exchange makes a close racing with the other thread's close happen once.
    const int fd = portHandle.exchange(0);
    if (fd <= 0)
        return;
    // Unsent output is discarded only when the driver reports some: flushing
    // the output of a pseudo-terminal also drops bytes already handed to the
    // far end.
    int unread = 0;
    if (ioctl(fd, FIONREAD, &unread) == 0 && unread > 0)
        serialState.bytesTaken += uint64_t(unread);
    tcflush(fd, TCIFLUSH);
    int unsent = 0;
    if (ioctl(fd, TIOCOUTQ, &unsent) != 0 || unsent > 0)
        tcflush(fd, TCOFLUSH);
    ioctl(fd, TIOCNXCL);
    close(fd);
    std::vector<std::string> locks;
    {
        std::lock_guard<std::mutex> guard(heldLocksMutex);
        locks.swap(heldLocks);
    }
    ReleasePortLocks(locks);
}
