// The one serial port of the program. CComm holds no data: every instance
// works on the port kept in portHandle, so callers create one on the stack,
// call an operation or two and drop it.
//
// Port numbers map to devices as follows (1..254 are probed by the search):
//   - ports/comN in the port-link folder (N = 1..254; the working directory
//     unless SetPortLinkFolder chose another), usually a symlink to
//     /dev/ttyUSB0 or a pseudo-terminal, names port N before any rule below;
//   - 1..32   -> /dev/ttyS0..31
//   - 33..64  -> /dev/ttyUSB0..31
//   - 65..96  -> /dev/ttyACM0..31
//   - 97..128 -> /dev/rfcomm0..31
//   - 0 and every other number name nothing, and Open fails at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

constexpr uint8_t FLOW_NONE = 0;
constexpr uint8_t FLOW_HARDWARE = 1;
constexpr uint8_t FLOW_XONXOFF = 2;

class CComm {
public:
    virtual ~CComm();

    // Opens port `port` exclusively: raw mode, the given speed (bit/s), data
    // bits (5..8), parity (0 none, 1 odd, other non-zero even/mark/space),
    // stop bits (0 one, non-zero two), flow control (FLOW_*; other codes
    // leave the driver's flow settings), DTR cleared, reads that never block.
    // Returns false and leaves nothing open when any of that fails.
    bool Open(uint8_t port, int32_t speed, uint8_t dataBits, uint8_t parity, uint8_t stopBits, uint8_t flow);
    // Discards received and unsent bytes and closes the port; a closed port
    // (also one just closed by the other thread) is left alone.
    void Close();
    // Writes all `length` bytes and waits until the driver has sent them
    // (giving up after a second without progress); false when the write failed.
    bool Write(const void* data, uint16_t length);
    // Reads min(maxLength, bytes waiting) bytes without blocking; returns the count.
    uint32_t ReadAvailable(uint8_t* buffer, uint32_t maxLength);
    // Reads one byte if one is waiting: count 1 and the byte, else count 0 and 0.
    uint8_t ReadByte(int& count);
    // Zero-fills `length` bytes, then collects bytes until the buffer is full or
    // `timeoutMs` have passed on the millisecond tick; returns the count.
    uint16_t ReadWithDeadline(uint8_t* buffer, uint16_t length, uint32_t timeoutMs);

    // File descriptor of the open port; 0 = no port open.
    static std::atomic<int> portHandle;
};

// Device path of port `port` (see the table above); empty when it names nothing.
std::string PortDevicePath(uint8_t port);

// The folder whose ports/comN entries name ports; empty = the working
// directory. Set once at start-up, before any port is opened.
void SetPortLinkFolder(const std::string& folder);
