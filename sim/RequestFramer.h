// Cuts the bytes the camera receives into requests: the escape "+++", AT
// lines ended by CR (service mode) and "$" frames (command mode).
#pragma once

#include <string>

namespace tevo3sim {

struct Request {
    enum class Kind { Escape, Line, Frame };
    Kind kind = Kind::Line;
    std::string raw;          // the request's bytes exactly as received
    std::string line;         // Line: the text without its CR
    bool overlong = false;    // Line: longer than a command may be
    char seq = 0;             // Frame: sequence character '1'..'7'
    char letter = 0;          // Frame: command letter
    std::string payload;      // Frame: payload bytes
};

// Longest AT command the camera takes, without its CR.
constexpr size_t kMaxLineLength = 200;
// Longest frame payload the camera takes.
constexpr size_t kMaxPayload = 1023;

class RequestFramer {
public:
    void Append(const std::string& bytes) { pending_ += bytes; }
    // Takes the next complete request off the pending bytes. The mode decides
    // how they are read: lines in service mode, frames in command mode; the
    // escape is recognised in both. Bytes that cannot start a request in
    // command mode are dropped as garbage.
    bool Next(bool serviceMode, Request& out);
    const std::string& Pending() const { return pending_; }
    // The bytes dropped as garbage since the last call.
    std::string TakeDropped();
    void Clear();

private:
    bool NextLine(Request& out);
    bool NextFrame(Request& out);
    bool TakeEscape(Request& out);

    void Drop(size_t count);

    std::string pending_;     // bytes not yet part of a request
    std::string dropped_;     // garbage dropped, not yet reported
    bool overlong_ = false;   // service mode: the current line outgrew the limit and was cut
    size_t cutBytes_ = 0;     // bytes of that line already dropped
};

}  // namespace tevo3sim
