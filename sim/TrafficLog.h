// The camera's record of the traffic: the raw requests and an escaped log.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace tevo3sim {

// Bytes as readable text: CR as \r, LF as \n, backslash as \\, other
// non-printables as \xNN. Longer than `limit` bytes: the start and a count.
std::string EscapeBytes(const std::string& bytes, size_t limit = 0);

class TrafficLog {
public:
    void SetEcho(bool toStderr);
    void Request(const std::string& raw);       // a complete request received
    void Answer(const std::string& bytes);      // bytes written to the line
    void Note(const std::string& text);         // anything else worth knowing

    std::vector<std::string> Received() const;
    std::vector<std::string> Lines() const;
    void Clear();
    bool WaitForReceived(size_t count, int timeoutMs) const;

private:
    void Add(const std::string& line);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> received_;         // raw requests, in order
    std::vector<std::string> lines_;            // escaped log lines
    bool echo_ = false;                         // also print lines to stderr
};

}  // namespace tevo3sim
