#include "command/FrameCodec.h"

#include <gtest/gtest.h>

#include "command/CommandState.h"

namespace {

TEST(BuildFrame, HeaderLengthAndPayload) {
    EXPECT_EQ(BuildFrame('5', 'F', ""), std::string("$5F0\r"));
    EXPECT_EQ(BuildFrame('3', 'C', "/"), std::string("$3C1\r/"));
    EXPECT_EQ(BuildFrame('3', 'D', "/DCIM/IMG00005.JPG -MJ"), "$3D22\r/DCIM/IMG00005.JPG -MJ");
    // The payload is text: it ends at a NUL and is cut to 299 bytes.
    EXPECT_EQ(BuildFrame('1', 'U', std::string("AB\0CD", 5)), "$1U2\rAB");
    std::string frame = BuildFrame('1', 'D', std::string(400, 'x'));
    EXPECT_EQ(frame, "$1D299\r" + std::string(299, 'x'));
}

TEST(SequenceChar, SevenValuesThenOneAgain) {
    std::string seen;
    char c = '1';
    for (int i = 0; i < 8; ++i) {
        seen += BuildFrame(c, 'F', "")[1];
        c = NextSequenceChar(c);
    }
    EXPECT_EQ(seen, "12345671");
    for (char odd : {'0', '8', '9', 'A', '\0'}) EXPECT_EQ(NextSequenceChar(odd), '1') << int(odd);
}

TEST(BusyAnswer, DelayOnlyWhenComplete) {
    struct Case {
        const char* text;
        int result, delay;
    } cases[] = {
        {"$B2\r300\r", 0, 300},
        {"$B\r\r", 0, 0},
        {"$B2\r300\rmore", 0, 300},
        {"$B\r", ANSWER_INCOMPLETE, -1},
        {"$B2", ANSWER_INCOMPLETE, -1},
        {"x$B2\r300\r", ANSWER_OTHER, -1},
        {"$A1\r", ANSWER_OTHER, -1},
        {"", ANSWER_OTHER, -1},
    };
    for (const Case& c : cases) {
        int delay = -1;
        EXPECT_EQ(ParseBusyDelay(c.text, delay), c.result) << c.text;
        EXPECT_EQ(delay, c.delay) << c.text;
    }
    int delay = -1;
    EXPECT_EQ(ParseBusyDelay(nullptr, delay), ANSWER_OTHER);
}

TEST(ErrorFrame, CodeAnywhereAfterTwoCarriageReturns) {
    struct Case {
        const char* text;
        int result;
    } cases[] = {
        {"x$E3\r2\r", 2},       {"$E1\r12\rtail", 12}, {"$E1\r\r", 0},
        {"$E3\r2", ANSWER_INCOMPLETE}, {"junk\r$E3", ANSWER_INCOMPLETE},
        {"$A1\r", ANSWER_OTHER}, {"", ANSWER_OTHER},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadErrorCodeIn(c.text), c.result) << c.text;
    EXPECT_EQ(ReadErrorCodeIn(nullptr), ANSWER_OTHER);
}

TEST(ErrorFrame, ShownTextAfterSequenceDigits) {
    EXPECT_EQ(DeviceErrorText("$E3\r2\r"), "2\r");
    EXPECT_EQ(DeviceErrorText("$E12\r5 brak\r"), "5 brak\r");
    // Short texts and texts of digits only have nothing to show.
    for (const char* empty : {"", "$E", "$E3", "$E3\r", "$E12345"})
        EXPECT_EQ(DeviceErrorText(empty), "") << empty;
}

TEST(DownloadHeader, FieldsAndExtension) {
    HeaderFields h = ParseHeaderFields("$A3D s:2500 p:1000 e:JPG\r");
    EXPECT_TRUE(h.hasSize && h.hasPacket && h.hasExt);
    EXPECT_EQ(h.size, 2500);
    EXPECT_EQ(h.packet, 1000);
    EXPECT_EQ(h.ext, "JPG");

    h = ParseHeaderFields("$A3D p:512 s:0\r");
    EXPECT_TRUE(h.hasSize && h.hasPacket);
    EXPECT_FALSE(h.hasExt);
    EXPECT_EQ(h.size, 0);
    EXPECT_EQ(h.packet, 512);

    EXPECT_EQ(ParseHeaderFields("$A3D s:1 p:1 e:ABCDEFGHIJKLMNOPQ\r").ext, "ABCDEFGHIJKLMN");
    EXPECT_EQ(ParseHeaderFields("$A3D s:1 p:1 e:J.PG\r").ext, "J");
    h = ParseHeaderFields("$A3D\r");
    EXPECT_FALSE(h.hasSize || h.hasPacket || h.hasExt);
}

TEST(DownloadHeader, RenameToReportedType) {
    bool ok = false;
    EXPECT_EQ(RenameToExtension("IMG00003.RAW", "BMP", ok), "IMG00003.BMP");
    EXPECT_TRUE(ok);
    // Only the part after the last '.' is the file's type: "my.photo.jpg"
    // used to become "my.JPG".
    EXPECT_EQ(RenameToExtension("my.photo.jpg", "JPG", ok), "my.photo.JPG");
    EXPECT_EQ(RenameToExtension("holiday -beach.jpg", "JPG", ok), "holiday -beach.JPG");
    EXPECT_EQ(RenameToExtension("NONAME", "JPG", ok), "NONAME");
    EXPECT_FALSE(ok);
}

// The buffer keeps the card's name; only the program's own request suffix at
// its end goes. The first " -" used to end the name ("holiday -beach.jpg"
// became "holiday").
TEST(DownloadHeader, BufferNameLosesOnlyTheRequestSuffix) {
    struct Case {
        const char *name, *bufferName;
    } cases[] = {
        {"IMG00005.JPG -MJ", "IMG00005.JPG"},
        {"A.RAW -JPG", "A.RAW"},
        {"A.RAW -BMP", "A.RAW"},
        {"A.RAW -RAW", "A.RAW"},
        {"holiday -beach.jpg", "holiday -beach.jpg"},
        {"a -MJ.jpg", "a -MJ.jpg"},
        {"a -MJX", "a -MJX"},
        {"a -mj", "a -mj"},
        {"a-MJ", "a-MJ"},
        {" -MJ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WithoutRequestSuffix(c.name), c.bufferName) << c.name;
}

TEST(PhotoMode, DigitFromLabel) {
    struct Case {
        const char* label;
        int mode;
    } cases[] = {
        {"Normalny (3)", 3}, {"(9)", 9}, {"(12) duzy", 1}, {"(0)", 1},
        {"bez nawiasu", 1},  {"a(2)b(5)", 2}, {"(", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(PhotoModeFromLabel(c.label), c.mode) << c.label;
}

TEST(DirectoryEntry, FileWithAllFields) {
    // FAT date of 10 June 2009 and time 13:22:24.
    const uint32_t date = (29u << 9) | (6u << 5) | 10u;
    const uint32_t time = (13u << 11) | (22u << 5) | 12u;
    DirectoryEntry e = SplitDirectoryEntry("IMG00001.JPG d:" + std::to_string(date) +
                                           " t:" + std::to_string(time) + " s:123456");
    EXPECT_EQ(e.kind, 'P');
    EXPECT_EQ(FileNodeText(e), "IMG00001.JPG  2009-06-10 13:22:24  123k4");

    // Fields in any order after any separator.
    e = SplitDirectoryEntry("A.JPG;s:999,t:" + std::to_string(time));
    EXPECT_EQ(e.name, "A.JPG");
    EXPECT_EQ(e.size, "0k9");
    EXPECT_EQ(e.time, "13:22:24");
    EXPECT_EQ(e.date, "");
}

TEST(DirectoryEntry, FoldersBareNamesAndCutNames) {
    DirectoryEntry e = SplitDirectoryEntry("DCIM/");
    EXPECT_EQ(e.kind, 'K');
    EXPECT_EQ(e.name, "DCIM/");
    e = SplitDirectoryEntry("SUB/ s:5");
    EXPECT_EQ(e.kind, 'K');
    EXPECT_EQ(e.name, "SUB/");
    EXPECT_EQ(e.size, "");

    e = SplitDirectoryEntry("README");
    EXPECT_EQ(e.kind, 'P');
    EXPECT_EQ(e.name, "README");
    EXPECT_TRUE(e.date.empty() && e.time.empty() && e.size.empty());
    EXPECT_EQ(FileNodeText(e), "README     ");

    // A name is cut to 256 characters.
    EXPECT_EQ(SplitDirectoryEntry(std::string(300, 'N')).name, std::string(256, 'N'));
    EXPECT_EQ(SplitDirectoryEntry(std::string(300, 'N') + " s:5").name, std::string(256, 'N'));
}

// A name ends where a separator is followed by a field, not at its first
// space, comma, '-' or ';': "my photo (1).jpg" used to be listed as "my",
// "IMG-0001.JPG" as "IMG", and neither could be fetched.
TEST(DirectoryEntry, NamesWithSeparatorsAreWhole) {
    struct Case {
        std::string line;
        const char *name, *size, *date;
    } cases[] = {
        {"my photo (1).jpg d:15050 t:27340 s:2048", "my photo (1).jpg", "2k0", "2009-06-10"},
        {"holiday -beach.jpg s:2048", "holiday -beach.jpg", "2k0", ""},
        {"a;b.jpg;s:2048", "a;b.jpg", "2k0", ""},
        {"IMG-0001.JPG,d:15050", "IMG-0001.JPG", "", "2009-06-10"},
        {"x, y - z.txt,s:2048", "x, y - z.txt", "2k0", ""},
        // Field letters without a separator before them belong to the name.
        {"ad:1 bs:2.jpg s:2048", "ad:1 bs:2.jpg", "2k0", ""},
        // Without fields the whole line is the name.
        {"my photo (1).jpg", "my photo (1).jpg", "", ""},
        {"a -b;c,d ", "a -b;c,d ", "", ""},
        // A field right after the name reads as before.
        {"IMG00001.JPG s:2048 d:15050", "IMG00001.JPG", "2k0", "2009-06-10"},
        {"A.JPG-s:2048", "A.JPG", "2k0", ""},
    };
    for (const Case& c : cases) {
        const DirectoryEntry e = SplitDirectoryEntry(c.line);
        EXPECT_EQ(e.kind, 'P') << c.line;
        EXPECT_EQ(e.name, c.name) << c.line;
        EXPECT_EQ(e.size, c.size) << c.line;
        EXPECT_EQ(e.date, c.date) << c.line;
    }
}

TEST(DirectoryEntry, SizeTexts) {
    struct Case {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {999, "0k9"},       {0, "0k0"},       {999999, "999k9"},
        {1000000, "1M0"},   {1234567, "1M2"}, {123456, "123k4"},
        // A negative size is unknown: no text, as for a line without "s:"
        // (it was shown as "-123k-4").
        {-123456, ""},      {-1, ""},         {-1234567, ""},
        {INT64_MIN, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

// The listing line of a file with a negative size gives a node with an empty
// size text.
TEST(DirectoryEntry, NegativeSizeIsUnknown) {
    const DirectoryEntry e = SplitDirectoryEntry("A.JPG s:-123456");
    EXPECT_EQ(e.name, "A.JPG");
    EXPECT_EQ(e.size, "");
    EXPECT_EQ(FileNodeText(e), "A.JPG     ");
    EXPECT_EQ(SplitDirectoryEntry("A.JPG s:-0").size, "0k0");
}

TEST(CardPaths, PhotoFetchAndDeleteSplits) {
    std::string folder, name;
    EXPECT_TRUE(SplitPhotoPath("/DCIM/IMG00002.JPG", folder, name));
    EXPECT_EQ(folder, "/DCIM/");
    EXPECT_EQ(name, "IMG00002.JPG");
    EXPECT_FALSE(SplitPhotoPath("IMG00002.JPG", folder, name));
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "IMG00002.JPG");

    struct Case {
        const char* path;
        const char *fetchFolder, *deleteFolder, *name;
    } cases[] = {
        {"/DCIM/IMG00007.RAW", "DCIM/", "/DCIM/", "IMG00007.RAW"},
        {"/IMG00006.JPG", "", "/", "IMG00006.JPG"},
        {"/DCIM/", "DCIM/", "/DCIM/", ""},
        {"/", "", "/", ""},
        {"", "", "/", ""},
    };
    for (const Case& c : cases) {
        SplitCardPath(c.path, folder, name);
        EXPECT_EQ(folder, c.fetchFolder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        SplitDeletePath(c.path, folder, name);
        EXPECT_EQ(folder, c.deleteFolder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

}  // namespace
