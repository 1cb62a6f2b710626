// Port numbers and the devices they name.
//
// A port number 1..254 names a device by the first rule that applies:
//   - port PORT_CHOSEN_DEVICE (254), once SetChosenDevicePath has given it a
//     device that has no number of its own (the device asked for at start-up);
//   - ports/comN in the port-link folder (N = 1..254; the working directory
//     unless SetPortLinkFolder chose another), usually a symlink to
//     a USB adapter or a pseudo-terminal;
//   - 1..32   -> /dev/ttyUSB0..31  (USB serial adapters first: the usual
//                                    way a camera is attached today)
//   - 33..64  -> /dev/ttyACM0..31
//   - 65..96  -> /dev/ttyS0..31    (built-in ports, often silent or absent)
//   - 97..128 -> /dev/rfcomm0..31
//   - 0 and every other number name nothing.
// The numbers are fixed, so a remembered number names the same device later.
// The table's devices are looked up in the device folder, /dev unless
// SetDeviceFolder chose another (tests use an empty folder of their own, so
// that no search reaches the machine's real ports).
#pragma once

#include <cstdint>
#include <string>

// The number kept for a device that the table does not name.
constexpr uint8_t PORT_CHOSEN_DEVICE = 254;

// Device path of port `port` (see above); empty when it names nothing.
std::string PortDevicePath(uint8_t port);

// The device for the user: the path, and for a ports/comN link also its
// target ("ports/com1 -> /dev/pts/3"); empty when the port names nothing.
std::string PortDeviceDescription(uint8_t port);

// Number of a device path of the table ("/dev/ttyUSB1" -> 2, or the same
// name in the device folder), also when the path is a link to such a device
// (/dev/serial/by-id/...); 0 when none.
uint8_t TablePortNumber(const std::string& devicePath);

// Port number for a command-line argument: a number 1..254, or a device path
// (a path the table does not name becomes PORT_CHOSEN_DEVICE through
// SetChosenDevicePath). 0 when the argument names no port.
uint8_t PortNumberForArgument(const std::string& argument);

// Makes PORT_CHOSEN_DEVICE name `devicePath`; an empty path takes it back.
void SetChosenDevicePath(const std::string& devicePath);

// The folder whose ports/comN entries name ports; empty = the working
// directory. Set once at start-up, before any port is opened.
void SetPortLinkFolder(const std::string& folder);

// The folder the table's device names are in ("/dev/ttyUSB0" becomes
// <folder>/ttyUSB0); an empty text goes back to /dev. Set once at start-up,
// before any port is opened.
void SetDeviceFolder(const std::string& folder);
std::string DeviceFolder();
