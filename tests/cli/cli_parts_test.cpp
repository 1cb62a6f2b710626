// The command-line client's parts that need no camera: the reading of the
// command line and the printable form of card paths.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CardPathText.h"
#include "cli/CliOptions.h"
#include "cli/JsonText.h"

namespace {

// Resets `options` to its defaults before parsing, so a test can reuse one object: a flag or path
// set by an earlier command line cannot make a later expectation pass or fail. The returned error
// carries its kind and the word it is about.
CliUsageError Parse(const std::vector<std::string>& args, CliOptions& options)
{
    options = CliOptions();
    return ParseCliArguments(args, options);
}

}  // namespace

// Options anywhere, in both spellings, each command's own options only for
// it, values checked; card paths read back to their bytes.
TEST(CliOptions, AcceptedCommandLines)
{
    CliOptions o;
    // Options stand before, between and after the command and its paths, with values given both as
    // the next argument and after "=". In the C++ literal the last path is the text /B\xff\\C,
    // which must read back as the single byte FF and a single backslash.
    ASSERT_EQ(Parse({"--json", "get", "/DCIM/A.RAW", "-o", "out", "--raw-as=bmp", "--force",
                     "--port", "/dev/ttyUSB1", "--speed=115200", "/B\\xff\\\\C"},
                    o)
                  .kind,
              CliUsageError::None);
    EXPECT_EQ(o.command, CliCommand::Get);
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(o.force);
    EXPECT_EQ(o.outputDir, "out");
    EXPECT_EQ(o.rawForm, 2);
    EXPECT_EQ(o.port, "/dev/ttyUSB1");
    // The option's value is a rate, but what is kept is an index: 115200 becomes 7.
    EXPECT_EQ(o.speedIndex, 7);
    EXPECT_EQ(o.cardPaths, (std::vector<std::string>{"/DCIM/A.RAW", "/B\xff\\C"}));

    // A directory to list gets a closing slash if it was typed without one, and no path at all
    // means the card's root.
    ASSERT_EQ(Parse({"ls", "/DCIM", "-R"}, o).kind, CliUsageError::None);
    EXPECT_EQ(o.cardPaths, std::vector<std::string>{"/DCIM/"});
    EXPECT_TRUE(o.recursive);
    ASSERT_EQ(Parse({"ls"}, o).kind, CliUsageError::None);
    EXPECT_EQ(o.cardPaths, std::vector<std::string>{"/"});

    // A value may begin with a dash: "-5" is taken as the number here, not as an unknown option.
    ASSERT_EQ(Parse({"set", "brightness", "-5"}, o).kind, CliUsageError::None);
    EXPECT_EQ(o.setting, CliSetting::Brightness);
    EXPECT_EQ(o.settingValue, -5);
    // 0x8000000A is 2147483658, above the largest signed 32-bit value, yet it must be accepted in
    // the same field that held -5.
    ASSERT_EQ(Parse({"set", "flags", "0x8000000A"}, o).kind, CliUsageError::None);
    EXPECT_EQ(o.settingValue, 0x8000000A);
    // After "--" nothing is read as an option, so an alias may begin with a dash.
    ASSERT_EQ(Parse({"set", "alias", "--", "-A-"}, o).kind, CliUsageError::None);
    EXPECT_EQ(o.settingText, "-A-");
    // This setting takes two arguments, a name kept as text and a state stored as a number; "ON"
    // in capitals gives 1.
    ASSERT_EQ(Parse({"set", "flag", "Night mode", "ON"}, o).kind, CliUsageError::None);
    EXPECT_EQ(o.setting, CliSetting::Flag);
    EXPECT_EQ(o.settingText, "Night mode");
    EXPECT_EQ(o.settingValue, 1);
    // The fields follow `struct tm`: years count from 1900 (2028 - 1900 = 128) and months from 0,
    // so February is 1. The 29th is valid because 2028 is a leap year.
    ASSERT_EQ(Parse({"clock", "--set=2028-02-29 23:59:58"}, o).kind, CliUsageError::None);
    EXPECT_TRUE(o.setClock);
    EXPECT_EQ((std::vector<int>{o.clock.tm_year, o.clock.tm_mon, o.clock.tm_mday, o.clock.tm_hour, o.clock.tm_min,
                                o.clock.tm_sec}),
              (std::vector<int>{128, 1, 29, 23, 59, 58}));
    ASSERT_EQ(Parse({"import", "/DCIM/", "--no-recurse", "--delete-after", "--retries", "0"}, o).kind,
              CliUsageError::None);
    EXPECT_FALSE(o.subfolders);
    EXPECT_TRUE(o.deleteAfter);
    EXPECT_EQ(o.retries, 0);
    EXPECT_EQ(o.outputDir, ".");
    // Asking for help needs no command, whereas "--json" alone is refused with NoCommand.
    ASSERT_EQ(Parse({"--help"}, o).kind, CliUsageError::None);
    EXPECT_TRUE(o.help);
}

