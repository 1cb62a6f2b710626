/*
 * Turns the camera's answer lines into values and builds the AT commands that write values back. A
 * reader's usual path is AfterKey to find its key, ReadIntegerAt to take the number behind it,
 * then a range check before the output is written; a false result tells the caller that the line
 * was not the awaited answer. ReadBracketList and ReadFlagValues instead store item by item, so
 * they can leave a partial result. The slider functions convert between a screen position and a
 * register level by way of whole percents.
 */
#include "service/RegisterParsers.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <wx/translation.h>  // wxTRANSLATE: the texts are shown translated

// wxTRANSLATE leaves the literal as it is and just marks it for the message catalogue, so whoever
// shows a name has to translate it.
const char* const WEEKDAY_NAMES[8] = {
    "",
    wxTRANSLATE("PONIEDZIAŁEK"), wxTRANSLATE("WTOREK"), wxTRANSLATE("ŚRODA"), wxTRANSLATE("CZWARTEK"),
    wxTRANSLATE("PIĄTEK"), wxTRANSLATE("SOBOTA"), wxTRANSLATE("NIEDZIELA"),
};

namespace {

// Trimming, number reading and the flag pairs share this set, so they agree on what a blank is.
const char* const WHITE_SPACE = " \t\r\n\v\f";
const char* const UNRECOGNISED_ERROR_TEXT = wxTRANSLATE("---nie rozpoznany komunikat błędu---");

// Plain comparison works for negative char values too, such as the bytes of UTF-8 letters, and
// does not depend on the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strchr also finds the terminating NUL, so without the first test the skipping loop in
// ReadIntegerAt would run past the end of the text.
bool IsWhiteSpace(char c) { return c != '\0' && std::strchr(WHITE_SPACE, c) != nullptr; }

std::string Trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(WHITE_SPACE);
    // A blank or empty text has no first character to keep; going on with npos would make substr
    // throw.
    if (first == std::string::npos) return std::string();
    size_t last = s.find_last_not_of(WHITE_SPACE);
    return s.substr(first, last - first + 1);
}

// Position of the first character after `key` in the line, or npos.
size_t AfterKey(const std::string& line, const char* key) {
    size_t pos = line.find(key);
    // A key that ends the line gives line.size(), still a valid position: c_str() + p is then the
    // NUL, which ReadIntegerAt reads as 0.
    return pos == std::string::npos ? pos : pos + std::strlen(key);
}

// Reads `count` numbers after the key, each found by skipping to the next digit
// once the digits of the previous one have been passed (clock answers).
bool ReadNumbersAfterKey(const std::string& line, const char* key, int count, int* out) {
    size_t p = AfterKey(line, key);
    if (p == std::string::npos) return false;
    const char* c = line.c_str() + p;
    // "AT$S230<12:05:30" yields 12, 5, 30. Since the scan stops at digits, the "-" in "2024-03-05"
    // is a separator and not a sign.
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            while (IsDigit(*c)) ++c;  // the digits of the previous number
        while (*c != '\0' && !IsDigit(*c)) ++c;
        // Too few numbers; out may be partly filled by now, so callers pass a local array and drop
        // it on false.
        if (*c == '\0') return false;
        out[i] = ReadIntegerAt(c);
    }
    return true;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

int32_t ClampToInt32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The end of one bracket-list entry that has no item after it.
size_t LastEntryEnd(const std::string& line, BracketList which, size_t open, size_t p) {
    size_t end;
    // For a speed list "(1)9600(2)19200 OK" the last entry ends before the blank and is
    // "(2)19200".
    if (which == BracketList::UartSpeeds) {
        end = line.find_first_of("\r\n ", open + 1);
    } else {
        // Only reached when the item starts at p (otherwise the "(" at open
        // would have been found as next), so p + 1 lies past the "(".
        end = line.find(' ', p + 1);
    }
    return end == std::string::npos ? line.size() : end;
}

}  // namespace

