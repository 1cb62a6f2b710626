#include "app/SettingsText.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "link/DeviceText.h"
#include "pictures/PictureState.h"

namespace {

const char* const KEY_PORT = ">com ";
const char* const KEY_SPEED = ">baud ";
const char* const KEY_GROUP = ">grupa ";
const char* const KEY_SAVE_FOLDER = ">sciezka ";
const char* const KEY_SAVE_TYPE = ">typ_pliku ";
const char* const KEY_OPEN_FOLDER = ">sciezka_dod ";
const char* const KEY_OPEN_FILTER = ">typ_pliku_dod ";
const char* const KEY_RAW_IMPORT = ">raw_import ";
const char* const KEY_IMPORT_FOLDER = ">sciezka_import ";
const char* const KEY_IMPORT_RAW_FORM = ">raw_import_form ";
const char* const KEY_OPEN_DIALOG_FILTER = ">filtr_dod ";
constexpr int FILE_TYPES = 5;                        // BMP, PNG, JPG, RAW, any
constexpr uint64_t OPEN_DIALOG_FILTERS = 1 + FILE_TYPES;  // all pictures, then each type
const char* const KEY_WINDOW_X = ">okno_x ";
const char* const KEY_WINDOW_Y = ">okno_y ";
const char* const KEY_WINDOW_WIDTH = ">okno_szer ";
const char* const KEY_WINDOW_HEIGHT = ">okno_wys ";
const char* const KEY_WINDOW_MAXIMISED = ">okno_max ";
const char* const KEY_CARD_SIDE_WIDTH = ">podzial_foto ";

// No desktop is this many pixels from its origin: a larger number is a
// damaged line, not a place.
constexpr int GEOMETRY_LIMIT = 100000;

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

// A line of the file without its line end.
std::string Line(const char* key, int number) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%i", key, number);
    return text;
}

std::string Line(const char* key, const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(key) + std::string(utf8.data(), utf8.length());
}

// A folder as written: a folder whose name holds a line feed cannot be one
// line's value (the rest would become lines of their own and could be read as
// keys), so it is written as no folder.
wxString WritableFolder(const wxString& folder) {
    return folder.Find('\n') == wxNOT_FOUND ? folder : wxString();
}

// The keys the older versions wrote, in the file's order; a bad speed ends
// their reading.
SettingsReadResult ReadFirstKeys(const std::string& text, SettingsValues& values) {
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
    if (FindValue(text, KEY_OPEN_FILTER, value)) {
        values.openFilterIndex =
            static_cast<int8_t>(static_cast<uint8_t>(ReadDecimal(value).bits));
        result.openFilterFound = true;
    }
    return result;
}

// A window's number: a whole decimal number, blanks around it allowed (a
// carriage return among them), within ±GEOMETRY_LIMIT and at least `least`.
// Anything else is no number: "12px" or "1e3" is as bad as "".
std::optional<int> GeometryNumber(const std::string& value, int least) {
    size_t i = 0;
    while (i < value.size() && IsBlank(value[i]))
        ++i;
    const bool negative = i < value.size() && value[i] == '-';
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        ++i;
    const size_t digits = i;
    long long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        if (n > GEOMETRY_LIMIT)
            return std::nullopt;
    }
    if (i == digits)
        return std::nullopt;
    while (i < value.size() && IsBlank(value[i]))
        ++i;
    if (i != value.size())
        return std::nullopt;
    const int number = static_cast<int>(negative ? -n : n);
    if (number < least)
        return std::nullopt;
    return number;
}

std::optional<int> ReadGeometry(const std::string& text, const char* key, int least) {
    std::string value;
    return FindValue(text, key, value) ? GeometryNumber(value, least) : std::nullopt;
}

// Each of the window's values on its own; a missing or bad one stays as it is.
void ReadWindowKeys(const std::string& text, WindowGeometry& window) {
    const auto take = [&](std::optional<int>& into, const char* key, int least) {
        if (const std::optional<int> n = ReadGeometry(text, key, least))
            into = n;
    };
    take(window.x, KEY_WINDOW_X, -GEOMETRY_LIMIT);
    take(window.y, KEY_WINDOW_Y, -GEOMETRY_LIMIT);
    take(window.width, KEY_WINDOW_WIDTH, 1);
    take(window.height, KEY_WINDOW_HEIGHT, 1);
    const std::optional<int> maximised = ReadGeometry(text, KEY_WINDOW_MAXIMISED, 0);
    if (maximised && *maximised <= 1)
        window.maximised = *maximised == 1;
    take(window.cardSideWidth, KEY_CARD_SIDE_WIDTH, 1);
}

