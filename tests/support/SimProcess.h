// The simulated camera as a process of its own: the tevo3-sim tool (its path
// in FOTOTEVO3_SIM_TOOL) run as a child of the test, with its traffic
// (--verbose) written to a file. For the tests that drive a program talking
// to the camera over its pseudo-terminal, as a real camera is reached.
//
//     SimProcess sim;
//     ASSERT_TRUE(sim.Start({"--card", card, "--speed", "7"}, folder + "/traffic.log"));
//     ... connect to sim.DevicePath() ...
//     EXPECT_EQ(sim.Requests().back(), "ATO\\r");
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TimeBounds.h"

#ifndef FOTOTEVO3_SIM_TOOL
#error "FOTOTEVO3_SIM_TOOL must name the tevo3-sim program"
#endif

// The whole content of a file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file and folder below `root`, relative and sorted ("DCIM/",
// "DCIM/A.JPG"); none when `root` does not exist.
inline std::vector<std::string> TreeUnder(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    if (!fs::exists(root))
        return out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        std::string relative = fs::relative(e.path(), root).string();
        if (e.is_directory())
            relative += "/";
        out.push_back(relative);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The tevo3-sim tool run as a child process for one test, with its traffic
// (--verbose) written to a file; stopped with SIGTERM at the end.
class SimProcess {
public:
    SimProcess() = default;
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    ~SimProcess() { Stop(); }

    // Starts the tool with `args` and waits for the pty path it prints and,
    // unless `link` is empty, for the port link it makes afterwards at `link`.
    bool Start(const std::vector<std::string>& args, const std::string& trafficFile,
               const std::string& link = "")
    {
        Stop();
        devicePath_.clear();
        trafficFile_ = trafficFile;
        int out[2];
        if (pipe(out) != 0)
            return false;
        std::vector<std::string> all = {FOTOTEVO3_SIM_TOOL, "--verbose"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // The camera goes when the test program does, even when it is
            // killed at its time limit.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            const int in = open("/dev/null", O_RDONLY);
            const int traffic = open(trafficFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || traffic < 0 || dup2(in, 0) < 0 || dup2(out[1], 1) < 0 ||
                dup2(traffic, 2) < 0)
                _exit(127);
            close(out[0]);
            close(out[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        stdout_ = out[0];
        if (pid_ < 0)
            return false;
        return ReadLine(devicePath_) && !devicePath_.empty() && (link.empty() || WaitForLink(link));
    }

    const std::string& DevicePath() const { return devicePath_; }
    pid_t Pid() const { return pid_; }

    // The requests the camera received, as its traffic log writes them
    // (escaped: "AT$C=NAME\r" is "AT$C=NAME\\r").
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> requests;
        std::ifstream in(trafficFile_);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("<- ", 0) == 0)
                requests.push_back(line.substr(3));
        return requests;
    }

    // Ends the camera at once with `signal` (SIGKILL: no clean-up, as a
    // camera pulled from the line) and waits for the process to go.
    void Kill(int signal)
    {
        if (pid_ > 0) {
            kill(pid_, signal);
            Reaped(-1);
            pid_ = -1;
        }
    }

    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            if (!Reaped(Bound(5000))) {
                kill(pid_, SIGKILL);
                Reaped(-1);
            }
            pid_ = -1;
        }
        if (stdout_ >= 0)
            close(stdout_);
        stdout_ = -1;
    }

private:
    bool ReadLine(std::string& line) const
    {
        const int deadline = Bound(10000);
        for (int waited = 0; waited < deadline; waited += 50) {
            pollfd p = {stdout_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            char c;
            while (read(stdout_, &c, 1) == 1) {
                if (c == '\n')
                    return true;
                line += c;
            }
            return false;  // the tool ended before its line
        }
        return false;
    }

    static bool WaitForLink(const std::string& link)
    {
        for (int waited = 0; waited < Bound(10000); waited += 10) {
            if (std::filesystem::is_symlink(link))
                return true;
            usleep(10 * 1000);
        }
        return false;
    }

    // True once the process has ended, waiting up to `ms` (-1 for good).
    bool Reaped(int ms) const
    {
        for (int waited = 0; ms < 0 || waited <= ms; waited += 10) {
            int status;
            if (waitpid(pid_, &status, ms < 0 ? 0 : WNOHANG) != 0)
                return true;
            usleep(10 * 1000);
        }
        return false;
    }

    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string devicePath_;
    std::string trafficFile_;
};
