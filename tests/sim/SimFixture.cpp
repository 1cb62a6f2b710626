/*
 * Gets a card file's bytes in two ways, straight from the simulated camera's card directory and by
 * download over the line, so that a test can compare them.
 */
#include "sim/SimFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string SimFixture::CardFile(const std::string& cardPath) const
{
    std::ifstream in(camera->CardDir() + cardPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool SimFixture::Download(const std::string& payload, std::string& header, std::string& data)
{
    header = Ask(Frame('D', payload));
    const size_t s = header.find(" s:"), p = header.find(" p:");
    if (header.compare(0, 4, std::string("$A") + lastSeq + "D") != 0 || s == std::string::npos ||
        p == std::string::npos)
        return false;
    // The + 3 steps over the blank, the letter and the colon of " s:" or " p:".
    const size_t size = std::strtoul(header.c_str() + s + 3, nullptr, 10);
    const size_t packet = std::strtoul(header.c_str() + p + 3, nullptr, 10);
    data.clear();
    while (data.size() < size && packet > 0) {
        line.Send(Frame('D'));
        // The last packet may be shorter: with size 1000 and packet 512 the loop expects 512 and
        // then 488 bytes, each after the 4 leading ones.
        const size_t need = std::min(packet, size - data.size());
        const std::string answer = line.ReadBytes(4 + need);
        if (answer.size() != 4 + need || answer.compare(0, 4, std::string("$A") + lastSeq + "D") != 0)
            return false;
        data += answer.substr(4);
    }
    return true;
}
