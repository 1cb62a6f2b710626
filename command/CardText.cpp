#include "command/CardText.h"

#include <cstdint>

#include "link/DeviceText.h"

namespace {

// A byte that is not part of a kept UTF-8 character is kept as this + byte.
// The plane-16 private-use area is used by no script, and U+100000 is where
// the toolkit's own PUA mapping of bad UTF-8 puts such bytes too.
constexpr uint32_t BYTE_BASE = 0x100000;
constexpr uint32_t FIRST_KEPT_BYTE = BYTE_BASE + 0x80;  // only bytes >= 0x80 can be bad
constexpr uint32_t LAST_KEPT_BYTE = BYTE_BASE + 0xFF;

bool IsKeptByte(uint32_t c) { return c >= FIRST_KEPT_BYTE && c <= LAST_KEPT_BYTE; }

// Length of the sequence that the lead byte announces, 0 for no lead byte.
size_t AnnouncedLength(uint8_t b)
{
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0)
        return 2;
    if ((b & 0xF0) == 0xE0)
        return 3;
    if ((b & 0xF8) == 0xF0)
        return 4;
    return 0;
}

uint32_t DecodeSequence(const uint8_t* p, size_t length)
{
    static const uint8_t LEAD_MASK[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t c = p[0] & LEAD_MASK[length];
    for (size_t i = 1; i < length; ++i)
        c = (c << 6) | (p[i] & 0x3Fu);
    return c;
}

void AppendCodePoint(std::wstring& out, uint32_t c)
{
    if (sizeof(wchar_t) == 2 && c >= 0x10000) {
        c -= 0x10000;
        out += wchar_t(0xD800 + (c >> 10));
        out += wchar_t(0xDC00 + (c & 0x3FF));
    } else {
        out += wchar_t(c);
    }
}

void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | ((c >> 18) & 0x07));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

wxString CardText(const std::string& bytes)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t size = bytes.size();
    std::wstring out;
    out.reserve(size);
    for (size_t i = 0; i < size;) {
        const size_t length = AnnouncedLength(p[i]);
        if (length > 0 && length <= size - i &&
            IsWellFormedUtf8(reinterpret_cast<const char*>(p + i), length)) {
            const uint32_t c = DecodeSequence(p + i, length);
            if (!IsKeptByte(c)) {
                AppendCodePoint(out, c);
                i += length;
                continue;
            }
            // A character of the reserved range is kept byte by byte, so that
            // it cannot be mistaken for a kept byte when written back.
            for (size_t k = 0; k < length; ++k)
                AppendCodePoint(out, BYTE_BASE + p[i + k]);
            i += length;
            continue;
        }
        AppendCodePoint(out, BYTE_BASE + p[i]);
        ++i;
    }
    return wxString(out);
}

std::string CardBytes(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    std::string out;
    out.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        uint32_t c = uint32_t(wide[i]);
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() &&
            uint32_t(wide[i + 1]) >= 0xDC00 && uint32_t(wide[i + 1]) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(wide[i + 1]) - 0xDC00);
            ++i;
        }
        if (IsKeptByte(c))
            out += char(c - BYTE_BASE);
        else
            AppendUtf8(out, c);
    }
    return out;
}

wxString ShownCardText(const std::string& bytes)
{
    return TextFromBytes(bytes.data(), bytes.size());
}
