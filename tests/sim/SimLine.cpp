/*
 * Opens the camera's pty as a raw serial line and exchanges bytes with it under time limits. Each
 * read waits in poll() against a fixed end time, so bytes that trickle in do not extend the limit.
 * What arrives beyond the requested answer stays in pending_, which the next read uses first; the
 * order of the reads therefore decides who gets which bytes.
 */
#include "sim/SimLine.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A rate that is not listed is opened as 115200.
speed_t SpeedOf(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return B115200;
    }
}

// Never negative, because poll() takes a negative time-out as waiting without end.
int MsLeft(Clock::time_point end)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

bool SimLine::Open(const std::string& path, int baud)
{
    // Lets an open object be opened again without leaking the earlier descriptor.
    Close();
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        return false;
    termios tio{};
    tcgetattr(fd_, &tio);
    cfmakeraw(&tio);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&tio, SpeedOf(baud));
    cfsetospeed(&tio, SpeedOf(baud));
    tcsetattr(fd_, TCSANOW, &tio);
    // Together with clearing pending_, this keeps bytes of an earlier session from being taken for
    // an answer.
    tcflush(fd_, TCIOFLUSH);
    pending_.clear();
    return true;
}

void SimLine::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void SimLine::Send(const std::string& bytes)
{
    size_t done = 0;
    // write() may accept only part of the bytes; the loop goes on with the rest.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// Listens for the whole time even when bytes came early, and returns sooner only when a read
// brings nothing.
std::string SimLine::ReadFor(int ms)
{
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    std::string out;
    out.swap(pending_);
    char buffer[4096];
    for (int left = MsLeft(end); left > 0; left = MsLeft(end)) {
        pollfd fd = {fd_, POLLIN, 0};
        if (poll(&fd, 1, left) <= 0)
            continue;
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

std::string SimLine::ReadLine(int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
        // pending_ is searched before waiting, so the second of two lines that came in one read is
        // returned at once. After a time-out an unfinished line stays there for the next call.
        const size_t cr = pending_.find('\r');
        if (cr != std::string::npos) {
            const std::string line = pending_.substr(0, cr + 1);
            pending_.erase(0, cr + 1);
            return line;
        }
        pollfd fd = {fd_, POLLIN, 0};
        if (MsLeft(end) == 0 || poll(&fd, 1, MsLeft(end)) <= 0)
            return std::string();
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0)
            pending_.append(buffer, static_cast<size_t>(n));
    }
}

// Unlike ReadLine, a time-out here hands out the bytes that did come and removes them from
// pending_.
std::string SimLine::ReadBytes(size_t count, int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    while (pending_.size() < count) {
        pollfd fd = {fd_, POLLIN, 0};
        if (MsLeft(end) == 0 || poll(&fd, 1, MsLeft(end)) <= 0)
            break;
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0)
            pending_.append(buffer, static_cast<size_t>(n));
    }
    const std::string out = pending_.substr(0, count);
    pending_.erase(0, out.size());
    return out;
}

// Bytes that arrive meanwhile are read and dropped, not kept in pending_, so an answer still
// wanted must be read before. EAGAIN only means that nothing is there to read and does not count
// as an end.
bool SimLine::Gone(int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    while (MsLeft(end) > 0) {
        pollfd fd = {fd_, POLLIN, 0};
        const int r = poll(&fd, 1, MsLeft(end));
        if (r > 0 && (fd.revents & (POLLHUP | POLLERR)))
            return true;
        if (r > 0) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EAGAIN))
                return true;
        }
    }
    return false;
}
