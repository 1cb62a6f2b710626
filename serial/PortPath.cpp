// Port number -> device path. A ports/comN entry in the port-link folder
// (the working directory unless the program chose another) wins, so tests
// and users can point a number at any device (a USB adapter with an odd
// name, a pseudo-terminal); otherwise fixed blocks of 32 numbers name the
// usual Linux serial device families, USB adapters first.
#include "serial/PortPath.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct DeviceBlock {
    int first;           // first port number of the block
    const char* prefix;  // device name in the device folder, without its index
};

constexpr DeviceBlock DEVICE_BLOCKS[] = {
    {1, "ttyUSB"},
    {33, "ttyACM"},
    {65, "ttyS"},
    {97, "rfcomm"},
};
constexpr int BLOCK_SIZE = 32;
constexpr int LAST_LINKED_PORT = 254;
constexpr const char* SYSTEM_DEVICE_FOLDER = "/dev";

// Folder holding ports/; empty = the working directory.
std::string portLinkFolder;

// Folder of the table's devices, without a trailing slash ("" for "/"). Set
// on the GUI thread at start-up; the receive thread reads it when it opens
// a port.
std::mutex deviceFolderMutex;
std::string deviceFolder = SYSTEM_DEVICE_FOLDER;

// The device of PORT_CHOSEN_DEVICE. Set on the GUI thread before a search;
// the receive thread reads it when it opens the port.
std::mutex chosenMutex;
std::string chosenDevice;

std::string ChosenDevice()
{
    std::lock_guard<std::mutex> lock(chosenMutex);
    return chosenDevice;
}

std::string PortsEntry(uint8_t port)
{
    const std::string entry = "ports/com" + std::to_string(port);
    return portLinkFolder.empty() ? entry : portLinkFolder + "/" + entry;
}

// Number of an exact table path in `folder`; 0 when the path is none of them.
uint8_t NumberOfTablePath(const std::string& path, const std::string& folder)
{
    for (const DeviceBlock& block : DEVICE_BLOCKS) {
        const std::string prefix = folder + "/" + block.prefix;
        if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size())
            continue;
        const std::string index = path.substr(prefix.size());
        if (index.find_first_not_of("0123456789") != std::string::npos || index.size() > 2)
            continue;
        if (index.size() == 2 && index[0] == '0')
            continue;
        const int n = std::atoi(index.c_str());
        if (n < BLOCK_SIZE)
            return uint8_t(block.first + n);
    }
    return 0;
}

std::string ResolvedPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// Number of a table path in the device folder, as given or resolved (the
// resolved form of a link is in the folder's resolved form).
uint8_t NumberInDeviceFolder(const std::string& path)
{
    const std::string folder = DeviceFolder();
    if (const uint8_t n = NumberOfTablePath(path, folder))
        return n;
    const std::string resolvedFolder = folder.empty() ? folder : ResolvedPath(folder);
    return resolvedFolder == folder ? 0 : NumberOfTablePath(path, resolvedFolder);
}

// "7" -> 7; 0 for anything that is not a number 1..LAST_LINKED_PORT.
uint8_t PortNumberText(const std::string& text)
{
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int n = std::atoi(text.c_str());
    return n >= 1 && n <= LAST_LINKED_PORT ? uint8_t(n) : 0;
}

}  // namespace

void SetPortLinkFolder(const std::string& folder)
{
    portLinkFolder = folder;
}

std::string PortDevicePath(uint8_t port)
{
    if (port == 0)
        return {};
    if (port == PORT_CHOSEN_DEVICE) {
        std::string chosen = ChosenDevice();
        if (!chosen.empty())
            return chosen;
    }
    if (port <= LAST_LINKED_PORT) {
        const std::string entry = PortsEntry(port);
        struct stat st;
        if (lstat(entry.c_str(), &st) == 0)
            return entry;
    }
    for (const DeviceBlock& block : DEVICE_BLOCKS) {
        if (port >= block.first && port < block.first + BLOCK_SIZE)
            return DeviceFolder() + "/" + block.prefix + std::to_string(port - block.first);
    }
    return {};
}

std::string PortDeviceDescription(uint8_t port)
{
    const std::string path = PortDevicePath(port);
    if (path != PortsEntry(port))
        return path;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return path;
    return path + " -> " + std::string(target, size_t(length));
}

uint8_t TablePortNumber(const std::string& devicePath)
{
    if (const uint8_t n = NumberInDeviceFolder(devicePath))
        return n;
    return NumberInDeviceFolder(ResolvedPath(devicePath));
}

uint8_t PortNumberForArgument(const std::string& argument)
{
    if (const uint8_t n = PortNumberText(argument))
        return n;
    if (argument.empty() || argument[0] != '/')
        return 0;
    if (const uint8_t n = TablePortNumber(argument))
        return n;
    SetChosenDevicePath(argument);
    return PORT_CHOSEN_DEVICE;
}

void SetChosenDevicePath(const std::string& devicePath)
{
    std::lock_guard<std::mutex> lock(chosenMutex);
    chosenDevice = devicePath;
}

void SetDeviceFolder(const std::string& folder)
{
    std::string kept = folder.empty() ? SYSTEM_DEVICE_FOLDER : folder;
    while (!kept.empty() && kept.back() == '/')
        kept.pop_back();
    std::lock_guard<std::mutex> lock(deviceFolderMutex);
    deviceFolder = kept;
}

std::string DeviceFolder()
{
    std::lock_guard<std::mutex> lock(deviceFolderMutex);
    return deviceFolder;
}
