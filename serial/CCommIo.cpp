// Reading and writing the open serial port. Reads never block; the waits in
// Write and ReadWithDeadline sleep in poll() instead of spinning.
#include "serial/CComm.h"
#include "serial/SerialState.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

// A write that makes no progress for this long (flow control holding the
// line, a vanished device) is given up.
constexpr int WRITE_STALL_MS = 1000;
// Interval at which the driver's transmit queue is checked while it drains.
constexpr auto DRAIN_POLL = std::chrono::milliseconds(1);
// Pause when poll() keeps reporting a descriptor that gives no bytes (hang-up).
constexpr auto HANGUP_BACKOFF = std::chrono::milliseconds(1);

uint32_t TickMs()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool WaitWritable(int fd)
{
    pollfd p{fd, POLLOUT, 0};
    int r;
    do {
        r = poll(&p, 1, WRITE_STALL_MS);
    } while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP | POLLNVAL));
}

// Waits until the driver has sent what it holds, so that a write is over
// when its bytes are on the line (and a following Close discards nothing).
// Gives up when the queue stops shrinking.
void DrainOutput(int fd)
{
    using Clock = std::chrono::steady_clock;
    int lastQueued = -1;
    auto lastProgress = Clock::now();
    for (;;) {
        int queued = 0;
        if (ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0)
            return;
        if (queued != lastQueued) {
            lastQueued = queued;
            lastProgress = Clock::now();
        } else if (Clock::now() - lastProgress > std::chrono::milliseconds(WRITE_STALL_MS)) {
            return;
        }
        std::this_thread::sleep_for(DRAIN_POLL);
    }
}

}  // namespace

bool CComm::Write(const void* data, uint16_t length)
{
    const int fd = portHandle;
    if (fd <= 0)
        return false;
    const auto* next = static_cast<const uint8_t*>(data);
    size_t left = length;
    while (left > 0) {
        const ssize_t n = ::write(fd, next, left);
        if (n > 0) {
            next += n;
            left -= size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if ((n == 0 || errno == EAGAIN) && WaitWritable(fd)) {
            continue;
        } else {
            return false;
        }
    }
    DrainOutput(fd);
    serialState.bytesSent += length;
    return true;
}

uint32_t CComm::ReadAvailable(uint8_t* buffer, uint32_t maxLength)
{
    const int fd = portHandle;
    int waiting = 0;
    if (fd <= 0 || maxLength == 0 || ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0)
        return 0;
    const size_t wanted = uint32_t(waiting) < maxLength ? size_t(waiting) : size_t(maxLength);
    const ssize_t n = ::read(fd, buffer, wanted);
    return n > 0 ? uint32_t(n) : 0;
}

uint8_t CComm::ReadByte(int& count)
{
    count = 0;
    const int fd = portHandle;
    uint8_t byte = 0;
    if (fd <= 0 || ::read(fd, &byte, 1) != 1)
        return 0;
    count = 1;
    serialState.bytesTaken += 1;
    return byte;
}

uint16_t CComm::ReadWithDeadline(uint8_t* buffer, uint16_t length, uint32_t timeoutMs,
                                 const std::atomic<bool>* abandon)
{
    std::memset(buffer, 0, length);
    const uint32_t start = TickMs();
    uint16_t count = 0;
    bool wokeForNothing = false;
    // A zero-length buffer has no room for even one byte.
    if (length == 0)
        return 0;
    for (uint32_t elapsed = 0; elapsed < timeoutMs; elapsed = TickMs() - start) {
        int got = 0;
        const uint8_t byte = ReadByte(got);
        if (got) {
            buffer[count++] = byte;
            if (count == length)
                break;
            wokeForNothing = false;
            continue;
        }
        const int fd = portHandle;
        if (fd <= 0)
            break;
        if (wokeForNothing)
            std::this_thread::sleep_for(HANGUP_BACKOFF);
        if (abandon && *abandon)
            break;
        uint32_t left = timeoutMs - elapsed;
        if (abandon && left > uint32_t(ABANDON_CHECK_MS))
            left = ABANDON_CHECK_MS;
        pollfd p{fd, POLLIN, 0};
        wokeForNothing = poll(&p, 1, left > INT_MAX ? INT_MAX : int(left)) > 0;
    }
    return count;
}
