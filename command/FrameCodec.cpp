#include "command/FrameCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "command/CommandState.h"

namespace {

constexpr size_t MAX_PAYLOAD = 299;        // path payloads are built in 300-byte buffers
constexpr size_t MAX_ENTRY_NAME = 256;     // longest file name of a listing entry
constexpr size_t MAX_EXTENSION = 14;       // longest "e:" extension of a header
const char* const ENTRY_SEPARATORS = " ,-;";
// What a download request may carry after the file's name: the photo's
// mini-JPG and the RAW import choices. They are no part of the name.
const char* const REQUEST_SUFFIXES[] = {" -MJ", " -JPG", " -BMP", " -RAW"};
const char* const ENTRY_FIELD_KEYS[] = {"d:", "t:", "s:"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiAlnum(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Leading decimal digits at p, without sign or white space; none gives 0, too
// many saturate.
int64_t LeadingDigits(const char* p) {
    int64_t value = 0;
    for (; IsDigit(*p); ++p) {
        int digit = *p - '0';
        value = value > (INT64_MAX - digit) / 10 ? INT64_MAX : value * 10 + digit;
    }
    return value;
}

// A decimal integer: leading white space, an optional sign, digits.
int64_t SignedNumberAt(const char* p) {
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = (*p == '-');
    if (*p == '+' || *p == '-') ++p;
    int64_t value = LeadingDigits(p);
    return negative ? -value : value;
}

int ToIntSaturated(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

// The number after `key` within `text`, when the key occurs.
bool FieldNumber(const std::string& text, const char* key, int64_t& value) {
    size_t pos = text.find(key);
    if (pos == std::string::npos) return false;
    value = SignedNumberAt(text.c_str() + pos + std::strlen(key));
    return true;
}

// Where a file entry's name ends: at the first separator that a field follows,
// else at the end of the line (npos). The name itself may hold separators
// ("my photo (1).jpg", "IMG-0001.JPG").
size_t EntryNameEnd(const std::string& line) {
    for (size_t d = line.find_first_of(ENTRY_SEPARATORS); d != std::string::npos;
         d = line.find_first_of(ENTRY_SEPARATORS, d + 1)) {
        for (const char* key : ENTRY_FIELD_KEYS)
            if (line.compare(d + 1, 2, key) == 0) return d;
    }
    return std::string::npos;
}

}  // namespace

std::string BuildFrame(char sequence, char letter, const std::string& payload) {
    std::string body = payload.substr(0, payload.find('\0'));
    if (body.size() > MAX_PAYLOAD) body.resize(MAX_PAYLOAD);
    std::string frame = "$";
    frame += sequence;
    frame += letter;
    frame += std::to_string(body.size());
    frame += '\r';
    return frame + body;
}

char NextSequenceChar(char c) {
    if (c >= '1' && c < '7') return static_cast<char>(c + 1);
    return '1';
}

int ParseBusyDelay(const char* text, int& delayMs) {
    if (text == nullptr || text[0] != '$' || text[1] != 'B') return ANSWER_OTHER;
    const char* first = std::strchr(text, '\r');
    if (first == nullptr || std::strchr(first + 1, '\r') == nullptr) return ANSWER_INCOMPLETE;
    delayMs = ToIntSaturated(LeadingDigits(first + 1));
    return 0;
}

int ReadErrorCodeIn(const char* text) {
    if (text == nullptr) return ANSWER_OTHER;
    const char* mark = std::strstr(text, "$E");
    if (mark == nullptr) return ANSWER_OTHER;
    const char* first = std::strchr(mark + 2, '\r');
    if (first == nullptr || std::strchr(first + 1, '\r') == nullptr) return ANSWER_INCOMPLETE;
    return ToIntSaturated(LeadingDigits(first + 1));
}

std::string DeviceErrorText(const char* text) {
    if (text == nullptr || std::strlen(text) < 4) return std::string();
    const char* p = text + 3;
    while (IsDigit(*p)) ++p;
    // Past the end of the text there is nothing to show.
    if (*p == '\0') return std::string();
    return std::string(p + 1);
}

HeaderFields ParseHeaderFields(const char* text) {
    HeaderFields h;
    if (text == nullptr) return h;
    std::string s(text);
    h.hasSize = FieldNumber(s, "s:", h.size);
    h.hasPacket = FieldNumber(s, "p:", h.packet);
    size_t e = s.find("e:");
    if (e != std::string::npos) {
        h.hasExt = true;
        for (size_t i = e + 2; i < s.size() && IsAsciiAlnum(s[i]) && h.ext.size() < MAX_EXTENSION;
             ++i)
            h.ext += s[i];
    }
    return h;
}

std::string RenameToExtension(const std::string& fileName, const std::string& ext, bool& ok) {
    size_t dot = fileName.rfind('.');
    ok = dot != std::string::npos;
    if (!ok) return fileName;
    return fileName.substr(0, dot) + "." + ext;
}

std::string WithoutRequestSuffix(const std::string& name) {
    for (const char* suffix : REQUEST_SUFFIXES) {
        const size_t length = std::strlen(suffix);
        if (name.size() >= length && name.compare(name.size() - length, length, suffix) == 0)
            return name.substr(0, name.size() - length);
    }
    return name;
}

std::string RequestSuffix(int rawImportChoice) {
    const int count = int(sizeof REQUEST_SUFFIXES / sizeof REQUEST_SUFFIXES[0]);
    return rawImportChoice >= 0 && rawImportChoice < count ? REQUEST_SUFFIXES[rawImportChoice] : "";
}

int PhotoModeFromLabel(const std::string& label) {
    size_t open = label.find('(');
    if (open == std::string::npos) return 1;
    int64_t mode = SignedNumberAt(label.c_str() + open + 1);
    return (mode >= 1 && mode <= 9) ? static_cast<int>(mode) : 1;
}

DirectoryEntry SplitDirectoryEntry(const std::string& line) {
    DirectoryEntry e;
    size_t slash = line.find('/');
    if (slash != std::string::npos) {
        // Kept whole, so that a folder path always ends with its '/'.
        e.kind = 'K';
        e.name = line.substr(0, slash + 1);
        return e;
    }
    e.kind = 'P';
    size_t d = EntryNameEnd(line);
    e.name = line.substr(0, std::min(d, MAX_ENTRY_NAME));
    if (d == std::string::npos) return e;
    std::string rest = line.substr(d);
    int64_t v;
    if (FieldNumber(rest, "d:", v)) e.date = FatDateText(static_cast<uint32_t>(v));
    if (FieldNumber(rest, "t:", v)) e.time = FatTimeText(static_cast<uint32_t>(v));
    if (FieldNumber(rest, "s:", v)) {
        e.size = SizeText(v);
        e.bytes = v >= 0 ? v : -1;
    }
    return e;
}

std::string FatDateText(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", ((v >> 9) & 0x7Fu) + 1980,
                  (v >> 5) & 0x0Fu, v & 0x1Fu);
    return text;
}

std::string FatTimeText(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (v >> 11) & 0x1Fu, (v >> 5) & 0x3Fu,
                  (v & 0x1Fu) * 2);
    return text;
}

std::string SizeText(int64_t bytes) {
    // A negative size is no size: shown as unknown, like a line without "s:"
    // (the formats below would give "-123k-4").
    if (bytes < 0)
        return std::string();
    // Decimal units; the second number is the next digit, not rounded.
    char text[48];
    if (bytes > 999999)
        std::snprintf(text, sizeof text, "%lldM%1lld", static_cast<long long>(bytes / 1000000),
                      static_cast<long long>((bytes % 1000000) / 100000));
    else
        std::snprintf(text, sizeof text, "%lldk%1lld", static_cast<long long>(bytes / 1000),
                      static_cast<long long>((bytes % 1000) / 100));
    return text;
}

std::string FileNodeText(const DirectoryEntry& e) {
    return e.name + "  " + e.date + " " + e.time + "  " + e.size;
}

bool SplitPhotoPath(const std::string& path, std::string& folder, std::string& fileName) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        fileName = path;
        return false;
    }
    folder = path.substr(0, slash + 1);
    fileName = path.substr(slash + 1);
    return true;
}

void SplitCardPath(const std::string& path, std::string& folderWithoutLeadingSlash,
                   std::string& name) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folderWithoutLeadingSlash.clear();
        name = path;
        return;
    }
    name = path.substr(slash + 1);
    folderWithoutLeadingSlash = slash == 0 ? std::string() : path.substr(1, slash);
}

void SplitDeletePath(const std::string& path, std::string& folder, std::string& name) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = "/";
        name = path;
        return;
    }
    name = path.substr(slash + 1);
    folder = "/" + (slash == 0 ? std::string() : path.substr(1, slash));
}
