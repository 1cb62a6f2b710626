/*
 * Decides which faults hit a request and how an answer's bytes go out, with one mutex guarding the
 * shared state. Check looks through the rules in the order they were added and returns the first
 * that fits. Shape drops a byte, puts garbage in front and then cuts the result into timed writes,
 * in that order. Positive counts go down with each use, negative ones last until changed or
 * cleared. PacketSent runs a countdown of its own.
 */
#include "sim/Faults.h"

#include <algorithm>

namespace tevo3sim {

void Faults::Add(Action action, const std::string& target, int count, int value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A stored count of 0 would never be used up in Check and so would act like -1.
    if (count != 0)
        rules_.push_back(Rule{action, target, count, value});
}

bool Faults::Matches(const std::string& target, const Request& request)
{
    if (target.empty())
        return true;
    // A frame matches only a one-letter target, and a line or escape only a longer one, so "D"
    // leaves a line starting with D alone.
    if (request.kind == Request::Kind::Frame)
        return target.size() == 1 && target[0] == request.letter;
    return target.size() > 1 && request.raw.compare(0, target.size(), target) == 0;
}

Faults::Decision Faults::Check(const Request& request)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        // A busy answer exists only in command mode.
        if (it->action == Action::Busy && request.kind != Request::Kind::Frame)
            continue;
        if (!Matches(it->target, request))
            continue;
        // Copied before the erase below, which invalidates the iterator.
        Decision d{it->action, it->value};
        if (it->count > 0 && --it->count == 0)
            rules_.erase(it);
        return d;
    }
    return Decision();
}

void Faults::SetSplit(int pieces, int pauseMs)
{
    std::lock_guard<std::mutex> lock(mutex_);
    splitPieces_ = std::max(pieces, 1);
    splitPauseMs_ = std::max(pauseMs, 0);
}

void Faults::SetGarbage(const std::string& bytes, int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    garbage_ = bytes;
    garbageCount_ = count;
}

void Faults::SetDrop(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    dropCount_ = count;
}

void Faults::SetDisappearAfter(int packets)
{
    std::lock_guard<std::mutex> lock(mutex_);
    disappearAfter_ = packets > 0 ? packets : -1;
}

void Faults::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.clear();
    splitPieces_ = 1;
    splitPauseMs_ = 0;
    garbage_.clear();
    garbageCount_ = 0;
    dropCount_ = 0;
    disappearAfter_ = -1;
}

void Faults::SetNoiseSpares(bool headers, bool packets)
{
    std::lock_guard<std::mutex> lock(mutex_);
    spareHeaders_ = headers;
    sparePackets_ = packets;
}

std::vector<Faults::Write> Faults::Shape(const std::string& bytes, Carries carries)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out = bytes;
    const bool spared = (carries == Carries::DownloadHeader && spareHeaders_) ||
                        (carries == Carries::DataPacket && sparePackets_);
    if (dropCount_ != 0 && !out.empty() && !spared) {
        // Dropped before the garbage is added, so the lost byte comes from the answer itself:
        // index 2 of 5 bytes.
        out.erase(out.size() / 2, 1);
        if (dropCount_ > 0)
            --dropCount_;
    }
    if (garbageCount_ != 0 && !spared) {
        out = garbage_ + out;
        if (garbageCount_ > 0)
            --garbageCount_;
    }
    // No more pieces than bytes, but at least one, so an empty answer still yields one empty
    // write.
    const size_t pieces = std::min(static_cast<size_t>(splitPieces_), std::max<size_t>(out.size(), 1));
    std::vector<Write> writes;
    size_t start = 0;
    for (size_t i = 0; i < pieces; ++i) {
        // Working each end out from the full size spreads the remainder and makes the last piece
        // reach the end: 10 bytes in 3 pieces end at 3, 6 and 10.
        const size_t end = out.size() * (i + 1) / pieces;
        writes.push_back(Write{i == 0 ? 0 : splitPauseMs_, out.substr(start, end - start)});
        start = end;
    }
    return writes;
}

bool Faults::PacketSent()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (disappearAfter_ < 0)
        return false;
    // With a setting of 3, the first two packets return false and the third returns true; the
    // countdown then switches off, so it fires once per setting.
    if (--disappearAfter_ > 0)
        return false;
    disappearAfter_ = -1;
    return true;
}

}  // namespace tevo3sim
