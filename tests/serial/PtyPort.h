// Pseudo-terminals standing in for serial ports: the slave side is linked as
// ports/comN in a temporary working directory, the test drives the master
// side as the far end of the line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Checks `pred` every millisecond until it holds or `timeoutMs` pass; returns pred().
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs);

// A fresh temporary folder made the working directory for the object's life.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    const std::string& Path() const { return path_; }
private:
    std::string path_;
    std::string previous_;
};

class PtyPort {
public:
    // Links the new pseudo-terminal as ports/com<number> in the working directory.
    explicit PtyPort(uint8_t number);
    ~PtyPort();

    const std::string& SlavePath() const { return slavePath_; }
    // Writes bytes from the far end of the line.
    void Send(const std::string& bytes);
    // Collects up to `count` bytes that reached the far end within `timeoutMs`.
    std::string Receive(size_t count, int timeoutMs);
    // The far end goes away (like a device that is unplugged).
    void HangUp();

private:
    int master_ = -1;
    int slave_ = -1;  // kept open so the line stays up between opens
    std::string slavePath_;
};

// Number of open file descriptors of this process.
int OpenDescriptorCount();
