#include <gtest/gtest.h>

#include <string>
#include <wx/debug.h>

#include "app/SettingsText.h"

namespace {

SettingsValues Parsed(const std::string& text, SettingsReadResult* result = nullptr) {
    SettingsValues values;
    const SettingsReadResult r = ParseSettingsText(text, values);
    if (result)
        *result = r;
    return values;
}

}  // namespace

TEST(FormatSettingsText, ExactBytesWithoutGroupLines) {
    SettingsValues values;
    values.portNumber = 3;
    values.speedIndex = 7;
    EXPECT_EQ(FormatSettingsText(values),
              ">com 3\n>baud 7\n>sciezka \n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n\n");

    values.saveFolder = "/home/a";
    values.saveFileType = -1;
    values.openFolder = "/tmp";
    values.openFilterIndex = 4;
    EXPECT_EQ(FormatSettingsText(values),
              ">com 3\n>baud 7\n>sciezka /home/a\n>typ_pliku -1\n>sciezka_dod /tmp\n"
              ">typ_pliku_dod 4\n\n");
}

TEST(FormatSettingsText, GroupEntriesGoBetweenSpeedAndFolders) {
    SettingsValues values;
    values.groupNames.Add("g1");
    const std::string text = FormatSettingsText(values);
    EXPECT_EQ(text.find(">baud 0\n>grupa g1\n>sciezka "), 4u + 3u);
}

TEST(ParseSettingsText, ReadsEveryKey) {
    SettingsReadResult r;
    const SettingsValues v = Parsed(
        ">com 12\n>baud 5\n>grupa x\n>sciezka  /a b \n>typ_pliku 2\n>sciezka_dod /c\n"
        ">typ_pliku_dod 3\n\n",
        &r);
    EXPECT_TRUE(r.portFound);
    EXPECT_TRUE(r.speedFound);
    EXPECT_EQ(v.portNumber, 12);
    EXPECT_EQ(v.speedIndex, 5);
    EXPECT_TRUE(v.groupNames.empty());
    EXPECT_EQ(v.saveFolder, "/a b");
    EXPECT_EQ(v.saveFileType, 2);
    EXPECT_EQ(v.openFolder, "/c");
    EXPECT_EQ(v.openFilterIndex, 3);
}

TEST(ParseSettingsText, NumbersReadLikeAtoiAndKeptToLowEightBits) {
    const struct { const char* text; int port; } cases[] = {
        {">com 300", 44}, {">com   7x", 7}, {">com abc", 0}, {">com ", 0},
        {">com -1", 255}, {">com 256\n", 0}, {">com 99999999999999999999999", 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text).portNumber, c.port) << c.text;

    EXPECT_EQ(Parsed(">typ_pliku 255\n>typ_pliku_dod -3").saveFileType, -1);
    EXPECT_EQ(Parsed(">typ_pliku 255\n>typ_pliku_dod -3").openFilterIndex, -3);
}

// An out-of-range speed ends the reading: the folders after it keep their values.
TEST(ParseSettingsText, SpeedOutOfRangeStopsReading) {
    const char* texts[] = {">com 4\n>baud 9\n>sciezka /x\n>typ_pliku 2\n>sciezka_dod /y\n",
                           ">com 4\n>baud -1\n>sciezka /x\n",
                           ">com 4\n>baud 4294967298\n>sciezka /x\n"};
    for (const char* text : texts) {
        SettingsValues v;
        v.saveFolder = "kept";
        SettingsReadResult r;
        r = ParseSettingsText(text, v);
        EXPECT_TRUE(r.portFound) << text;
        EXPECT_FALSE(r.speedFound) << text;
        EXPECT_EQ(v.portNumber, 4) << text;
        EXPECT_EQ(v.speedIndex, 0) << text;
        EXPECT_EQ(v.saveFolder, "kept") << text;
        EXPECT_EQ(v.saveFileType, 0) << text;
        EXPECT_EQ(v.openFolder, "") << text;
    }
}

