/*
 * Feeds answer lines to the parsers and values to the command builders, and compares what comes
 * out; no camera, line or window takes part. Many tests run a table of cases through one function
 * and print the failing input. Output variables are often preloaded with a marker such as "old",
 * "stale", 77 or -1, which tells a refused line that leaves its output alone from one that clears
 * it. Some tests carry a value from one check to the next, so the order of their checks matters.
 */
#include "service/RegisterParsers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// White space and one sign may precede the digits, and reading ends at the first other character,
// so "42 43" gives 42. The sign must touch the digits: "- 5" holds no number and gives 0. Values
// that do not fit an int stop at its limits instead of wrapping round.
TEST(ReadIntegerAt, SignsWhiteSpaceAndSaturation) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"  -12x", -12}, {"\t+7", 7},  {"42 43", 42}, {"abc", 0},
        {"", 0},         {"- 5", 0},   {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadIntegerAt(c.text), c.expected) << c.text;
    EXPECT_EQ(ReadIntegerAt(nullptr), 0);
}

TEST(TextAnswers, RestOfLineUnchangedAndKeyAnywhere) {
    std::string value = "old";
    EXPECT_TRUE(ReadTextAnswer("AT/V< 1.02 ", "AT/V<", value));
    EXPECT_EQ(value, " 1.02 ");  // not trimmed
    EXPECT_TRUE(ReadTextAnswer("noise AT/N<0042", "AT/N<", value));
    EXPECT_EQ(value, "0042");
    // The keys differ only in their last character, "=" against "<". That is enough to refuse the
    // line, and `value` keeps the "0042" of the check before.
    EXPECT_FALSE(ReadTextAnswer("AT$C=abc", "AT$C<", value));
    EXPECT_EQ(value, "0042");
}

// The stored limit is one less than the number in the answer: 17 gives 16. An answer of 1 would
// leave no characters and is refused, like a missing number or a key without its "=". The refusals
// come first, so that the 5 shows they do not write.
TEST(AliasLimit, OnlyAboveOne) {
    int32_t limit = 5;
    EXPECT_FALSE(ReadAliasLimit("ATC=1", limit));
    EXPECT_FALSE(ReadAliasLimit("ATC=", limit));
    EXPECT_FALSE(ReadAliasLimit("ATC?17", limit));
    EXPECT_EQ(limit, 5);
    EXPECT_TRUE(ReadAliasLimit("ATC=17", limit));
    EXPECT_EQ(limit, 16);
}

// A refused line leaves both bounds alone, which the table states as -1, -1. Equal bounds are
// refused too: in "AT$S400= 0 255" both are read as 0.
TEST(RangeAnswer, RecognisedOnlyWhenLowBelowHigh) {
    struct Case {
        const char* line;
        bool ok;
        int32_t min, max;
    } cases[] = {
        {"AT$S400=0 255", true, 0, 255},
        {"AT$S400=3..x,200", true, 3, 200},  // any non-digits separate the bounds
        {"AT$S400=10 5", false, -1, -1},
        {"AT$S400= 0 255", false, -1, -1},   // the upper bound is read from the 0 again
        {"AT$S400=5", false, -1, -1},
        {"AT$S401=0 255", false, -1, -1},    // other register
    };
    for (const Case& c : cases) {
        int32_t min = -1, max = -1;
        EXPECT_EQ(ReadRangeAnswer(c.line, "AT$S400=", min, max), c.ok) << c.line;
        EXPECT_EQ(min, c.min) << c.line;
        EXPECT_EQ(max, c.max) << c.line;
    }
}