TEST(CliOptions, RefusedCommandLines)
{
    using E = CliUsageError;
    // `word` is what the error points at: the option or argument itself, or, for a bad value, the
    // name and value joined by a space ("--speed 1234"). It is empty where nothing typed is to
    // blame, as with a missing argument.
    const struct {
        std::vector<std::string> args;
        E::Kind kind;
        std::string word;
    } cases[] = {
        {{}, E::NoCommand, ""},
        {{"--json"}, E::NoCommand, ""},
        {{"fetch"}, E::UnknownCommand, "fetch"},
        {{"ls", "--bogus"}, E::UnknownOption, "--bogus"},
        {{"ls", "--force"}, E::UnknownOption, "--force"},  // get's option
        {{"detect", "--port"}, E::MissingValue, "--port"},
        {{"--speed", "1234", "detect"}, E::BadValue, "--speed 1234"},
        {{"get", "/A", "--raw-as", "png"}, E::BadValue, "--raw-as png"},
        {{"--json=yes", "detect"}, E::BadValue, "--json=yes"},
        {{"get"}, E::MissingArgument, ""},
        {{"ls", "/A/", "/B/"}, E::ExtraArgument, "/B/"},
        {{"detect", "now"}, E::ExtraArgument, "now"},
        {{"get", "DCIM/A.JPG"}, E::BadCardPath, "DCIM/A.JPG"},
        {{"rm", "/A\\x4"}, E::BadCardPath, "/A\\x4"},
        {{"rm", "/A\\q"}, E::BadCardPath, "/A\\q"},
        {{"set", "speed", "1000"}, E::BadValue, "speed 1000"},
        {{"set", "flags", "0x123456789"}, E::BadValue, "flags 0x123456789"},
        {{"set", "zoom", "2"}, E::BadValue, "zoom"},
        {{"set", "alias"}, E::MissingArgument, ""},
        {{"set", "flag", "Flash"}, E::MissingArgument, ""},
        {{"set", "flag", "Flash", "yes"}, E::BadValue, "flag Flash yes"},
        {{"set", "flags", "0x1", "on"}, E::ExtraArgument, "on"},
        {{"clock", "--set", "2027-02-29 10:00:00"}, E::BadValue, "--set 2027-02-29 10:00:00"},  // no leap year
        {{"clock", "--set", "2026-12-18T10:00:00"}, E::BadValue, "--set 2026-12-18T10:00:00"},
        {{"clock", "--set", "2026-12-18 24:00:00"}, E::BadValue, "--set 2026-12-18 24:00:00"},
        // Before the years the camera's clock counts.
        {{"clock", "--set", "1979-12-31 23:59:59"}, E::BadValue, "--set 1979-12-31 23:59:59"},
        {{"clock", "--sync", "--set", "2026-12-18 10:00:00"}, E::Conflict, "--sync --set"},
        {{"ls", "--set", "2026-12-18 10:00:00"}, E::UnknownOption, "--set"},
        {{"capture", "--mode", "0"}, E::BadValue, "--mode 0"},
    };
    for (const auto& c : cases) {
        CliOptions o;
        const CliUsageError error = Parse(c.args, o);
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        EXPECT_EQ(error.kind, c.kind) << line;
        EXPECT_EQ(error.word, c.word) << line;
    }
}

// Every byte string prints as valid UTF-8 and reads back to itself; valid
// UTF-8 (Polish letters) prints as it is.
TEST(CardPathText, EscapesWhatIsNoUtf8AndReadsBack)
{
    // The literal "/A\xff" "B" is split because a hex escape takes in every hex digit that
    // follows, and B is one.
    const struct {
        std::string bytes, text;
    } cases[] = {
        {"/DCIM/IMG00001.JPG", "/DCIM/IMG00001.JPG"},
        {"/ZDJĘCIA/żółw.jpg", "/ZDJĘCIA/żółw.jpg"},
        {"/A\xff" "B", "/A\\xffB"},
        {"/back\\slash", "/back\\\\slash"},
        {"/\xc5", "/\\xc5"},                 // a sequence cut short
        {"/\xc0\xaf", "/\\xc0\\xaf"},        // an overlong '/'
        {"/\xed\xa0\x80", "/\\xed\\xa0\\x80"},  // a surrogate
        {"/\x8a\x8a", "/\\x8a\\x8a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeCardPath(c.bytes), c.text);
        std::string back;
        ASSERT_TRUE(UnescapeCardPath(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes) << c.text;
    }
    // Every single byte after a slash survives the round trip.
    for (int b = 0; b < 256; ++b) {
        // The loop includes the zero byte, which `std::string` keeps. For b = 92, a backslash, the
        // path holds \x, which would read back as the start of an escape if the backslash were not
        // doubled.
        const std::string bytes = std::string("/") + char(b) + "x";
        std::string back;
        ASSERT_TRUE(UnescapeCardPath(EscapeCardPath(bytes), back));
        EXPECT_EQ(back, bytes) << b;
    }
}

TEST(JsonText, StringsAreEscaped)
{
    EXPECT_EQ(JsonString("a\"b\\c\n\t\x01ż"), "\"a\\\"b\\\\c\\n\\t\\u0001ż\"");
    // `AddRaw` puts finished JSON in unquoted, so the array nests instead of becoming a string;
    // members come out in the order they were added.
    EXPECT_EQ(JsonObject().Add("n", int64_t(-1)).Add("b", false).AddNull("x").AddRaw("a", JsonArray().Add("s").Add(int64_t(2)).Text()).Text(),
              "{\"n\":-1,\"b\":false,\"x\":null,\"a\":[\"s\",2]}");
}