// The keys added since; each is read on its own.
void ReadLaterKeys(const std::string& text, SettingsValues& values) {
    std::string value;
    if (FindValue(text, KEY_RAW_IMPORT, value)) {
        const Decimal d = ReadDecimal(value);
        if (!d.huge && d.bits < RAW_IMPORT_CHOICES)
            values.rawImportChoice = static_cast<int>(d.bits);
    }
    if (FindValue(text, KEY_IMPORT_FOLDER, value))
        values.importFolder = TrimmedFolder(value);
    if (FindValue(text, KEY_IMPORT_RAW_FORM, value)) {
        const Decimal d = ReadDecimal(value);
        if (!d.huge && d.bits < RAW_IMPORT_CHOICES)
            values.importRawForm = static_cast<int>(d.bits);
    }
    if (FindValue(text, KEY_OPEN_DIALOG_FILTER, value)) {
        const Decimal d = ReadDecimal(value);
        if (!d.huge && d.bits < OPEN_DIALOG_FILTERS)
            values.openDialogFilter = static_cast<int8_t>(d.bits);
    }
    ReadWindowKeys(text, values.window);
}

// ---- Writing over the file's present text ------------------------------------

// The lines the program writes for one key, without their line ends.
struct KeyLines {
    const char* key;
    std::vector<std::string> lines;  // none for ">grupa " without groups
    bool keep;                       // the file's lines of this key stay as they are
};

// A line of the text being written: its bytes up to the line feed (a
// carriage return before it is part of the line) and the index of its key
// in the key list, -1 for a line the program does not know.
struct TextLine {
    std::string bytes;
    int key;
    bool unfed = false;  // the present text's last line, which had no line feed
};

// A window value's line; an empty value keeps the file's line.
KeyLines WindowLine(const char* key, const std::optional<int>& value) {
    return {key, {Line(key, value.value_or(0))}, !value};
}

// Every key in the order of a new file.
std::vector<KeyLines> ProgramLines(const SettingsValues& values, bool connectionValues) {
    const WindowGeometry& window = values.window;
    std::optional<int> maximised;
    if (window.maximised)
        maximised = *window.maximised ? 1 : 0;
    std::vector<std::string> groups;
    for (const wxString& group : values.groupNames)
        groups.push_back(Line(KEY_GROUP, group));
    return {
        {KEY_PORT, {Line(KEY_PORT, values.portNumber)}, !connectionValues},
        {KEY_SPEED, {Line(KEY_SPEED, values.speedIndex)}, !connectionValues},
        {KEY_GROUP, groups, false},
        {KEY_SAVE_FOLDER, {Line(KEY_SAVE_FOLDER, WritableFolder(values.saveFolder))}, false},
        {KEY_SAVE_TYPE, {Line(KEY_SAVE_TYPE, values.saveFileType)}, false},
        {KEY_OPEN_FOLDER, {Line(KEY_OPEN_FOLDER, WritableFolder(values.openFolder))}, false},
        {KEY_OPEN_FILTER, {Line(KEY_OPEN_FILTER, values.openFilterIndex)}, false},
        {KEY_RAW_IMPORT, {Line(KEY_RAW_IMPORT, values.rawImportChoice)}, false},
        {KEY_IMPORT_FOLDER, {Line(KEY_IMPORT_FOLDER, WritableFolder(values.importFolder))}, false},
        {KEY_IMPORT_RAW_FORM, {Line(KEY_IMPORT_RAW_FORM, values.importRawForm)}, false},
        {KEY_OPEN_DIALOG_FILTER, {Line(KEY_OPEN_DIALOG_FILTER, values.openDialogFilter)}, false},
        WindowLine(KEY_WINDOW_X, window.x),
        WindowLine(KEY_WINDOW_Y, window.y),
        WindowLine(KEY_WINDOW_WIDTH, window.width),
        WindowLine(KEY_WINDOW_HEIGHT, window.height),
        WindowLine(KEY_WINDOW_MAXIMISED, maximised),
        WindowLine(KEY_CARD_SIDE_WIDTH, window.cardSideWidth),
    };
}

int KeyOfLine(const std::string& line, const std::vector<KeyLines>& keys) {
    for (size_t k = 0; k < keys.size(); ++k)
        if (line.compare(0, std::strlen(keys[k].key), keys[k].key) == 0)
            return static_cast<int>(k);
    return -1;
}

