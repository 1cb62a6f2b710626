// The device the search tries first when the user names one at start-up
// (fototevo3 --port /dev/ttyUSB1, or --port 3).
#pragma once

#include <string>

// Makes the next search try `argument` first, as it tries a remembered port:
// a port number 1..254 or a device path. A path of the port table takes its
// number (/dev/ttyUSB1 is port 2, a /dev/serial/by-id link the number of its
// device); any other absolute path becomes port 254 for this run. Callable
// before or after the main window exists; the first search started afterwards
// uses the choice. False (and nothing changed) when the argument names no
// port: not a number 1..254 and not an absolute path.
bool ChooseSearchDevice(const std::string& argument);
