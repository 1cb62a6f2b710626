// Service-mode register answers and commands as plain functions over text.
// The answer steps of TrybSerwisowy call these and store the results into the
// shared state; nothing here reads or writes global state.
#pragma once

#include "link/MessageCatalogue.h"  // ERROR_TEXTS

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

// The camera's error texts, index = error code 0..14 (UTF-8 Polish, shown
// through T()).
// Weekday names, index 1 = Monday .. 7 = Sunday; [0] is empty (UTF-8 Polish,
// shown through T()).
extern const char* const WEEKDAY_NAMES[8];

// The decimal integer at p: leading white space, an optional sign, digits up to
// the first non-digit. No digits (or a null p) gives 0; too large saturates.
int ReadIntegerAt(const char* p);

// Finds `key` anywhere in the line; `value` = the rest of the line, unchanged.
bool ReadTextAnswer(const std::string& line, const char* key, std::string& value);

// "ATC=" n: the alias length limit n - 1, only when n > 1.
bool ReadAliasLimit(const std::string& line, int32_t& aliasMaxLength);

// "ATS210<" n: the camera's speed as 1..entryCount (the offered speeds).
bool ReadCurrentUartSpeed(const std::string& line, int entryCount, int32_t& speed);

// key lo ... hi: recognised only when lo < hi; outputs untouched otherwise.
bool ReadRangeAnswer(const std::string& line, const char* key, int32_t& min, int32_t& max);

// key v: the level; a value outside min..max becomes the middle of the range.
bool ReadLevelAnswer(const std::string& line, const char* key, int32_t min, int32_t max,
                     int32_t& value);

enum class BracketList {
    UartSpeeds,  // "AT$S210=" answer; the list is cleared once the key is found
    PhotoModes,  // "AT$K=" or "ATK<" answer; the list is not cleared here
};
// A run of items "(n)text" after the key, one entry per item with its bracket.
// Entries appended before a fault stay in `entries`.
bool ReadBracketList(const std::string& line, BracketList which,
                     std::vector<std::string>& entries);

// "AT$S404=" description: the rest of the line trimmed of white space.
bool ReadFlagDescription(const std::string& line, std::string& description);

// "AT$S404<" n=v pairs: sets or clears bit n-1; stops at the first bad pair.
bool ReadFlagValues(const std::string& line, uint32_t& flags);

// "AT$S230<" h m s -> "hh:mm:ss".
bool ReadTimeAnswer(const std::string& line, std::string& timeText);

// "AT$S231<" year month day weekday -> "yyyy-mm-dd" and weekday 1..7.
bool ReadDateAnswer(const std::string& line, std::string& dateText, int& weekday);

// True when "ERROR" occurs anywhere in the line.
bool IsErrorAnswer(const std::string& line);
// The number after "ERROR" (0 when none).
int ErrorAnswerCode(const std::string& line);
// The error text of a code (UTF-8 Polish, shown through T()): ERROR_TEXTS for
// 1..14, a text of its own for any other code.
const char* ErrorCodeText(int code);
// "  (code)  \n", the line above the error text.
std::string ErrorReportHead(int code);
// "  (code)  \n" + the error text of the code after "ERROR".
std::string ErrorReportText(const std::string& line);

// Write commands, each ended by a carriage return.
std::string LevelWriteCommand(int reg, int32_t level);  // reg 400, 401 or 402
std::string UartSpeedWriteCommand(int32_t speed);
std::string AliasWriteCommand(const std::string& alias);
std::string ClockTimeCommand(const std::tm& t);
std::string ClockDateCommand(const std::tm& t);  // weekday Monday 1 .. Sunday 7
// The weekday of a date of the Gregorian calendar as std::tm counts it
// (Sunday 0 .. Saturday 6); `month` 1..12.
int WeekdayOfDate(int year, int month, int day);
// "ATS404=" + " n=0|1" for every flag 1..32 whose tag "<n>" is in the description.
std::string FlagWriteCommand(const std::string& description, uint32_t flags);

// Slider position (0..top) to a register level in min..max.
int32_t LevelFromSlider(int pos, int top, int32_t min, int32_t max);
// Register level to a slider position 0..top; 0 when the range is empty.
int SliderFromLevel(int top, int32_t level, int32_t min, int32_t max);

// The check-box labels of a flag description: (flag number, label) in order,
// each label being the text in front of its "<n>" tag, "_" read as a blank.
std::vector<std::pair<int, std::string>> FlagLabels(const std::string& description);
