/*
 * Keeps a thread-safe record of the traffic in two lists under one mutex: whole raw requests, and
 * readable log lines that are shortened for long data. Request fills both lists, while Answer and
 * Note add only a log line. Each line goes through Add, which can echo it to stderr and wakes
 * threads blocked in WaitForReceived. The getters return copies, so callers read them without the
 * lock.
 */
#include "sim/TrafficLog.h"

#include <chrono>
#include <cstdio>

namespace tevo3sim {

// Long data packets are logged by their start, so that a large download does
// not fill the log with megabytes of hex.
std::string EscapeBytes(const std::string& bytes, size_t limit)
{
    // A limit of 0 means no limit.
    const size_t shown = (limit > 0 && bytes.size() > limit) ? limit : bytes.size();
    std::string out;
    for (size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    // The count is the full size, not the part left out: 200 bytes with limit 80 end in "... (200
    // bytes)".
    if (shown < bytes.size())
        out += "... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

void TrafficLog::SetEcho(bool toStderr)
{
    std::lock_guard<std::mutex> lock(mutex_);
    echo_ = toStderr;
}

void TrafficLog::Request(const std::string& raw)
{
    {
        // This lock must end before Add, which takes the same non-recursive mutex. Storing first
        // means that Add's wake-up finds the request already counted.
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(raw);
    }
    Add("<- " + EscapeBytes(raw, 80));
}

void TrafficLog::Answer(const std::string& bytes)
{
    Add("-> " + EscapeBytes(bytes, 80));
}

void TrafficLog::Note(const std::string& text)
{
    Add("-- " + text);
}

void TrafficLog::Add(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
    if (echo_)
        std::fprintf(stderr, "%s\n", line.c_str());
    changed_.notify_all();
}

std::vector<std::string> TrafficLog::Received() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<std::string> TrafficLog::Lines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

void TrafficLog::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
    lines_.clear();
}

bool TrafficLog::WaitForReceived(size_t count, int timeoutMs) const
{
    // The wait releases the mutex while it sleeps, so Request can get in. At the timeout the
    // result is whether the count is reached by then.
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return received_.size() >= count; });
}

}  // namespace tevo3sim
