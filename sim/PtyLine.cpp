#include "sim/PtyLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace tevo3sim {

namespace {

using Clock = std::chrono::steady_clock;

int BaudOf(speed_t s)
{
    switch (s) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

bool PtyLine::Open()
{
    Close();
    stop_ = false;
    char name[256] = {0};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        return false;
    path_ = name;
    // A cooked slave would echo the camera's answers back to it.
    termios tio{};
    if (tcgetattr(slave_, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(slave_, TCSANOW, &tio);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) {
        Close();
        return false;
    }
    return true;
}

void PtyLine::Drain(int maxMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(maxMs);
    // Written bytes reach the slave's queue through a kernel work queue, so
    // an empty queue right after the write proves nothing: give them time first.
    if (!Sleep(100))
        return;
    int waiting = 0;
    while (slave_ >= 0 && Clock::now() < end && ioctl(slave_, FIONREAD, &waiting) == 0 &&
           waiting > 0) {
        if (!Sleep(5))
            return;
    }
}

void PtyLine::CloseDevice()
{
    CloseFd(slave_);
    CloseFd(master_);
}

void PtyLine::Close()
{
    CloseDevice();
    CloseFd(wake_[0]);
    CloseFd(wake_[1]);
}

int PtyLine::ProgramBaud() const
{
    termios tio{};
    if (slave_ < 0 || tcgetattr(slave_, &tio) != 0)
        return 0;
    const speed_t in = cfgetispeed(&tio);
    return BaudOf(in != B0 ? in : cfgetospeed(&tio));
}

PtyLine::Event PtyLine::Wait(int timeoutMs)
{
    pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int n = poll(fds, 2, timeoutMs);
    if (stop_ || (n > 0 && (fds[1].revents & POLLIN)))
        return Event::Wake;
    if (n > 0 && (fds[0].revents & POLLIN))
        return Event::Data;
    if (n > 0 && (fds[0].revents & (POLLERR | POLLNVAL)))
        return Event::Gone;
    // No slave open (only if something closed ours): nothing can come, and
    // poll would report the hang-up at once, again and again.
    if (n > 0 && (fds[0].revents & POLLHUP))
        Sleep(10);
    if (n < 0 && errno != EINTR)
        return Event::Gone;
    return Event::Wake;
}

std::string PtyLine::Read()
{
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

bool PtyLine::WriteNow(const char* data, size_t size)
{
    while (size > 0) {
        if (stop_ || master_ < 0)
            return false;
        const ssize_t n = ::write(master_, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd fds[2] = {{master_, POLLOUT, 0}, {wake_[0], POLLIN, 0}};
        poll(fds, 2, 100);
    }
    return true;
}

bool PtyLine::Write(const std::string& bytes, int baud)
{
    if (baud <= 0)
        return WriteNow(bytes.data(), bytes.size());
    const auto start = Clock::now();
    const double byteSeconds = 10.0 / baud;
    size_t sent = 0;
    while (sent < bytes.size()) {
        // Bytes whose 10 bit times are over by now.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        size_t due = static_cast<size_t>(elapsed / byteSeconds);
        due = std::min(due, bytes.size());
        if (due > sent) {
            if (!WriteNow(bytes.data() + sent, due - sent))
                return false;
            sent = due;
            continue;
        }
        const double nextAt = (sent + 1) * byteSeconds;
        const auto wait = std::chrono::duration<double>(nextAt - elapsed);
        // Sleep at least a millisecond: several fast bytes then go in one write.
        const int ms = std::max(1, static_cast<int>(std::ceil(wait.count() * 1000.0)));
        if (!Sleep(ms))
            return false;
    }
    return true;
}

bool PtyLine::Sleep(int ms)
{
    // Plain sleeps in short slices, so that a stop request is seen within
    // 20 ms. (A poll on the wake pipe would return at once while a wake byte
    // waits for the serving loop, and rounding what is left down to whole
    // milliseconds would end a 1 ms wait at once: both turned waits into spins.)
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!stop_) {
        const auto now = Clock::now();
        if (now >= end)
            return true;
        std::this_thread::sleep_until(std::min(end, now + std::chrono::milliseconds(20)));
    }
    return false;
}

void PtyLine::RequestStop()
{
    stop_ = true;
    if (wake_[1] >= 0) {
        const char c = 1;
        if (::write(wake_[1], &c, 1) < 0) {
            // The waits also look at stop_; a full pipe already wakes them.
        }
    }
}

}  // namespace tevo3sim
