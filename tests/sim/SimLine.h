// The test's own end of the line: plain termios on the camera's pty, as a
// program would open a serial port.
#pragma once

#include <string>

class SimLine {
public:
    ~SimLine() { Close(); }
    // Opens the device raw at `baud` bit/s (8N1, non-blocking reads).
    bool Open(const std::string& path, int baud);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    void Send(const std::string& bytes);
    // Everything that arrives within `ms`.
    std::string ReadFor(int ms);
    // Bytes up to and including the first CR; "" on time-out.
    std::string ReadLine(int timeoutMs = 2000);
    // Exactly `n` bytes (fewer on time-out).
    std::string ReadBytes(size_t n, int timeoutMs = 2000);
    // True when the other end has gone (read reports end or error).
    bool Gone(int timeoutMs);

private:
    std::string pending_;   // bytes read beyond the last answer taken
    int fd_ = -1;
};
