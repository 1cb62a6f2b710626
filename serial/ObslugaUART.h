// Timing of the serial line: how long to wait for a number of bytes.
#pragma once

#include <cstdint>

class ObslugaUART {
public:
    virtual ~ObslugaUART();

    // Five times the time `byteCount` bytes need at `speed` bit/s, plus 10, in
    // milliseconds, from a per-byte factor of 8320 us at 1200 bit/s halved per
    // further multiple of 1200 (so 10 ms for any count from 19200 bit/s up).
    int32_t TransferTimeMs(int32_t speed, int32_t byteCount);
};