TEST(ParseSettingsText, MissingKeysLeaveValuesAlone) {
    SettingsValues v;
    v.portNumber = 9;
    v.openFolder = "/prev";
    const SettingsReadResult r = ParseSettingsText(">sciezka /s\nnothing else", v);
    EXPECT_FALSE(r.portFound);
    EXPECT_FALSE(r.speedFound);
    EXPECT_EQ(v.portNumber, 9);
    EXPECT_EQ(v.openFolder, "/prev");
    EXPECT_EQ(v.saveFolder, "/s");
    EXPECT_FALSE(ParseSettingsText("", v).portFound);
}

TEST(ParseSettingsText, CarriageReturnLineEnds) {
    const SettingsValues v = Parsed(
        ">com 3\r\n>baud 6\r\n>sciezka /a\r\n>typ_pliku 1\r\n>sciezka_dod \t/b \r\n"
        ">typ_pliku_dod 2\r\n\r\n");
    EXPECT_EQ(v.portNumber, 3);
    EXPECT_EQ(v.speedIndex, 6);
    EXPECT_EQ(v.saveFolder, "/a");
    EXPECT_EQ(v.saveFileType, 1);
    EXPECT_EQ(v.openFolder, "/b");
    EXPECT_EQ(v.openFilterIndex, 2);
}

// Keys are found at the start of any line, so order and other lines do not
// matter and only the first such line counts; a key inside a line is no key.
// ">sciezka " with its blank does not match inside ">sciezka_dod ".
TEST(ParseSettingsText, KeysInAnyOrderFirstLineCounts) {
    const SettingsValues v = Parsed(
        "# comment\n>typ_pliku_dod 1\nrubbish >baud 2\n>sciezka /first\n>com 5\n"
        ">sciezka /second\n>com 6\n>baud 3\n>sciezka_dod /open\n");
    EXPECT_EQ(v.portNumber, 5);
    EXPECT_EQ(v.speedIndex, 3);
    EXPECT_EQ(v.saveFolder, "/first");
    EXPECT_EQ(v.openFolder, "/open");
    EXPECT_EQ(v.openFilterIndex, 1);
}

TEST(SettingsText, RoundTripOfPolishFolders) {
    SettingsValues written;
    written.portNumber = 254;
    written.speedIndex = 3;
    written.saveFolder = wxString::FromUTF8("/home/zażółć/gęślą jaźń");
    written.saveFileType = -7;
    written.openFolder = wxString::FromUTF8("C:\\Zdjęcia\\Łódź");
    written.openFilterIndex = 4;
    const std::string text = FormatSettingsText(written);
    EXPECT_NE(text.find("/home/za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87/"), std::string::npos);

    SettingsValues read;
    const SettingsReadResult r = ParseSettingsText(text, read);
    EXPECT_TRUE(r.portFound && r.speedFound);
    EXPECT_EQ(read.portNumber, written.portNumber);
    EXPECT_EQ(read.speedIndex, written.speedIndex);
    EXPECT_EQ(read.saveFolder, written.saveFolder);
    EXPECT_EQ(read.saveFileType, written.saveFileType);
    EXPECT_EQ(read.openFolder, written.openFolder);
    EXPECT_EQ(read.openFilterIndex, written.openFilterIndex);
}

// A folder whose bytes are no UTF-8, among them a sequence above U+10FFFF that
// the toolkit reads but cannot write back (it asserted and wrote nothing), is
// read as no folder and the file is written without it.
TEST(SettingsText, FolderThatIsNoUtf8IsReadAsEmpty) {
    int assertions = 0;
    static int* counter = nullptr;
    counter = &assertions;
    wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++*counter; });
    const SettingsValues read =
        Parsed(">sciezka /home/\xF4\x90\x80\x80\n>sciezka_dod /tmp/\xE9t\xE9\n");
    EXPECT_TRUE(read.saveFolder.empty());
    EXPECT_TRUE(read.openFolder.empty());
    EXPECT_NE(FormatSettingsText(read).find(">sciezka \n"), std::string::npos);
    EXPECT_EQ(assertions, 0);
    wxSetAssertHandler(previous);
}

