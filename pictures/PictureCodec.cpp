#include "pictures/PictureCodec.h"

#include <algorithm>
#include <cstring>

#include "link/SharedState.h"

namespace {

// Largest RAW picture decoded: the header is read from untrusted files, and a
// bitmap beyond this would be refused by the toolkit or exhaust memory.
constexpr int64_t RAW_MAX_SIDE = 16384;
constexpr int64_t RAW_MAX_PIXELS = 64 * 1024 * 1024;

constexpr size_t DUMP_LINE_LENGTH = 50;
constexpr size_t DUMP_MAX_LINES = 20;

// Decimal digits right after position `pos`; stops growing far beyond any
// meaningful header value so that a long run of digits cannot overflow.
int64_t DigitsAt(const uint8_t* data, size_t size, size_t pos) {
    int64_t value = 0;
    for (; pos < size && data[pos] >= '0' && data[pos] <= '9'; ++pos) {
        if (value < (int64_t{1} << 40))
            value = value * 10 + (data[pos] - '0');
    }
    return value;
}

// Value of the first occurrence of `key` ("e=" ...) in the bytes.
bool FindRawKey(const uint8_t* data, size_t size, const char* key, int64_t& value) {
    const size_t keyLength = std::strlen(key);
    const uint8_t* end = data + size;
    const uint8_t* found = std::search(data, end, key, key + keyLength);
    if (found == end)
        return false;
    value = DigitsAt(data, size, static_cast<size_t>(found - data) + keyLength);
    return true;
}

bool IsAsciiLetterOrDigit(wxUniChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

int FormatIndexOfName(const wxString& name) {
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND)
        return -1;
    wxString ext = name.Mid(dot + 1).Upper();
    ext.Trim(true).Trim(false);
    for (int i = 0; i < FILE_TYPE_COUNT; ++i) {
        if (wxString(FILE_TYPE_NAMES[i]).Contains(ext))
            return i;
    }
    return -1;
}

wxSize FitInside(int width, int height, int panelWidth, int panelHeight) {
    panelWidth = std::max(panelWidth, 0);
    panelHeight = std::max(panelHeight, 0);
    if (width <= 0 || height <= 0)
        return wxSize(std::clamp(width, 0, panelWidth), std::clamp(height, 0, panelHeight));
    int w = width;
    int h = height;
    if (panelWidth < w) {
        h = static_cast<int>(h * (static_cast<double>(panelWidth) / w));
        w = panelWidth;
    }
    if (panelHeight < h) {
        w = static_cast<int>(w * (static_cast<double>(panelHeight) / h));
        h = panelHeight;
    }
    return wxSize(w, h);
}

bool ReadRawHeader(const uint8_t* data, size_t size, RawHeader& h) {
    if (data == nullptr)
        return false;
    if (!FindRawKey(data, size, "e=", h.offset))
        return false;
    if (!FindRawKey(data, size, "b=", h.bytesPerPixel) || h.bytesPerPixel != 2)
        return false;
    return FindRawKey(data, size, "w=", h.width) && FindRawKey(data, size, "h=", h.height);
}

bool DecodeRawPicture(const uint8_t* data, size_t size, wxImage& image) {
    RawHeader header;
    if (!ReadRawHeader(data, size, header))
        return false;
    const int64_t w = header.width;
    const int64_t h = header.height;
    if (w <= 0 || h <= 0 || w > RAW_MAX_SIDE || h > RAW_MAX_SIDE || w * h > RAW_MAX_PIXELS)
        return false;
    if (!image.Create(static_cast<int>(w), static_cast<int>(h), false) || !image.IsOk())
        return false;

    unsigned char* rgb = image.GetData();
    const uint64_t pixels = static_cast<uint64_t>(w * h);
    const uint64_t offset = static_cast<uint64_t>(header.offset);
    for (uint64_t i = 0; i < pixels; ++i, rgb += 3) {
        const uint64_t pos = offset + 2 * i;
        if (pos >= size || size - pos < 2) {
            rgb[0] = rgb[1] = rgb[2] = 0;
            continue;
        }
        const unsigned v = data[pos] * 256u + data[pos + 1];
        rgb[0] = static_cast<unsigned char>((v >> 8) & 0xF8);
        rgb[1] = static_cast<unsigned char>((v >> 3) & 0xFC);
        rgb[2] = static_cast<unsigned char>((v << 3) & 0xF8);
    }
    return true;
}

std::vector<std::string> TextDumpLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    if (data == nullptr)
        return lines;
    for (size_t start = 0; start < size && lines.size() < DUMP_MAX_LINES;
         start += DUMP_LINE_LENGTH) {
        const size_t length = std::min(DUMP_LINE_LENGTH, size - start);
        std::string line(length, '.');
        for (size_t i = 0; i < length; ++i) {
            const uint8_t c = data[start + i];
            if (c >= 0x20 && c <= 0x7E)
                line[i] = static_cast<char>(c);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

wxString DefaultSaveName(const wxString& bufferFileName) {
    // Non-ASCII characters count as letters: a local file may begin with one.
    size_t first = 0;
    for (wxString::const_iterator it = bufferFileName.begin(); it != bufferFileName.end();
         ++it, ++first) {
        if (IsAsciiLetterOrDigit(*it) || !(*it).IsAscii())
            break;
    }
    const wxString name = bufferFileName.Mid(first);
    return name.BeforeFirst('.');
}

wxString SiblingPattern(const wxString& path, const wxString& name) {
    if (name.empty())
        return wxString();
    const int at = path.Find(name);
    if (at == wxNOT_FOUND)
        return wxString();
    const int dot = name.Find('.');
    const wxString extension = dot == wxNOT_FOUND ? wxString() : name.Mid(dot);
    return path.Left(at) + "*" + extension;
}
