// The faults drawn before each operation (and once inside a download's data
// phase), switched on in the simulated camera and counted by kind.
//
// Noise (garbage before an answer, a dropped byte) never touches a download
// header, nor garbage a data packet: the protocol carries no checksum, so
// such damage cannot be told from the file's own bytes and no program could
// deliver the file intact. A dropped packet byte is shorter than the header
// announced and is therefore drawn inside the data phase.
#pragma once

#include <string>

namespace tevo3sim {
class Camera;
}

class FaultDraw {
public:
    explicit FaultDraw(tevo3sim::Camera& camera) : camera_(camera) {}

    // Faults for a command-mode operation whose frames use `letters` (e.g.
    // "FD"); `packets` > 0 when it downloads about that many packets, which
    // allows the camera to vanish in the middle. Returns what was drawn.
    std::string ForCommand(const std::string& letters, int packets);
    // Faults for a service-mode exchange; `target` is the request the
    // operation writes (e.g. "ATS400="), "" for read-only lists. With
    // `slowestAnswerMs` > 0 split answers take no longer than that: the clock
    // reading is started afresh every 3 s, so a camera slower than that
    // never completes one, by design.
    std::string ForService(const std::string& target, int slowestAnswerMs = 0);
    // Faults inside the data phase of a download: silence to one packet
    // request, a packet one byte short, packets in pieces.
    std::string DuringTransfer();
    // A packet size for a download of `bytes` (0 unknown); counted when odd.
    int PacketSize(int bytes, std::string& note);

private:
    void Split(std::string& note, int slowestAnswerMs = 0);
    void Noise(std::string& note);
    std::string Letter(const std::string& letters);

    tevo3sim::Camera& camera_;
};