int ReadIntegerAt(const char* p) {
    if (p == nullptr) return 0;
    while (IsWhiteSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }
    int64_t value = 0;
    for (; IsDigit(*p); ++p) {
        // Digits are ignored once value exceeds 2147483648, so it peaks at 21474836489 and cannot
        // overflow 64 bits however long the number is.
        if (value <= int64_t(INT_MAX) + 1) value = value * 10 + (*p - '0');
    }
    // The sign comes before the clamping, so "-2147483648" gives exactly INT_MIN.
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool ReadTextAnswer(const std::string& line, const char* key, std::string& value) {
    size_t p = AfterKey(line, key);
    if (p == std::string::npos) return false;
    // With nothing after the key this is an empty text, and the line still counts as answered.
    value = line.substr(p);
    return true;
}

bool ReadAliasLimit(const std::string& line, int32_t& aliasMaxLength) {
    size_t p = AfterKey(line, "ATC=");
    if (p == std::string::npos) return false;
    int n = ReadIntegerAt(line.c_str() + p);
    // "ATC=17" gives a limit of 16. A missing number reads as 0 and is refused, so a stored limit
    // is at least 1.
    if (n <= 1) return false;
    aliasMaxLength = n - 1;
    return true;
}

bool ReadCurrentUartSpeed(const std::string& line, int entryCount, int32_t& speed) {
    size_t p = AfterKey(line, "ATS210<");
    if (p == std::string::npos) return false;
    int n = ReadIntegerAt(line.c_str() + p);
    // Entries count from 1; with an empty speed list no number passes, so the list has to be read
    // first.
    if (n < 1 || n > entryCount) return false;
    speed = n;
    return true;
}

bool ReadRangeAnswer(const std::string& line, const char* key, int32_t& min, int32_t& max) {
    size_t p = AfterKey(line, key);
    if (p == std::string::npos) return false;
    const char* c = line.c_str() + p;
    int lo = ReadIntegerAt(c);
    // The upper bound is the next number after the digits that follow the key
    // directly; with a blank right after the key that is the lower bound again.
    while (IsDigit(*c)) ++c;
    while (*c != '\0' && !IsDigit(*c)) ++c;
    // For "10-200" lo is 10 and hi is 200. If no second number follows, hi is 0 and "10" alone is
    // refused below.
    int hi = ReadIntegerAt(c);
    // Equal ends are refused as well, so a range accepted here has a span above 0 for
    // SliderFromLevel to divide by.
    if (lo >= hi) return false;
    min = lo;
    max = hi;
    return true;
}

bool ReadLevelAnswer(const std::string& line, const char* key, int32_t min, int32_t max,
                     int32_t& value) {
    size_t p = AfterKey(line, key);
    if (p == std::string::npos) return false;
    int v = ReadIntegerAt(line.c_str() + p);
    // For 0..255 the middle is 127. A missing number reads as 0, so with 1..9 it becomes 1 + 8 / 2
    // = 5. The 64-bit difference cannot overflow.
    if (v < min || v > max) v = ClampToInt32(min + (int64_t(max) - min) / 2);
    value = v;
    return true;
}

bool ReadBracketList(const std::string& line, BracketList which,
                     std::vector<std::string>& entries) {
    size_t p;
    if (which == BracketList::UartSpeeds) {
        p = AfterKey(line, "AT$S210=");
        if (p == std::string::npos) return false;
        entries.clear();
    } else {
        p = AfterKey(line, "AT$K=");
        if (p == std::string::npos) p = AfterKey(line, "ATK<");
        if (p == std::string::npos) return false;
    }
    for (;;) {
        size_t open = line.find('(', p);
        size_t close = line.find(')', p);
        // An answer without any item ends here too, by which time a speed list has already been
        // cleared.
        if (open == std::string::npos || close == std::string::npos) return false;
        // Items count from 1, so 0 also stands for a bracket with no number in it; either one ends
        // the reading as not recognised.
        if (ReadIntegerAt(line.c_str() + open + 1) == 0) return false;
        size_t next = line.find('(', which == BracketList::UartSpeeds ? open + 1 : p + 1);
        size_t end = next != std::string::npos ? next : LastEntryEnd(line, which, open, p);
        entries.push_back(line.substr(open, end - open));
        if (next == std::string::npos) return true;
        // next lies beyond p in both variants, so the scan always moves on.
        p = next;
    }
}

bool ReadFlagDescription(const std::string& line, std::string& description) {
    size_t p = AfterKey(line, "AT$S404=");
    if (p == std::string::npos) return false;
    // A blank description succeeds as an empty text, for which FlagWriteCommand names no flag.
    description = Trimmed(line.substr(p));
    return true;
}

bool ReadFlagValues(const std::string& line, uint32_t& flags) {
    size_t p = AfterKey(line, "AT$S404<");
    if (p == std::string::npos) return false;
    std::string t = Trimmed(line.substr(p));
    size_t eq;
    // With flags at 1, "1=0 2=1" first clears bit 0 and leaves "2=1", then sets bit 1, so flags
    // ends as 2. Flags that are not named keep their state.
    while ((eq = t.find('=')) != std::string::npos) {
        int n = ReadIntegerAt(t.c_str());
        // Keeps the shift below within 0..31; shifting a 32-bit value by more is undefined.
        if (n < 1 || n > 32) break;
        t = t.substr(eq + 1);
        int v = ReadIntegerAt(t.c_str());
        if (v != 0 && v != 1) break;
        if (!t.empty()) t.erase(0, 1);
        size_t first = t.find_first_not_of(WHITE_SPACE);
        t.erase(0, first == std::string::npos ? t.size() : first);
        uint32_t bit = uint32_t(1) << (n - 1);
        flags = v == 1 ? (flags | bit) : (flags & ~bit);
    }
    // True once the key was found, even if a bad pair stopped the loop; the pairs before it have
    // taken effect.
    return true;
}

bool ReadTimeAnswer(const std::string& line, std::string& timeText) {
    int v[3];
    if (!ReadNumbersAfterKey(line, "AT$S230<", 3, v)) return false;
    // The check also bounds the text to eight characters, so it fits the buffer: 7, 5, 9 becomes
    // "07:05:09".
    if (!InRange(v[0], 0, 23) || !InRange(v[1], 0, 59) || !InRange(v[2], 0, 59)) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", v[0], v[1], v[2]);
    timeText = text;
    return true;
}

bool ReadDateAnswer(const std::string& line, std::string& dateText, int& weekday) {
    int v[4];
    if (!ReadNumbersAfterKey(line, "AT$S231<", 4, v)) return false;
    // The day is not checked against the length of the month.
    if (!InRange(v[0], 1980, 2107) || !InRange(v[1], 1, 12) || !InRange(v[2], 1, 31) ||
        !InRange(v[3], 1, 7))
        return false;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", v[0], v[1], v[2]);
    dateText = text;
    // The weekday is the camera's own number and is not compared with the date.
    weekday = v[3];
    return true;
}

bool IsErrorAnswer(const std::string& line) { return line.find("ERROR") != std::string::npos; }

int ErrorAnswerCode(const std::string& line) {
    size_t p = AfterKey(line, "ERROR");
    // White space and a sign may precede the number: "ERROR 7" gives 7, while "ERROR: 7" gives 0.
    return p == std::string::npos ? 0 : ReadIntegerAt(line.c_str() + p);
}

const char* ErrorCodeText(int code) {
    // The bounds protect the array access. Code 0, which ErrorAnswerCode gives when it finds no
    // number, gets the text for unrecognised errors.
    return (code >= 1 && code <= 14) ? ERROR_TEXTS[code] : UNRECOGNISED_ERROR_TEXT;
}

std::string ErrorReportHead(int code) { return "  (" + std::to_string(code) + ")  " + "\n"; }

std::string ErrorReportText(const std::string& line) {
    const int code = ErrorAnswerCode(line);
    // The text is left untranslated here; CheckErrorAnswer joins the same two parts itself and
    // passes the second through T().
    return ErrorReportHead(code) + ErrorCodeText(code);
}

std::string LevelWriteCommand(int reg, int32_t level) {
    // LevelWriteCommand(400, 127) gives "ATS400=127" and the carriage return. The level is not
    // checked against the register's range here.
    return "ATS" + std::to_string(reg) + "=" + std::to_string(level) + "\r";
}

std::string UartSpeedWriteCommand(int32_t speed) {
    return "ATS210=" + std::to_string(speed) + "\r";
}

// The alias goes in unchanged, so its length has to be held to the limit from ReadAliasLimit
// before this call.
std::string AliasWriteCommand(const std::string& alias) { return "AT$C=" + alias + "\r"; }

std::string ClockTimeCommand(const std::tm& t) {
    char text[48];
    std::snprintf(text, sizeof text, "AT$S230=%02d:%02d:%02d\r", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string ClockDateCommand(const std::tm& t) {
    // The camera counts Monday 1 .. Sunday 7; tm counts Sunday 0 .. Saturday 6.
    int weekday = ((t.tm_wday % 7) + 7) % 7;
    // Sunday 0 becomes 7 while Wednesday 3 stays 3; the line above has already folded odd values
    // into 0..6.
    if (weekday == 0) weekday = 7;
    char text[64];
    // tm counts years from 1900 and months from 0: Tuesday 5 March 2024 (124, 2, 5) gives
    // "AT$S231=2024-03-05-2".
    std::snprintf(text, sizeof text, "AT$S231=%04d-%02d-%02d-%d\r", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, weekday);
    return text;
}

int WeekdayOfDate(int year, int month, int day) {
    // Counted from March, so that a leap day ends its year.
    static const int MONTH_SHIFT[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so year / 4 takes in a leap day from March
    // on.
    if (month < 3) year -= 1;
    // For 2024-03-05: 2024 + 506 - 20 + 5 + 2 + 5 = 2522, and 2522 % 7 = 2, a Tuesday.
    const int weekday = (year + year / 4 - year / 100 + year / 400 + MONTH_SHIFT[(month - 1) % 12] + day) % 7;
    return weekday < 0 ? weekday + 7 : weekday;
}

std::string FlagWriteCommand(const std::string& description, uint32_t flags) {
    std::string command = "ATS404=";
    for (int n = 1; n <= 32; ++n) {
        // The brackets keep flag 1 from matching "<11>". With "Flash<1> Date<3>" and flags 4 the
        // command is "ATS404= 1=0 3=1".
        std::string tag = "<" + std::to_string(n) + ">";
        if (description.find(tag) == std::string::npos) continue;
        bool set = (flags >> (n - 1)) & 1u;
        command += " " + std::to_string(n) + (set ? "=1" : "=0");
    }
    return command + "\r";
}

int32_t LevelFromSlider(int pos, int top, int32_t min, int32_t max) {
    // A slider's position lies within 0..top; holding it there keeps the
    // products below in range.
    if (top <= 0) return min;
    pos = pos < 0 ? 0 : (pos > top ? top : pos);
    // Whole percents, rounded down: position 50 of 200 is 25, which in 0..255 gives level 63.
    int64_t share = int64_t(pos) * 100 / top;
    return ClampToInt32(min + share * (int64_t(max) - min) / 100);
}

int SliderFromLevel(int top, int32_t level, int32_t min, int32_t max) {
    int64_t span = int64_t(max) - min;
    // Also covers a range that has not been received yet, where both ends are 0, and avoids
    // dividing by it.
    if (span <= 0) return 0;
    // Rounds down again, so a round trip may lose a little: level 63 in 0..255 is 24 percent,
    // position 48 of 200 and not 50. Clamping keeps the product below within 64 bits.
    int64_t percent = ClampToInt32((int64_t(level) - min) * 100 / span);
    return ClampToInt32(int64_t(top) * percent / 100);
}

std::vector<std::pair<int, std::string>> FlagLabels(const std::string& description) {
    std::vector<std::pair<int, std::string>> labels;
    std::string d = description;
    size_t lt;
    // "Flash_on<1> Date<2>" gives (1, "Flash on") and (2, "Date").
    while ((lt = d.find('<')) != std::string::npos) {
        std::string label = d.substr(0, lt);
        d = d.substr(lt + 1);  // shorter on every round
        int n = ReadIntegerAt(d.c_str());
        size_t blank = d.find(' ');
        // Skips the rest of the tag, "1> ", up to the next label. The blank separates the entries,
        // which is why blanks inside labels are written as "_".
        if (blank != std::string::npos) d = d.substr(blank + 1);
        for (char& c : label)
            if (c == '_') c = ' ';
        labels.emplace_back(n, label);
    }
    return labels;
}
