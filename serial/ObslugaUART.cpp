#include "serial/ObslugaUART.h"

#include <limits>

ObslugaUART::~ObslugaUART() = default;

int32_t ObslugaUART::TransferTimeMs(int32_t speed, int32_t byteCount)
{
    constexpr int64_t US_PER_BYTE_AT_1200 = 8320;
    // A right shift of 14 or more leaves no bits. The left shift is capped so
    // that the product below fits 64 bits for any count: speeds under 75
    // bit/s (and 0 or below, which would divide by zero) count as 75.
    constexpr int64_t MAX_RIGHT_SHIFT = 14;
    constexpr int64_t MAX_LEFT_SHIFT = 16;

    int64_t factor;
    if (speed >= 1200) {
        const int64_t shift = speed / 1200 - 1;
        factor = shift >= MAX_RIGHT_SHIFT ? 0 : US_PER_BYTE_AT_1200 >> shift;
    } else {
        const int64_t shift = speed > 0 ? 1200 / speed : MAX_LEFT_SHIFT;
        factor = US_PER_BYTE_AT_1200 << (shift > MAX_LEFT_SHIFT ? MAX_LEFT_SHIFT : shift);
    }
    const int64_t result = int64_t(byteCount) * 5 * factor / 1000 + 10;
    if (result > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (result < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(result);
}
