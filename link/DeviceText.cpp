#include "link/DeviceText.h"

#include <cstdint>

namespace {

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed sequence at p (at most `left` bytes), 0 when none.
size_t SequenceLength(const uint8_t* p, size_t left)
{
    const uint8_t b = p[0];
    if (b < 0x80)
        return 1;
    size_t length;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;   // overlong below U+0800
        if (b == 0xED)
            high = 0x9F;  // surrogates U+D800..U+DFFF
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;   // overlong below U+10000
        if (b == 0xF4)
            high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(p[i]))
            return 0;
    return length;
}

}  // namespace

bool IsWellFormedUtf8(const char* bytes, size_t length)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes);
    while (length > 0) {
        const size_t n = SequenceLength(p, length);
        if (n == 0)
            return false;
        p += n;
        length -= n;
    }
    return true;
}

wxString TextFromBytes(const char* bytes, size_t length)
{
    if (IsWellFormedUtf8(bytes, length))
        return wxString::FromUTF8(bytes, length);
    return wxString::From8BitData(bytes, length);
}
