#include "pictures/PictureCodec.h"

#include <algorithm>
#include <cstring>
#include <wx/log.h>
#include <wx/mstream.h>

#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/PictureState.h"

namespace {

// Largest RAW picture decoded: the header is read from untrusted files, and a
// bitmap beyond this would be refused by the toolkit or exhaust memory.
constexpr int64_t RAW_MAX_SIDE = 16384;
constexpr int64_t RAW_MAX_PIXELS = 64 * 1024 * 1024;

// Largest BMP, PNG or JPEG picture decoded: the toolkit's bitmaps are at most
// 32767 pixels a side, and the pixel count is bounded as for RAW pictures.
constexpr int64_t PICTURE_MAX_SIDE = 32767;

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

uint32_t BigEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | p[i];
    return value;
}

uint32_t LittleEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// "BM", the file header, then the information header: 16-bit sides in the
// old 12-byte form, signed 32-bit sides in every later one.
bool BmpSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return false;
    if (LittleEndian(data + 14, 4) == 12) {
        width = LittleEndian(data + 18, 2);
        height = LittleEndian(data + 20, 2);
        return true;
    }
    width = static_cast<int32_t>(LittleEndian(data + 18, 4));
    height = static_cast<int32_t>(LittleEndian(data + 22, 4));
    height = height < 0 ? -height : height;
    return true;
}

// The signature, then the header chunk, which must come first.
bool PngSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    width = BigEndian(data + 16, 4);
    height = BigEndian(data + 20, 4);
    return true;
}

// Start-of-frame markers: 0xC0..0xCF except DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameMarker(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the markers from the start of image as the decoder does: bytes
// before a marker and fill bytes are skipped, markers without a length are
// passed, every other segment is skipped by its length. The frame header
// must come before the first scan.
bool JpegSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t pos = 2;
    for (;;) {
        while (pos < size && data[pos] != 0xFF)
            ++pos;
        while (pos < size && data[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return false;
        const uint8_t marker = data[pos++];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return false;  // start or end of image, or a scan, before any frame
        if (size - pos < 2)
            return false;
        const size_t length = BigEndian(data + pos, 2);
        if (IsFrameMarker(marker)) {
            if (length < 7 || size - pos < 7)
                return false;
            height = BigEndian(data + pos + 3, 2);
            width = BigEndian(data + pos + 5, 2);
            return true;
        }
        if (length < 2 || size - pos < length)
            return false;
        pos += length;
    }
}

// Keeps the error messages the toolkit logs while it is alive, instead of
// letting them pop up as a box: the caller reports the failure itself.
class CollectedLog : public wxLog {
public:
    CollectedLog() : previous_(wxLog::SetActiveTarget(this)), wasEnabled_(wxLog::EnableLogging(true)) {}
    ~CollectedLog() override {
        wxLog::EnableLogging(wasEnabled_);
        wxLog::SetActiveTarget(previous_);
    }
    const wxString& Text() const { return text_; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        if (level > wxLOG_Warning || msg.empty())
            return;
        if (!text_.empty())
            text_ << "\n";
        text_ << msg;
    }

private:
    wxLog* previous_;
    bool wasEnabled_;
    wxString text_;
};

bool IsAsciiLetterOrDigit(wxUniChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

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

bool ReadPictureSize(const uint8_t* data, size_t size, int type, int64_t& width, int64_t& height) {
    if (data == nullptr)
        return false;
    switch (type) {
    case FORMAT_BMP: return BmpSize(data, size, width, height);
    case FORMAT_PNG: return PngSize(data, size, width, height);
    case FORMAT_JPG: return JpegSize(data, size, width, height);
    default: return false;
    }
}

bool PictureSizeDecodable(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= PICTURE_MAX_SIDE && height <= PICTURE_MAX_SIDE &&
           width * height <= RAW_MAX_PIXELS;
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

wxString ProposedSaveName(const wxString& bufferFileName) {
    const wxString bare = DefaultSaveName(bufferFileName);
    const int type = FormatIndexOfName(bufferFileName);
    if (bare.empty() || type < 0 || type >= FILE_TYPE_COUNT)
        return bare;
    return bare + "." + wxString(FILE_TYPE_NAMES[type]).Lower();
}

bool EncodePicture(const wxImage& image, int type, std::string& bytes, wxString& cause) {
    static const wxBitmapType TOOLKIT_TYPES[] = {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_PNG,
                                                 wxBITMAP_TYPE_JPEG};
    if (type < FORMAT_BMP || type > FORMAT_JPG || !image.IsOk()) {
        cause = T("brak obrazu do zapisu w tym formacie");
        return false;
    }
    wxMemoryOutputStream out;
    bool saved;
    wxString said;
    {
        CollectedLog log;
        saved = image.SaveFile(out, TOOLKIT_TYPES[type]) && out.IsOk();
        said = log.Text();
    }
    if (!saved) {
        cause = said.empty() ? wxString::Format(T("nie udało się zapisać obrazu %s"), FILE_TYPE_NAMES[type])
                             : said;
        return false;
    }
    const size_t length = out.GetLength();
    bytes.resize(length);
    if (length > 0)
        out.CopyTo(&bytes[0], length);
    return true;
}

bool IsShownPictureName(const wxString& name) {
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND)
        return false;
    const wxString extension = name.Mid(size_t(dot) + 1).Upper();
    for (const char* shown : {"BMP", "PNG", "JPG", "RAW"})
        if (extension == shown)
            return true;
    return false;
}

void SortByName(wxArrayString& names) {
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) {
        const int folded = a.CmpNoCase(b);
        return folded != 0 ? folded < 0 : a.Cmp(b) < 0;
    });
}

wxString ReducedCopyName(const wxString& proposedName) {
    if (proposedName.empty())
        return proposedName;
    const int dot = proposedName.Find('.', true);
    if (dot == wxNOT_FOUND)
        return proposedName + "-mini";
    return proposedName.Left(size_t(dot)) + "-mini" + proposedName.Mid(size_t(dot));
}
