// The one serial port of the program. CComm holds no data: every instance
// works on the port kept in portHandle, so callers create one on the stack,
// call an operation or two and drop it.
//
// Port numbers name devices as serial/PortPath.h describes; while the port
// is open the program also holds the device's UUCP lock (serial/PortLock.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "serial/PortFailure.h"
#include "serial/PortPath.h"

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
    // A live lock file of another program makes the port busy; while it is
    // open the port's lock file names this process. Returns false and leaves
    // nothing open (and no lock) when any of that fails; `failure`, when
    // given, then says why.
    bool Open(uint8_t port, int32_t speed, uint8_t dataBits, uint8_t parity, uint8_t stopBits, uint8_t flow,
              PortFailure* failure = nullptr);
    // Discards received and unsent bytes, closes the port and removes its
    // lock file; a closed port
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
    // `timeoutMs` have passed on the millisecond tick; returns the count. When
    // `abandon` is given the wait also ends within ABANDON_CHECK_MS of it
    // becoming true.
    uint16_t ReadWithDeadline(uint8_t* buffer, uint16_t length, uint32_t timeoutMs,
                              const std::atomic<bool>* abandon = nullptr);
    static constexpr int ABANDON_CHECK_MS = 20;

    // File descriptor of the open port; 0 = no port open.
    static std::atomic<int> portHandle;
};
