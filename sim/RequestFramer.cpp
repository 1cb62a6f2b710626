/*
 * Cuts the received bytes into whole requests. Append adds to pending_, and Next lets either the
 * line reader or the frame reader work on the front of it. When a request is incomplete they
 * return false and leave its bytes in pending_, so the caller appends more and asks again; only a
 * line that has grown far too long is discarded early. Since overlong_ and cutBytes_ carry such a
 * line over several calls, Clear resets them along with the buffer.
 */
#include "sim/RequestFramer.h"

#include <cctype>

namespace tevo3sim {

namespace {

const std::string kEscape = "+++";

// True just for "+" and "++", which may still grow into the escape. The full "+++" is left to
// TakeEscape, and an empty buffer does not count.
bool IsEscapePrefix(const std::string& s)
{
    return !s.empty() && s.size() < kEscape.size() && kEscape.compare(0, s.size(), s) == 0;
}

}  // namespace

void RequestFramer::Clear()
{
    pending_.clear();
    overlong_ = false;
    cutBytes_ = 0;
}

std::string RequestFramer::TakeDropped()
{
    std::string out;
    out.swap(dropped_);
    return out;
}

void RequestFramer::Drop(size_t count)
{
    dropped_ += pending_.substr(0, count);
    pending_.erase(0, count);
}

bool RequestFramer::Next(bool serviceMode, Request& out)
{
    return serviceMode ? NextLine(out) : NextFrame(out);
}

bool RequestFramer::TakeEscape(Request& out)
{
    if (pending_.compare(0, kEscape.size(), kEscape) != 0)
        return false;
    out = Request();
    out.kind = Request::Kind::Escape;
    out.raw = kEscape;
    pending_.erase(0, kEscape.size());
    return true;
}

bool RequestFramer::NextLine(Request& out)
{
    // Line feeds and NULs between lines carry nothing.
    while (!overlong_ && !pending_.empty() && (pending_[0] == '\n' || pending_[0] == '\0'))
        pending_.erase(0, 1);
    if (!overlong_ && TakeEscape(out))
        return true;
    // "+" or "++" alone has to wait, but "+A" can no longer become the escape and is read as an
    // ordinary line.
    if (!overlong_ && IsEscapePrefix(pending_))
        return false;
    const size_t cr = pending_.find('\r');
    if (cr == std::string::npos) {
        // Keep memory bounded: a line that can no longer be valid is cut now
        // and answered as too long when its CR comes.
        if (pending_.size() > 4 * kMaxLineLength) {
            cutBytes_ += pending_.size();
            pending_.clear();
            overlong_ = true;
        }
        return false;
    }
    out = Request();
    out.kind = Request::Kind::Line;
    out.raw = pending_.substr(0, cr + 1);
    out.line = pending_.substr(0, cr);
    // The CR is not counted: 200 characters pass, 201 are overlong. Up to 800 pending bytes the
    // line is still kept whole.
    out.overlong = overlong_ || out.line.size() > kMaxLineLength;
    if (overlong_)
        out.raw = "(" + std::to_string(cutBytes_) + " bytes cut)" + out.raw;
    pending_.erase(0, cr + 1);
    overlong_ = false;
    cutBytes_ = 0;
    return true;
}

bool RequestFramer::NextFrame(Request& out)
{
    // Frame mode forgets a line that was being cut, so the mark cannot stick to a later service
    // line.
    overlong_ = false;
    for (;;) {
        // Skip garbage up to something that can begin a request.
        size_t start = 0;
        while (start < pending_.size() && pending_[start] != '$' && pending_[start] != '+')
            ++start;
        Drop(start);
        if (pending_.empty())
            return false;
        if (pending_[0] == '+') {
            if (TakeEscape(out))
                return true;
            if (IsEscapePrefix(pending_))
                return false;
            Drop(1);
            continue;
        }
        // "$", sequence character, letter, decimal length, CR, payload.
        if (pending_.size() < 3)
            return false;
        const char seq = pending_[1];
        const char letter = pending_[2];
        // Dropping only the "$" lets the scan resume at the very next byte, so "$$1D0\r" still
        // yields the frame that starts at the second "$".
        if (seq < '1' || seq > '7' || !std::isupper(static_cast<unsigned char>(letter))) {
            Drop(1);
            continue;
        }
        size_t pos = 3;
        size_t length = 0;
        // Five digits at most keep the length below 100000; a sixth digit then fails the CR test
        // below.
        while (pos < pending_.size() && std::isdigit(static_cast<unsigned char>(pending_[pos])) &&
               pos < 3 + 5) {
            length = length * 10 + static_cast<size_t>(pending_[pos] - '0');
            ++pos;
        }
        if (pos == pending_.size())
            return false;
        // Checking the limit before waiting for the payload matters: otherwise a damaged length
        // would hold back all later requests until that many bytes had come.
        if (pos == 3 || pending_[pos] != '\r' || length > kMaxPayload) {
            Drop(1);
            continue;
        }
        // For "$1D5\rhello" pos is 4, so the total is 4 + 1 + 5 = 10 bytes.
        const size_t total = pos + 1 + length;
        if (pending_.size() < total)
            return false;
        out = Request();
        out.kind = Request::Kind::Frame;
        out.raw = pending_.substr(0, total);
        out.seq = seq;
        out.letter = letter;
        out.payload = pending_.substr(pos + 1, length);
        pending_.erase(0, total);
        return true;
    }
}

}  // namespace tevo3sim