// A level outside min..max is still a recognised answer, but the middle of the range replaces it,
// rounded down: (0 + 255) / 2 = 127 for 300. It is not moved to the nearer bound: with 10..20 both
// 300 and 5 become 15.
TEST(LevelAnswer, OutOfRangeBecomesMiddle) {
    struct Case {
        const char* line;
        int32_t min, max, expected;
    } cases[] = {
        {"ATS400<300", 0, 255, 127}, {"ATS400<300", 10, 20, 15}, {"ATS400<5", 10, 20, 15},
        {"ATS400<12", 0, 255, 12},   {"ATS400<0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t value = -1;
        EXPECT_TRUE(ReadLevelAnswer(c.line, "ATS400<", c.min, c.max, value)) << c.line;
        EXPECT_EQ(value, c.expected) << c.line;
    }
    int32_t value = 77;
    EXPECT_FALSE(ReadLevelAnswer("ATS401<12", "ATS400<", 0, 255, value));
    EXPECT_EQ(value, 77);
}

// The speed list replaces what the vector held, and its length then limits the current speed,
// which counts from 1. With three entries 3 is accepted, while 4 and 0 are refused without
// touching `speed`.
TEST(BracketList, UartSpeedsThenCurrentSpeedWithinList) {
    std::vector<std::string> speeds = {"stale"};
    ASSERT_TRUE(ReadBracketList("AT$S210=(1)1200(2)2400(3)4800", BracketList::UartSpeeds, speeds));
    EXPECT_EQ(speeds, (std::vector<std::string>{"(1)1200", "(2)2400", "(3)4800"}));

    int32_t speed = 0;
    EXPECT_FALSE(ReadCurrentUartSpeed("ATS210<4", int(speeds.size()), speed));
    EXPECT_FALSE(ReadCurrentUartSpeed("ATS210<0", int(speeds.size()), speed));
    EXPECT_EQ(speed, 0);
    EXPECT_TRUE(ReadCurrentUartSpeed("ATS210<3", int(speeds.size()), speed));
    EXPECT_EQ(speed, 3);
}

TEST(BracketList, UartSpeedEntryForms) {
    struct Case {
        const char* line;
        bool ok;
        std::vector<std::string> entries;
    } cases[] = {
        // A blank before the next item stays with the entry; the last ends at a blank.
        {"AT$S210=(1)1200 (2)2400 rest", true, {"(1)1200 ", "(2)2400"}},
        // Entries before a zero item stay.
        {"AT$S210=(1)1200(0)2400", false, {"(1)1200"}},
        {"AT$S210=(1)1200", true, {"(1)1200"}},
        {"AT$S210=(1 1200", false, {}},
        {"AT$S210=", false, {}},
    };
    for (const Case& c : cases) {
        // The old entry must vanish even where the line yields nothing: once the key fits, the
        // list is emptied before items are read.
        std::vector<std::string> entries = {"stale"};
        EXPECT_EQ(ReadBracketList(c.line, BracketList::UartSpeeds, entries), c.ok) << c.line;
        EXPECT_EQ(entries, c.entries) << c.line;
    }
    // Without the key the list is not emptied, so a caller can offer unrelated lines without
    // losing its entries.
    std::vector<std::string> untouched = {"stale"};
    EXPECT_FALSE(ReadBracketList("ATS210<1", BracketList::UartSpeeds, untouched));
    EXPECT_EQ(untouched, std::vector<std::string>{"stale"});
}

// Photo modes are added to what the vector holds, unlike UART speeds, which replace it. That is
// why "kept" survives here and why the test clears the vector itself before each further line.
TEST(BracketList, PhotoModesAppendWithBothKeys) {
    std::vector<std::string> modes = {"kept"};
    EXPECT_TRUE(ReadBracketList("ATK<(1)Normal more", BracketList::PhotoModes, modes));
    EXPECT_EQ(modes, (std::vector<std::string>{"kept", "(1)Normal"}));

    modes.clear();
    EXPECT_TRUE(ReadBracketList("AT$K=(1)Normal(2)Noc", BracketList::PhotoModes, modes));
    EXPECT_EQ(modes, (std::vector<std::string>{"(1)Normal", "(2)Noc"}));

    // The next item is sought from one past the scan position, so a blank
    // after the key finds the first item as "next" and gives an empty entry.
    modes.clear();
    EXPECT_TRUE(ReadBracketList("ATK< (1)Normal", BracketList::PhotoModes, modes));
    EXPECT_EQ(modes, (std::vector<std::string>{"", "(1)Normal"}));

    // An item numbered 0 ends the list. As it comes first, no entry is made and the result is
    // false; the one check at the end covers both refused lines.
    modes.clear();
    EXPECT_FALSE(ReadBracketList("ATK<(0)Zero", BracketList::PhotoModes, modes));
    EXPECT_FALSE(ReadBracketList("OK", BracketList::PhotoModes, modes));
    EXPECT_TRUE(modes.empty());
}

// Flag n is kept in bit n - 1, so 5=1 sets bit 4 and 32=1 sets bit 31. Only flags named in the
// line change: with bit 1 set before, "1=1 2=0 3=1" sets bits 0 and 2 and clears bit 1, giving
// 0x5. A number above 32 or a value other than 0 and 1 ends the parse, yet the result stays true
// and the pairs already read count.
TEST(FlagAnswers, DescriptionTrimmedAndValuesStopAtBadPair) {
    std::string description;
    ASSERT_TRUE(ReadFlagDescription("AT$S404=  Auto_AE<1> Lampa<3>\t ", description));
    EXPECT_EQ(description, "Auto_AE<1> Lampa<3>");

    struct Case {
        const char* line;
        uint32_t before, after;
    } cases[] = {
        // The parse stops at 40; flag 6 is not touched.
        {"AT$S404<5=1 40=1 6=1", 0, 1u << 4},
        {"AT$S404<5=1 40=1 6=0", 1u << 5, (1u << 4) | (1u << 5)},
        {"AT$S404< 1=1 2=0 3=1 ", 1u << 1, 0x5},
        {"AT$S404<1=2 3=1", 0, 0},
        {"AT$S404<32=1", 0, 1u << 31},
    };
    for (const Case& c : cases) {
        uint32_t flags = c.before;
        EXPECT_TRUE(ReadFlagValues(c.line, flags)) << c.line;
        EXPECT_EQ(flags, c.after) << c.line;
    }
    uint32_t flags = 9;
    EXPECT_FALSE(ReadFlagValues("AT$S404=1=1", flags));
    EXPECT_EQ(flags, 9u);
}

// Single digits are padded to two places, and a colon or a blank may separate the parts. All three
// parts must be present and in range; otherwise the text stays empty.
TEST(ClockAnswers, TimeFormattedAndRangeChecked) {
    struct Case {
        const char* line;
        bool ok;
        const char* text;
    } cases[] = {
        {"AT$S230<7:5:9", true, "07:05:09"}, {"AT$S230< 23 59 59", true, "23:59:59"},
        {"AT$S230<24:0:0", false, ""},       {"AT$S230<12:60:00", false, ""},
        {"AT$S230<12:30", false, ""},        {"AT$S231<12:30:00", false, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(ReadTimeAnswer(c.line, text), c.ok) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
}

// Years 1980 to 2107 are accepted, and the cases take both ends and the year beyond each. The
// weekday is checked through WEEKDAY_NAMES, so the test fixes which name the camera's 1 and 7 lead
// to, not the value of the index.
TEST(ClockAnswers, DateAndWeekdayRangeChecked) {
    std::string date;
    int weekday = 0;
    ASSERT_TRUE(ReadDateAnswer("AT$S231<2107-12-31-7", date, weekday));
    EXPECT_EQ(date, "2107-12-31");
    EXPECT_STREQ(WEEKDAY_NAMES[weekday], "NIEDZIELA");
    // The day is not compared with the length of the month.
    ASSERT_TRUE(ReadDateAnswer("AT$S231<1980-2-31-1", date, weekday));
    EXPECT_EQ(date, "1980-02-31");
    EXPECT_STREQ(WEEKDAY_NAMES[weekday], "PONIEDZIAŁEK");

    // Each line breaks one thing: year too low, year too high, month 13, day 0, weekday 8, weekday
    // missing. `date` is set again in each round, so every refusal is shown to leave it alone.
    for (const char* bad : {"AT$S231<1979-12-31-7", "AT$S231<2108-01-01-1",
                            "AT$S231<2020-13-01-1", "AT$S231<2020-01-00-1",
                            "AT$S231<2020-01-01-8", "AT$S231<2020-01-01"}) {
        date = "kept";
        EXPECT_FALSE(ReadDateAnswer(bad, date, weekday)) << bad;
        EXPECT_EQ(date, "kept") << bad;
    }
}

// The number may follow "ERROR" directly or after a blank, and a missing one counts as 0. Codes
// without a text of their own, here 0, 15 and -3, still appear in the brackets above the general
// message.
TEST(ErrorAnswer, CodeAndText) {
    EXPECT_TRUE(IsErrorAnswer("xx ERROR 3"));
    EXPECT_FALSE(IsErrorAnswer("OK"));
    const std::string unknown = "---nie rozpoznany komunikat błędu---";
    struct Case {
        const char* line;
        std::string text;
    } cases[] = {
        {"ERROR7", "  (7)  \nbłąd przesłanego parametru (błędny string lub zakres)"},
        {"ERROR 14", "  (14)  \nustawienie prefiksu jest niemożliwe"},
        {"ERROR0", "  (0)  \n" + unknown},
        {"ERROR15", "  (15)  \n" + unknown},
        {"ERROR", "  (0)  \n" + unknown},
        {"ERROR-3", "  (-3)  \n" + unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorReportText(c.line), c.text) << c.line;
}

TEST(WriteCommands, RegistersAliasAndSpeed) {
    EXPECT_EQ(LevelWriteCommand(400, 127), "ATS400=127\r");
    EXPECT_EQ(LevelWriteCommand(402, 0), "ATS402=0\r");
    EXPECT_EQ(UartSpeedWriteCommand(3), "ATS210=3\r");
    EXPECT_EQ(AliasWriteCommand(""), "AT$C=\r");
    EXPECT_EQ(AliasWriteCommand("Kamera1"), "AT$C=Kamera1\r");
}

// std::tm counts Sunday as 0, the camera as 7; the other days keep their number. The fields are
// filled by hand without mktime, so nothing derives the weekday from the date.
TEST(WriteCommands, ClockWithSundayAsSeven) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 5;  // June
    t.tm_mday = 9;
    t.tm_wday = 0;  // Sunday
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(ClockTimeCommand(t), "AT$S230=07:05:09\r");
    EXPECT_EQ(ClockDateCommand(t), "AT$S231=2024-06-09-7\r");
    t.tm_mday = 10;
    t.tm_wday = 1;  // Monday
    EXPECT_EQ(ClockDateCommand(t), "AT$S231=2024-06-10-1\r");
    // Only the weekday changes while the date stays on the 10th: the command takes tm_wday as
    // given and does not work it out from the date.
    t.tm_wday = 6;
    EXPECT_EQ(ClockDateCommand(t), "AT$S231=2024-06-10-6\r");
}

// The description decides which flags are sent, the bits only their values. With "A<1> B<3>" and
// 0x1, flag 1 goes out as 1 and flag 3 as 0; with an empty description even 32 set bits send
// nothing. In the last case bit 0 is set but flag 1 has no tag, so it is left out.
TEST(WriteCommands, FlagsOnlyForTaggedNumbers) {
    EXPECT_EQ(FlagWriteCommand("A<1> B<3>", 0x1), "ATS404= 1=1 3=0\r");
    EXPECT_EQ(FlagWriteCommand("", 0xFFFFFFFF), "ATS404=\r");
    // "<11>" is not the tag of flag 1.
    EXPECT_EQ(FlagWriteCommand("X<11> Y<32>", 0x80000001u), "ATS404= 11=0 32=1\r");
}

// Both directions round down, so a round trip can lose a step: position 50 of 100 in 0..255 gives
// 127.5, thus level 127, and 127 * 100 / 255 = 49.8 gives position 49. A range whose maximum is
// not above its minimum puts the slider at 0 instead of dividing by zero.
TEST(SliderComputations, LevelAndPositionBothWays) {
    struct ToLevel {
        int pos, top;
        int32_t min, max, level;
    } toLevel[] = {
        {50, 100, 0, 255, 127}, {50, 100, 10, 20, 15}, {50, 100, 0, 0, 0},
        {100, 100, 0, 255, 255}, {30, 0, 5, 9, 5},  // no maximum position: share 0
    };
    for (const ToLevel& c : toLevel)
        EXPECT_EQ(LevelFromSlider(c.pos, c.top, c.min, c.max), c.level) << c.pos << "/" << c.top;

    struct ToPos {
        int top;
        int32_t level, min, max;
        int pos;
    } toPos[] = {
        {100, 127, 0, 255, 49}, {100, 15, 10, 20, 50}, {100, 20, 10, 20, 100},
        {100, 7, 0, 0, 0},      {100, 7, 9, 3, 0},
    };
    for (const ToPos& c : toPos)
        EXPECT_EQ(SliderFromLevel(c.top, c.level, c.min, c.max), c.pos) << c.level;
}

// A label is the text between the previous tag and its own, without the blank in front and with
// underscores turned into blanks. Text that no tag follows gives no label.
TEST(FlagLabels, TextInFrontOfEachTag) {
    using Labels = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(FlagLabels("Auto_AE<1> Lampa_LED<3>"),
              (Labels{{1, "Auto AE"}, {3, "Lampa LED"}}));
    EXPECT_EQ(FlagLabels(""), Labels{});
    EXPECT_EQ(FlagLabels("no tags here"), Labels{});
}

}  // namespace