// A folder whose name holds a key's text: with keys searched anywhere in the
// text, the ">com 9" inside the save folder of a file without a ">com " line
// of its own changed the port and the ">baud 9" inside it stopped the
// reading.
TEST(ParseSettingsText, KeyTextInsideAValueIsNoKey) {
    SettingsValues v;
    v.portNumber = 4;
    const SettingsReadResult r = ParseSettingsText(
        ">sciezka /home/a>com 9 b>baud 9\n>typ_pliku 2\n>sciezka_dod /x>sciezka /y\n", v);
    EXPECT_FALSE(r.portFound);
    EXPECT_FALSE(r.speedFound);
    EXPECT_EQ(v.portNumber, 4);
    EXPECT_EQ(v.saveFolder, "/home/a>com 9 b>baud 9");
    EXPECT_EQ(v.saveFileType, 2);
    EXPECT_EQ(v.openFolder, "/x>sciezka /y");

    // The first line may begin with a key; a key after a carriage return
    // alone is inside a line.
    EXPECT_EQ(Parsed(">com 7").portNumber, 7);
    EXPECT_EQ(Parsed("x\r>com 7").portNumber, 1);
}

// Whatever folders the program holds, the file it writes reads back to the
// same values; the bytes of the format's own example stay as they were.
TEST(SettingsText, WrittenFileReadsBackWithKeyTextsInFolders) {
    const char* folders[] = {
        "/home/a>com 9",        "/x >baud 9 y",          "C:\\>sciezka_dod >typ_pliku 5",
        ">com 12",              ">typ_pliku_dod 3",      "/a>grupa b",
    };
    for (const char* save : folders) {
        for (const char* open : folders) {
            SettingsValues written;
            written.portNumber = 3;
            written.speedIndex = 7;
            written.saveFolder = save;
            written.saveFileType = -2;
            written.openFolder = open;
            written.openFilterIndex = 1;
            const std::string text = FormatSettingsText(written);
            EXPECT_EQ(text, std::string(">com 3\n>baud 7\n>sciezka ") + save +
                                "\n>typ_pliku -2\n>sciezka_dod " + open + "\n>typ_pliku_dod 1\n\n");
            SettingsValues read;
            read.portNumber = 99;
            const SettingsReadResult r = ParseSettingsText(text, read);
            EXPECT_TRUE(r.portFound && r.speedFound) << text;
            EXPECT_EQ(read.portNumber, 3) << text;
            EXPECT_EQ(read.speedIndex, 7) << text;
            EXPECT_EQ(read.saveFolder, save) << text;
            EXPECT_EQ(read.saveFileType, -2) << text;
            EXPECT_EQ(read.openFolder, open) << text;
            EXPECT_EQ(read.openFilterIndex, 1) << text;
        }
    }
}

// A folder whose name holds a line feed cannot be a line's value: it is
// written as no folder, and the lines after it keep their values (its second
// part would otherwise have been read as the open dialog's filter index).
TEST(SettingsText, FolderWithALineFeedIsWrittenAsNone) {
    SettingsValues written;
    written.saveFolder = "/tmp/a\n>typ_pliku_dod 4";
    written.openFolder = "/b";
    written.openFilterIndex = 2;
    const std::string text = FormatSettingsText(written);
    EXPECT_EQ(text, ">com 1\n>baud 0\n>sciezka \n>typ_pliku 0\n>sciezka_dod /b\n"
                    ">typ_pliku_dod 2\n\n");
    SettingsValues read;
    ParseSettingsText(text, read);
    EXPECT_EQ(read.saveFolder, "");
    EXPECT_EQ(read.openFolder, "/b");
    EXPECT_EQ(read.openFilterIndex, 2);
}
