// A pseudo-terminal with no camera behind it, for the search tests and the
// search benchmark.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal linked as ports/com<n> with no camera behind it: it
// records whatever the program writes and stays silent.
class SilentPort {
public:
    explicit SilentPort(int n)
    {
        char name[256];
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            return;
        termios raw;
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);  // no echo of the program's bytes
        std::filesystem::create_directories("ports");
        std::filesystem::create_symlink(name, "ports/com" + std::to_string(n));
        device_ = name;
        reader_ = std::thread([this] { Read(); });
    }
    ~SilentPort()
    {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        close(master_);
        close(slave_);
    }
    bool Ok() const { return master_ >= 0; }
    const std::string& Device() const { return device_; }
    std::string Received() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void Read()
    {
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN))
                continue;
            char buffer[256];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                received_.append(buffer, n);
            }
        }
    }

    int master_ = -1;
    int slave_ = -1;  // kept open so that the line stays up between the program's opens
    std::string device_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::string received_;
};
