/*
 * Turns card bytes into printable text and back without loss. Escaping copies valid UTF-8 whole,
 * doubles backslashes and writes other bytes as hex; since each literal backslash is doubled,
 * unescaping can tell an escape from a name that merely looks like one.
 */
#include "cli/CardPathText.h"

#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence at `at`, 0 when there is none (a
// stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF or
// cut short).
size_t Utf8SequenceAt(const std::string& s, size_t at)
{
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    size_t length;
    // `min` is the smallest code that needs this length: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    unsigned min, code;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > s.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C5 82 gives (5 << 6) | 2 = 0x142.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string EscapeCardPath(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        if (bytes[at] == '\\') {
            out += "\\\\";
            ++at;
            continue;
        }
        const size_t length = Utf8SequenceAt(bytes, at);
        if (length == 0) {
            // Room for the backslash, the x, two digits and the closing null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(bytes[at]));
            out += escaped;
            // Moves on by one byte only, so the next may start a valid sequence: FF 41 becomes
            // "\xff" and then "A".
            ++at;
            continue;
        }
        out.append(bytes, at, length);
        at += length;
    }
    return out;
}

bool UnescapeCardPath(const std::string& text, std::string& bytes)
{
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            out += text[at];
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == '\\') {
            out += '\\';
            ++at;
            continue;
        }
        if (at + 3 < text.size() && text[at + 1] == 'x' && HexValue(text[at + 2]) >= 0 &&
            HexValue(text[at + 3]) >= 0) {
            // "\xff" gives 15 * 16 + 15 = 255; the loop's own step then passes the fourth
            // character.
            out += static_cast<char>(HexValue(text[at + 2]) * 16 + HexValue(text[at + 3]));
            at += 3;
            continue;
        }
        return false;
    }
    // Assigned only on success, so a refused text leaves the caller's `bytes` as it was.
    bytes = out;
    return true;
}
