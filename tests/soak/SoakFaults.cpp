/*
 * Draws random faults and arms them in the simulated camera through camera_, so that the requests
 * that follow meet them. The random numbers come from Record(), which also holds the tally by
 * kind; a fault is counted when it is armed, whether or not a request runs into it. The drawing
 * methods describe their choice in a note for the caller. ForCommand and ForService first restore
 * the sparing of headers and packets, because DuringTransfer may have lifted it for packets.
 */
#include "soak/SoakFaults.h"

#include <algorithm>

#include "sim/Tevo3Sim.h"
#include "soak/SoakRecord.h"

namespace {

// Line noise: printable junk, line ends, NUL, a stray answer start.
std::string Garbage()
{
    // A braced list gets no closing NUL, so sizeof is exactly the number of choices, and the NUL
    // in the list is one of them.
    static const char alphabet[] = {'x', '#', '7', ' ', '\r', '\n', '\0', '$', 'E', '\xff', 'O', 'K'};
    SoakRecord& r = Record();
    std::string out;
    const int n = r.Pick(1, 6);
    for (int i = 0; i < n; ++i)
        out += alphabet[r.Pick(0, int(sizeof alphabet) - 1)];
    return out;
}

void Count(const char* kind) { ++Record().faults[kind]; }

}  // namespace

std::string FaultDraw::Letter(const std::string& letters)
{
    // The letters must not be empty, or the range would run from 0 to -1.
    return std::string(1, letters[size_t(Record().Pick(0, int(letters.size()) - 1))]);
}

void FaultDraw::Split(std::string& note, int slowestAnswerMs)
{
    SoakRecord& r = Record();
    const int pieces = r.Pick(2, 6);
    // Pauses stay under the one-second activity window of the reply deadline.
    int pause = r.Pick(10, 600);
    // An answer in n pieces has n - 1 pauses, which share the budget: 1000 ms over 5 pieces caps
    // each pause at 250 ms. There are at least 2 pieces, so the divisor cannot be zero.
    if (slowestAnswerMs > 0)
        pause = std::min(pause, slowestAnswerMs / (pieces - 1));
    camera_.SplitAnswers(pieces, pause);
    Count("split answers");
    note += " split " + std::to_string(pieces) + "x" + std::to_string(pause) + "ms;";
}

void FaultDraw::Noise(std::string& note)
{
    SoakRecord& r = Record();
    camera_.SpareFromNoise(true, true);
    if (r.Chance(0.5)) {
        const int count = r.Pick(1, 3);
        camera_.GarbageBeforeAnswers(Garbage(), count);
        Count("garbage before answer");
        note += " garbage x" + std::to_string(count) + ";";
    } else {
        const int count = r.Pick(1, 2);
        camera_.DropByteOfAnswers(count);
        Count("dropped byte");
        note += " drop byte x" + std::to_string(count) + ";";
    }
}

std::string FaultDraw::ForCommand(const std::string& letters, int packets)
{
    SoakRecord& r = Record();
    camera_.SpareFromNoise(true, true);
    std::string note;
    if (!r.Chance(0.65))
        return note;
    const int kinds = r.Pick(1, 2);
    for (int i = 0; i < kinds; ++i) {
        // Ten equal draws set the weights: busy, silence, split and noise take two each, error and
        // disconnect one each. Two rounds may land on the same kind, and a 9 without packets arms
        // nothing.
        const int kind = r.Pick(0, 9);
        const std::string letter = Letter(letters);
        if (kind <= 1) {
            const int count = r.Pick(1, 2), delay = r.Pick(50, 1500);
            camera_.BusyFor(letter, count, delay);
            Count("busy with delay");
            note += " busy " + letter + " x" + std::to_string(count) + " " + std::to_string(delay) + "ms;";
        } else if (kind == 2) {
            const int code = r.Pick(1, 14);
            camera_.ErrorFor(letter, code, 1);
            Count("$E error answer");
            note += " error " + letter + " " + std::to_string(code) + ";";
        } else if (kind <= 4) {
            const int count = r.Pick(1, 2);
            camera_.IgnoreFor(letter, count);
            Count("silence after request");
            note += " silence " + letter + " x" + std::to_string(count) + ";";
        } else if (kind <= 6) {
            Split(note);
        } else if (kind <= 8) {
            Noise(note);
        } else if (packets > 0) {
            const int after = r.Pick(1, packets);
            camera_.DisappearAfterPackets(after);
            Count("disconnect");
            note += " disconnect after " + std::to_string(after) + " packets;";
        }
    }
    return note;
}

std::string FaultDraw::ForService(const std::string& target, int slowestAnswerMs)
{
    SoakRecord& r = Record();
    camera_.SpareFromNoise(true, true);
    std::string note;
    if (!r.Chance(0.6))
        return note;
    // An empty target puts "AT" in the list twice, so it is then drawn half the time.
    const std::string targets[] = {"+++", "AT", "ATO", target.empty() ? std::string("AT") : target};
    const std::string at = targets[r.Pick(0, 3)];
    const int kind = r.Pick(0, 7);
    if (kind <= 1) {
        const int code = r.Pick(1, 14);
        camera_.ErrorFor(at, code, 1);
        Count("ERROR answer");
        note += " ERROR " + at + " " + std::to_string(code) + ";";
    } else if (kind <= 3) {
        camera_.IgnoreFor(at, 1);
        Count("silence after request");
        note += " silence " + at + ";";
    } else if (kind <= 5) {
        Split(note, slowestAnswerMs);
    } else {
        Noise(note);
    }
    return note;
}

std::string FaultDraw::DuringTransfer()
{
    SoakRecord& r = Record();
    std::string note;
    const int kind = r.Pick(0, 2);
    if (kind == 0) {
        camera_.IgnoreFor("D", 1);
        Count("silence after request");
        note = " silence to a packet request;";
    } else if (kind == 1) {
        // Garbage still pending is set to a count of zero before packets lose their protection,
        // since it could otherwise land in one. Headers stay spared, so the dropped byte waits for
        // a packet.
        camera_.GarbageBeforeAnswers(std::string(), 0);
        camera_.SpareFromNoise(true, false);
        camera_.DropByteOfAnswers(1);
        Count("dropped byte");
        note = " drop a packet byte;";
    } else {
        Split(note);
    }
    return note;
}

int FaultDraw::PacketSize(int bytes, std::string& note)
{
    SoakRecord& r = Record();
    int size = 1000;
    // Tiny packets are drawn only for a known size under 4000 bytes, which keeps even 1-byte
    // packets below 4000 requests. A small file that misses this draw can still get an odd size
    // from the next one.
    if (bytes > 0 && bytes < 4000 && r.Chance(0.3))
        size = r.Pick(1, 64);
    else if (r.Chance(0.35))
        size = r.Chance(0.3) ? 1020 : r.Pick(200, 1020);
    if (size != 1000) {
        Count("odd packet size");
        note += " packet " + std::to_string(size) + ";";
    }
    // The size is set even when it is the usual 1000, or the one from an earlier download would
    // stay in force.
    camera_.SetPacketSize(size);
    return size;
}
