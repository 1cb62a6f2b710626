// The settings file the window uses ("tevoset.ini"), as the command-line
// client uses it: it reads the remembered port and speed, and after a camera
// was found it rewrites only the ">com " and ">baud " lines.
#pragma once

#include <cstdint>
#include <string>

struct ClientFolders {
    std::string config;      // the folder of tevoset.ini and of the ports/comN links
    bool mayCreate = false;  // an installed program's configuration folder, made on the first write
    std::string catalogs;    // the message catalogs
};

// Chosen from where the client was started, as the window chooses.
ClientFolders ChooseClientFolders();

// The remembered port and speed; each left as it is when the file lacks it.
void ReadRememberedConnection(const std::string& configFolder, uint8_t& portNumber,
                              uint8_t& speedIndex);

// Writes `portNumber` and `speedIndex` into the file, every other line kept;
// false with the cause when the file could not be read or written.
bool RememberConnection(const ClientFolders& folders, uint8_t portNumber, uint8_t speedIndex,
                        std::string& cause);
