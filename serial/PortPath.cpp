// Port number -> device path. A ports/comN entry in the port-link folder
// (the working directory unless the program chose another) wins, so tests
// and users can point a number at any device (a USB adapter with an odd
// name, a pseudo-terminal); otherwise fixed blocks of 32 numbers name the
// usual Linux serial device families.
#include "serial/CComm.h"

#include <sys/stat.h>

namespace {

struct DeviceBlock {
    int first;           // first port number of the block
    const char* prefix;  // device name without its index
};

constexpr DeviceBlock DEVICE_BLOCKS[] = {
    {1, "/dev/ttyS"},
    {33, "/dev/ttyUSB"},
    {65, "/dev/ttyACM"},
    {97, "/dev/rfcomm"},
};
constexpr int BLOCK_SIZE = 32;
constexpr int LAST_LINKED_PORT = 254;

// Folder holding ports/; empty = the working directory.
std::string portLinkFolder;

}  // namespace

void SetPortLinkFolder(const std::string& folder)
{
    portLinkFolder = folder;
}

std::string PortDevicePath(uint8_t port)
{
    if (port == 0)
        return {};
    if (port <= LAST_LINKED_PORT) {
        std::string entry = "ports/com" + std::to_string(port);
        if (!portLinkFolder.empty())
            entry = portLinkFolder + "/" + entry;
        struct stat st;
        if (lstat(entry.c_str(), &st) == 0)
            return entry;
    }
    for (const DeviceBlock& block : DEVICE_BLOCKS) {
        if (port >= block.first && port < block.first + BLOCK_SIZE)
            return block.prefix + std::to_string(port - block.first);
    }
    return {};
}
