#include "app/SettingsText.h"

#include <cstdio>

#include "link/DeviceText.h"

namespace {

const char* const KEY_PORT = ">com ";
const char* const KEY_SPEED = ">baud ";
const char* const KEY_GROUP = ">grupa ";
const char* const KEY_SAVE_FOLDER = ">sciezka ";
const char* const KEY_SAVE_TYPE = ">typ_pliku ";
const char* const KEY_OPEN_FOLDER = ">sciezka_dod ";
const char* const KEY_OPEN_FILTER = ">typ_pliku_dod ";

constexpr int SPEED_COUNT = 8;

// A decimal number read like atoi: leading white space skipped, an optional
// sign, digits up to the first non-digit, 0 when nothing is readable. The
// digits are accumulated modulo 2^64 so the low bits stay exact for any
// length; `huge` tells that the number does not fit an int.
struct Decimal {
    uint64_t bits = 0;
    bool huge = false;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

Decimal ReadDecimal(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && IsBlank(value[i]))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    Decimal d;
    uint64_t magnitude = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(value[i] - '0');
        if (magnitude > 0x7FFFFFFFu)
            d.huge = true;
    }
    d.bits = negative ? 0 - magnitude : magnitude;
    return d;
}

// The value of the first line that begins with `key`: the text after the key
// up to the next line feed or the end. False when no line begins with it.
// Only line starts count, so a folder whose name holds a key's text (for
// example ">com 9") cannot stand in for that key.
bool FindValue(const std::string& text, const char* key, std::string& value) {
    const std::string k(key);
    size_t at = 0;
    while ((at = text.find(k, at)) != std::string::npos && at > 0 && text[at - 1] != '\n')
        ++at;
    if (at == std::string::npos)
        return false;
    const size_t start = at + k.size();
    const size_t end = text.find('\n', start);
    value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

wxString TrimmedFolder(const std::string& value) {
    // A folder that is not UTF-8 is no folder of this system: left empty.
    if (!IsWellFormedUtf8(value.data(), value.size()))
        return wxString();
    wxString folder = wxString::FromUTF8(value.data(), value.size());
    folder.Trim(true).Trim(false);
    return folder;
}

std::string Line(const char* key, int number) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%i\n", key, number);
    return text;
}

std::string Line(const char* key, const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(key) + std::string(utf8.data(), utf8.length()) + "\n";
}

// A folder as written: a folder whose name holds a line feed cannot be one
// line's value (the rest would become lines of their own and could be read as
// keys), so it is written as no folder.
wxString WritableFolder(const wxString& folder) {
    return folder.Find('\n') == wxNOT_FOUND ? folder : wxString();
}

}  // namespace

SettingsReadResult ParseSettingsText(const std::string& text, SettingsValues& values) {
    SettingsReadResult result;
    std::string value;

    if (FindValue(text, KEY_PORT, value)) {
        values.portNumber = static_cast<uint8_t>(ReadDecimal(value).bits);
        result.portFound = true;
    }
    if (FindValue(text, KEY_SPEED, value)) {
        const Decimal d = ReadDecimal(value);
        const int64_t n = static_cast<int64_t>(d.bits);
        if (d.huge || n < 0 || n >= SPEED_COUNT)
            return result;
        values.speedIndex = static_cast<uint8_t>(n);
        result.speedFound = true;
    }
    // ">grupa " entries are not read back.
    if (FindValue(text, KEY_SAVE_FOLDER, value))
        values.saveFolder = TrimmedFolder(value);
    if (FindValue(text, KEY_SAVE_TYPE, value))
        values.saveFileType = static_cast<int8_t>(static_cast<uint8_t>(ReadDecimal(value).bits));
    if (FindValue(text, KEY_OPEN_FOLDER, value))
        values.openFolder = TrimmedFolder(value);
    if (FindValue(text, KEY_OPEN_FILTER, value))
        values.openFilterIndex =
            static_cast<int8_t>(static_cast<uint8_t>(ReadDecimal(value).bits));
    return result;
}

std::string FormatSettingsText(const SettingsValues& values) {
    std::string text = Line(KEY_PORT, values.portNumber) + Line(KEY_SPEED, values.speedIndex);
    for (const wxString& group : values.groupNames)
        text += Line(KEY_GROUP, group);
    text += Line(KEY_SAVE_FOLDER, WritableFolder(values.saveFolder));
    text += Line(KEY_SAVE_TYPE, values.saveFileType);
    text += Line(KEY_OPEN_FOLDER, WritableFolder(values.openFolder));
    text += Line(KEY_OPEN_FILTER, values.openFilterIndex);
    return text + "\n";
}
