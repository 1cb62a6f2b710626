// One piece of the camera's answer to a request.
#pragma once

#include <string>
#include <vector>

namespace tevo3sim {

struct Answer {
    std::string bytes;        // written to the line as one write (before faults shape it)
    int pauseBeforeMs = 0;    // the camera works this long before sending
    int speedAfter = -1;      // speed index the camera takes once the bytes are sent
    bool isPacket = false;    // a download data packet (counted by the disappear fault)
    bool isHeader = false;    // a download header ("s:" size, "p:" packet size)
};

using Answers = std::vector<Answer>;

inline Answers OneAnswer(const std::string& bytes)
{
    Answer a;
    a.bytes = bytes;
    return Answers{a};
}

}  // namespace tevo3sim
