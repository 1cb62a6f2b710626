#include "sim/SimFixture.h"

#include <fstream>
#include <sstream>

std::string SimFixture::CardFile(const std::string& cardPath) const
{
    std::ifstream in(camera->CardDir() + cardPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
