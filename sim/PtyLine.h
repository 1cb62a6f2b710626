// The camera's end of a pseudo-terminal. The slave is kept open as well, so
// that the program closing and reopening its side never hangs the line up.
#pragma once

#include <atomic>
#include <string>

namespace tevo3sim {

class PtyLine {
public:
    enum class Event { Data, Wake, Gone };

    ~PtyLine() { Close(); }
    bool Open();                 // openpty, raw slave, non-blocking master, wake pipe
    // Waits until the other side has read what was sent (at most maxMs):
    // closing the pty throws away bytes still waiting on the slave.
    void Drain(int maxMs);
    void CloseDevice();          // closes the pty (the device disappears); the wake pipe stays
    void Close();                // closes everything
    const std::string& SlavePath() const { return path_; }

    // The speed in bit/s that the other side has set on the line (0 unknown).
    int ProgramBaud() const;
    // Waits for received bytes or a stop request (timeoutMs -1: no limit).
    Event Wait(int timeoutMs);
    std::string Read();
    // Writes all bytes. With baud > 0 every byte leaves only once its 10 bit
    // times are over, on an absolute schedule so that sleeping never adds up.
    bool Write(const std::string& bytes, int baud);
    // Sleeps; false when a stop was requested.
    bool Sleep(int ms);
    void RequestStop();          // any thread
    bool StopRequested() const { return stop_; }

private:
    bool WriteNow(const char* data, size_t size);

    int master_ = -1;            // the camera reads and writes here
    int slave_ = -1;             // held open only to keep the line up
    int wake_[2] = {-1, -1};     // pipe that interrupts waits and sleeps
    std::string path_;           // the slave's device path
    std::atomic<bool> stop_{false};
};

}  // namespace tevo3sim