bool EndsWithCr(const std::string& line) { return !line.empty() && line.back() == '\r'; }

// The present text's lines with the known ones written anew. `placed` tells
// which keys had a line.
std::vector<TextLine> RewriteKnownLines(const std::string& previous,
                                        const std::vector<KeyLines>& keys,
                                        std::vector<bool>& placed) {
    std::vector<TextLine> out;
    size_t start = 0;
    while (start < previous.size()) {
        size_t end = previous.find('\n', start);
        if (end == std::string::npos)
            end = previous.size();
        const std::string line = previous.substr(start, end - start);
        const bool unfed = end == previous.size();
        start = end + 1;
        const int k = KeyOfLine(line, keys);
        if (k < 0 || keys[k].keep) {
            out.push_back({line, k, unfed});
        } else if (!placed[k]) {  // later lines of a key were never read: they go
            const char* lineEnd = EndsWithCr(line) ? "\r" : "";
            for (const std::string& written : keys[k].lines)
                out.push_back({written + lineEnd, k});
        }
        if (k >= 0)
            placed[k] = true;
    }
    return out;
}

// Where the missing key `k` goes: after the last line of an earlier key,
// else before the first line of a later one, else at the end.
size_t InsertionPoint(const std::vector<TextLine>& lines, int k) {
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].key >= 0 && lines[i].key < k)
            return i + 1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].key > k)
            return i;
    return lines.size();
}

void AddMissingKeys(std::vector<TextLine>& lines, const std::vector<KeyLines>& keys,
                    const std::vector<bool>& placed) {
    for (size_t k = 0; k < keys.size(); ++k) {
        if (placed[k] || keys[k].keep)
            continue;
        const size_t at = InsertionPoint(lines, static_cast<int>(k));
        const TextLine* beside =
            at > 0 ? &lines[at - 1] : (at < lines.size() ? &lines[at] : nullptr);
        const char* lineEnd = beside && EndsWithCr(beside->bytes) ? "\r" : "";
        std::vector<TextLine> added;
        for (const std::string& written : keys[k].lines)
            added.push_back({written + lineEnd, static_cast<int>(k)});
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    }
}

bool IsEmptyLine(const std::string& line) { return line.empty() || line == "\r"; }

// `previous` with the lines of `keys` written anew (see UpdateSettingsText).
// A new text, or any with `emptyLineLast`, ends with an empty line.
std::string WriteKeys(const std::string& previous, const std::vector<KeyLines>& keys, bool emptyLineLast) {
    std::vector<bool> placed(keys.size(), false);
    std::vector<TextLine> lines = RewriteKnownLines(previous, keys, placed);
    AddMissingKeys(lines, keys, placed);
    if ((previous.empty() || emptyLineLast) && (lines.empty() || !IsEmptyLine(lines.back().bytes)))
        lines.push_back({!lines.empty() && EndsWithCr(lines.back().bytes) ? "\r" : "", -1});
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i].bytes;
        // A last line without a line feed stays so, unless lines come after it.
        if (!(lines[i].unfed && i + 1 == lines.size()))
            text += '\n';
    }
    return text;
}

}  // namespace

SettingsReadResult ParseSettingsText(const std::string& text, SettingsValues& values) {
    const SettingsReadResult result = ReadFirstKeys(text, values);
    // The file type last chosen stays chosen (a file of a version without
    // the all-pictures filter), unless the dialog's own key says otherwise.
    if (result.openFilterFound && values.openFilterIndex >= 0 && values.openFilterIndex < FILE_TYPES)
        values.openDialogFilter = static_cast<int8_t>(values.openFilterIndex + 1);
    ReadLaterKeys(text, values);
    return result;
}

std::string UpdateSettingsText(const std::string& previous, const SettingsValues& values,
                               bool connectionValues) {
    return WriteKeys(previous, ProgramLines(values, connectionValues), true);
}

std::string UpdateConnectionLines(const std::string& previous, uint8_t portNumber,
                                  uint8_t speedIndex) {
    SettingsValues values;
    values.portNumber = portNumber;
    values.speedIndex = speedIndex;
    std::vector<KeyLines> keys = ProgramLines(values, true);
    for (KeyLines& key : keys)
        key.keep = key.key != KEY_PORT && key.key != KEY_SPEED;
    return WriteKeys(previous, keys, false);
}

std::string FormatSettingsText(const SettingsValues& values) {
    return UpdateSettingsText(std::string(), values, true);
}
