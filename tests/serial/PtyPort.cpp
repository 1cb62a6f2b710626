/*
 * Gives the serial tests a scratch working directory, pseudo-terminal pairs linked into it, and
 * waits with a time limit. A PtyPort needs the ports folder that TempWorkDir creates, so the
 * directory object comes first. Send and Receive use the master descriptor, so neither moves bytes
 * after HangUp.
 */
#include "PtyPort.h"

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <thread>
#include <unistd.h>

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        // One last check counts a condition that came true during the final sleep.
        if (std::chrono::steady_clock::now() >= end)
            return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TempWorkDir::TempWorkDir()
{
    char templ[] = "/tmp/fototevo3-serial-XXXXXX";
    if (!mkdtemp(templ))
        throw std::runtime_error("mkdtemp failed");
    path_ = templ;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
    std::filesystem::create_directory("ports");
}

TempWorkDir::~TempWorkDir()
{
    // Leaves the folder before deleting it; the error code keeps a failed removal from throwing
    // out of the destructor.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

PtyPort::PtyPort(uint8_t number)
{
    char name[256];
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Raw mode stops the terminal from echoing or translating bytes, such as CR into NL.
    termios raw;
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    slavePath_ = name;
    std::filesystem::create_symlink(slavePath_, "ports/com" + std::to_string(number));
}

PtyPort::~PtyPort()
{
    HangUp();
    if (slave_ >= 0)
        close(slave_);
}

void PtyPort::Send(const std::string& bytes)
{
    // A write may take only part of the bytes, so the rest follows from this offset.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            throw std::runtime_error("write to the pseudo-terminal failed");
        done += size_t(n);
    }
}

std::string PtyPort::Receive(size_t count, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string got;
    while (got.size() < count) {
        // Recomputed each round, so the limit covers the whole call, not each chunk.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{master_, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0)
            break;
        char chunk[512];
        const ssize_t n = read(master_, chunk, std::min(sizeof chunk, count - got.size()));
        if (n <= 0)
            break;
        got.append(chunk, size_t(n));
    }
    return got;
}

void PtyPort::HangUp()
{
    if (master_ >= 0)
        close(master_);
    // Makes a second call, such as the destructor's, do nothing.
    master_ = -1;
}

int OpenDescriptorCount()
{
    int count = 0;
    // The iterator's own descriptor is counted too, so compare two counts.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}
