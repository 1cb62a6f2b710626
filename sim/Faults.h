// Faults the camera plays on demand: silence, busy and error answers, and
// answers that arrive split, with garbage in front or with a byte missing.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "sim/RequestFramer.h"

namespace tevo3sim {

class Faults {
public:
    enum class Action { None, Ignore, Busy, Error };
    struct Decision {
        Action action = Action::None;
        int value = 0;            // Busy: delay in ms; Error: code
    };
    // One write on the line, after a pause.
    struct Write {
        int pauseBeforeMs = 0;
        std::string bytes;
    };

    // `target`: "" every request, one letter the frames of that letter,
    // longer the escape/lines that begin with it. count -1: for ever.
    void Add(Action action, const std::string& target, int count, int value);
    // The fault for a request; uses up one count of the first matching rule.
    Decision Check(const Request& request);

    void SetSplit(int pieces, int pauseMs);
    void SetGarbage(const std::string& bytes, int count);
    void SetDrop(int count);
    void SetDisappearAfter(int packets);
    void Clear();

    // What an answer carries, for the garbage and dropped-byte faults.
    enum class Carries { Reply, DownloadHeader, DataPacket };
    // Garbage and dropped bytes pass these answers by without using up a count.
    void SetNoiseSpares(bool headers, bool packets);

    // The writes that carry one answer, with the answer faults applied.
    std::vector<Write> Shape(const std::string& bytes, Carries carries = Carries::Reply);
    // Counts a data packet sent; true when the camera must disappear now.
    bool PacketSent();

private:
    struct Rule {
        Action action;
        std::string target;
        int count;                // uses left; -1 for ever
        int value;
    };
    static bool Matches(const std::string& target, const Request& request);

    std::mutex mutex_;
    std::vector<Rule> rules_;
    int splitPieces_ = 1;         // writes per answer
    int splitPauseMs_ = 0;        // pause between them
    std::string garbage_;         // bytes put in front of answers
    int garbageCount_ = 0;        // answers still to get them
    int dropCount_ = 0;           // answers still to lose their middle byte
    int disappearAfter_ = -1;     // packets still to send before vanishing; -1 off
    bool spareHeaders_ = false;   // no garbage or dropped byte in download headers
    bool sparePackets_ = false;   // nor in data packets
};

}  // namespace tevo3sim
