// Every service-mode answer parser over the input taken as one answer line.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "service/RegisterParsers.h"

namespace {

const char* const TEXT_KEYS[] = {"AT/V<", "AT$C<", "AT/N<"};
const char* const RANGE_KEYS[] = {"AT$S400=", "AT$S401=", "AT$S402="};
const char* const LEVEL_KEYS[] = {"ATS400<", "ATS401<", "ATS402<"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "hh:mm:ss" with hours 0..23 and minutes and seconds 0..59.
bool IsTimeText(const std::string& t)
{
    // The size check comes first, so the fixed positions used below exist in the string.
    if (t.size() != 8 || t[2] != ':' || t[5] != ':')
        return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (!IsDigit(t[i]))
            return false;
    // Only digits reach this point, so std::stoi cannot throw; two digits give at most 99, and the
    // range test below rejects values such as "24:00:00".
    const int h = std::stoi(t.substr(0, 2)), m = std::stoi(t.substr(3, 2)), s = std::stoi(t.substr(6, 2));
    return h <= 23 && m <= 59 && s <= 59;
}

// "yyyy-mm-dd" with the year 1980..2107, month 1..12 and day 1..31.
bool IsDateText(const std::string& t)
{
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigit(t[i]))
            return false;
    const int y = std::stoi(t.substr(0, 4)), m = std::stoi(t.substr(5, 2)), d = std::stoi(t.substr(8, 2));
    // The day is not matched to the month, so "2009-02-31" still passes.
    return y >= 1980 && y <= 2107 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

bool IsTrimmed(const std::string& t)
{
    const char* white = " \t\r\n\v\f";
    // A zero byte needs its own test, because std::strchr also finds the terminator of `white` and
    // would call it blank.
    auto blank = [white](char c) { return c != 0 && std::strchr(white, c) != nullptr; };
    return t.empty() || (!blank(t.front()) && !blank(t.back()));
}

void CheckLevels(const std::string& line)
{
    struct Range {
        int32_t lo, hi;
    };
    // The pairs {7, 7} and {9, 1} hold no usable range: the level parser still runs with them, but
    // its result is not checked against them.
    std::vector<Range> ranges = {{0, 255}, {10, 20}, {-5, 5}, {INT32_MIN, INT32_MAX}, {7, 7}, {9, 1}};
    for (const char* key : RANGE_KEYS) {
        int32_t lo = 11, hi = 22;
        if (ReadRangeAnswer(line, key, lo, hi)) {
            FUZZ_CHECK(lo < hi);
            // A range read from this same line joins the fixed ones, so the level parser below
            // also meets limits chosen by the input.
            ranges.push_back({lo, hi});
        } else {
            FUZZ_CHECK(lo == 11 && hi == 22);  // untouched when not recognised
        }
    }
    for (const char* key : LEVEL_KEYS) {
        for (const Range& r : ranges) {
            int32_t v = -12345;
            if (ReadLevelAnswer(line, key, r.lo, r.hi, v) && r.lo < r.hi)
                FUZZ_CHECK(v >= r.lo && v <= r.hi);
        }
    }
}

void CheckBracketLists(const std::string& line)
{
    // The old entry shows what a failed read leaves behind. It starts with '(' and so passes the
    // loop below, and with an empty line its single entry still meets the limit of size + 1.
    std::vector<std::string> speeds = {"(9)old"};
    const bool speedsRead = ReadBracketList(line, BracketList::UartSpeeds, speeds);
    std::vector<std::string> modes = {"(9)old"};
    ReadBracketList(line, BracketList::PhotoModes, modes);
    if (speedsRead)
        FUZZ_CHECK(!speeds.empty());
    for (const std::string& e : speeds)
        FUZZ_CHECK(e.empty() || e[0] == '(');
    // Starts at 1, so the first mode is exempt from the '(' rule that every speed must meet.
    for (size_t i = 1; i < modes.size(); ++i)
        FUZZ_CHECK(modes[i].empty() || modes[i][0] == '(');
    FUZZ_CHECK(speeds.size() <= line.size() + 1 && modes.size() <= line.size() + 1);
}

void CheckFlags(const std::string& line)
{
    std::string description = "kept";
    if (ReadFlagDescription(line, description))
        FUZZ_CHECK(IsTrimmed(description));
    uint32_t flags = 0xA5A5A5A5u;
    ReadFlagValues(line, flags);

    // The raw line also serves as a description, so label and command building see text that the
    // description parser would have refused or trimmed.
    for (const std::string& d : {description, line}) {
        const auto labels = FlagLabels(d);
        FUZZ_CHECK(labels.size() <= d.size());
        for (const auto& label : labels)
            FUZZ_CHECK(label.second.find('_') == std::string::npos);
        for (uint32_t f : {flags, 0u, 0xFFFFFFFFu}) {
            const std::string command = FlagWriteCommand(d, f);
            FUZZ_CHECK(command.rfind("ATS404=", 0) == 0 && command.back() == '\r');
            // "ATS404=" and '\r' take 8 characters, which leaves 5 for each of the 32 bits: 168 at
            // most.
            FUZZ_CHECK(command.size() <= 8 + 32 * 5);
        }
    }
}

void CheckClock(const std::string& line)
{
    std::string time = "kept";
    if (ReadTimeAnswer(line, time))
        FUZZ_CHECK(IsTimeText(time));
    else
        FUZZ_CHECK(time == "kept");
    std::string date = "kept";
    // -1 lies outside 1..7, so a weekday written by a failed read shows up.
    int weekday = -1;
    if (ReadDateAnswer(line, date, weekday)) {
        FUZZ_CHECK(IsDateText(date));
        FUZZ_CHECK(weekday >= 1 && weekday <= 7);
        FUZZ_CHECK(WEEKDAY_NAMES[weekday][0] != 0);
    } else {
        FUZZ_CHECK(date == "kept" && weekday == -1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    // The result is dropped: the call only has to return for any bytes.
    ReadIntegerAt(line.c_str());

    for (const char* key : TEXT_KEYS) {
        std::string value;
        if (ReadTextAnswer(line, key, value))
            FUZZ_CHECK(value.size() + std::strlen(key) <= line.size());
    }
    int32_t limit = 0;
    if (ReadAliasLimit(line, limit))
        FUZZ_CHECK(limit >= 1);
    // With a count of 0 no speed satisfies 1 <= speed <= count, so the parser must refuse every
    // line and leave -7 in place.
    for (int count : {0, 3, 8}) {
        int32_t speed = -7;
        if (ReadCurrentUartSpeed(line, count, speed))
            FUZZ_CHECK(speed >= 1 && speed <= count);
        else
            FUZZ_CHECK(speed == -7);
    }
    CheckLevels(line);
    CheckBracketLists(line);
    CheckFlags(line);
    CheckClock(line);

    const bool error = IsErrorAnswer(line);
    const std::string report = ErrorReportText(line);
    FUZZ_CHECK(report.rfind("  (", 0) == 0 && report.find(")  \n") != std::string::npos);
    // Checked in one direction only: a line may contain "ERROR" without counting as an error
    // answer.
    FUZZ_CHECK(!error || line.find("ERROR") != std::string::npos);
    return 0;
}
