#include <gtest/gtest.h>

#include <string>
#include <wx/debug.h>

#include "app/SettingsText.h"

namespace {

// The window's values as one line, "-" for an empty one, so that a table
// row can give all of them at once.
std::string Described(const WindowGeometry& w) {
    const auto number = [](const std::optional<int>& n) { return n ? std::to_string(*n) : "-"; };
    return number(w.x) + "," + number(w.y) + " " + number(w.width) + "x" + number(w.height) +
           " max " + (w.maximised ? (*w.maximised ? "1" : "0") : "-") + " card " +
           number(w.cardSideWidth);
}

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
              ">com 3\n>baud 7\n>sciezka \n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n"
              ">raw_import 0\n>sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n\n");

    values.saveFolder = "/home/a";
    values.saveFileType = -1;
    values.openFolder = "/tmp";
    values.openFilterIndex = 4;
    values.rawImportChoice = 3;
    values.importFolder = "/home/a/Obrazy";
    values.importRawForm = 0;
    EXPECT_EQ(FormatSettingsText(values),
              ">com 3\n>baud 7\n>sciezka /home/a\n>typ_pliku -1\n>sciezka_dod /tmp\n"
              ">typ_pliku_dod 4\n>raw_import 3\n>sciezka_import /home/a/Obrazy\n>raw_import_form 0\n>filtr_dod 0\n\n");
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
                                "\n>typ_pliku -2\n>sciezka_dod " + open +
                                "\n>typ_pliku_dod 1\n>raw_import 0\n>sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n\n");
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
                    ">typ_pliku_dod 2\n>raw_import 0\n>sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n\n");
    SettingsValues read;
    ParseSettingsText(text, read);
    EXPECT_EQ(read.saveFolder, "");
    EXPECT_EQ(read.openFolder, "/b");
    EXPECT_EQ(read.openFilterIndex, 2);
}

// The RAW import choice is read whatever the speed line says (it came after
// the keys a bad speed stops); a value that is no item of the box, or no
// number, leaves the one held.
TEST(ParseSettingsText, RawImportChoice) {
    const struct { const char* text; int choice; } cases[] = {
        {">raw_import 2\n", 2},          {">raw_import 3\r\n", 3},
        {">baud 9\n>raw_import 1\n", 1}, {"", 0},
        {">raw_import 4\n", 0},          {">raw_import -1\n", 0},
        {">raw_import x\n", 0},          {">raw_import 4294967297\n", 0},
        {"# >raw_import 2\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text).rawImportChoice, c.choice) << c.text;
}

// The import's folder and RAW form are keys of their own: ">raw_import "
// does not stand for ">raw_import_form " nor ">sciezka " for
// ">sciezka_import " (the older keys are prefixes of the new ones but for
// the space), a bad speed stops neither, and a form that is no RAW_IMPORT_
// value leaves the one held (RAW).
TEST(ParseSettingsText, ImportFolderAndRawForm) {
    const struct {
        const char* text;
        const char* folder;
        int form;
        int rawImport;
    } cases[] = {
        {">sciezka_import  /home/u/Obrazy \n>raw_import_form 1\n", "/home/u/Obrazy", 1, 0},
        {">baud 9\n>raw_import_form 0\r\n>sciezka_import /m\r\n", "/m", 0, 0},
        {">sciezka /s\n>raw_import 2\n", "", 3, 2},
        {">raw_import_form 2\n>raw_import 1\n", "", 2, 1},
        {">raw_import_form 4\n", "", 3, 0},
        {">raw_import_form -1\n", "", 3, 0},
        {"# >sciezka_import /x\n", "", 3, 0},
    };
    for (const auto& c : cases) {
        const SettingsValues v = Parsed(c.text);
        EXPECT_EQ(v.importFolder, c.folder) << c.text;
        EXPECT_EQ(v.importRawForm, c.form) << c.text;
        EXPECT_EQ(v.rawImportChoice, c.rawImport) << c.text;
    }
}

// Writing over the file there is: known lines take the values in place, a
// missing key goes after the last line of a key before it, other lines stay
// where and as they are. Without a connection the port and speed lines are
// left as they are, and none is added.
TEST(UpdateSettingsText, KnownLinesInPlaceOthersKept) {
    SettingsValues v;
    v.portNumber = 6;
    v.speedIndex = 7;
    v.saveFolder = "/out";
    v.openFilterIndex = 2;
    v.rawImportChoice = 1;
    const std::string rest =
        ">typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 2\n>raw_import 1\n>sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n";
    const struct {
        std::string before;
        bool connection;
        std::string after;
    } cases[] = {
        // The file of an older version: the new key before its empty last line.
        {">com 1\n>baud 0\n>sciezka /old\n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n\n", true,
         ">com 6\n>baud 7\n>sciezka /out\n" + rest + "\n"},
        {">com 1\n>baud 0\n>sciezka /old\n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n\n", false,
         ">com 1\n>baud 0\n>sciezka /out\n" + rest + "\n"},
        // Lines of the user's, a key twice (only the first was ever read),
        // groups (never read) and keys out of order.
        {"# mine\n>sciezka /a\nx=1\n>com 2\n>grupa g\n>sciezka /b\n", true,
         "# mine\n>sciezka /out\nx=1\n>com 6\n>baud 7\n" + rest + "\n"},
        {"# mine\n>sciezka /a\nx=1\n>com 2\n>com 3\n", false,
         "# mine\n>sciezka /out\nx=1\n>com 2\n>com 3\n" + rest + "\n"},
        // A bad speed stays while no camera confirms another.
        {">com 4\n>baud 9\n", false, ">com 4\n>baud 9\n>sciezka /out\n" + rest + "\n"},
        {">com 4\n>baud 9\n", true, ">com 6\n>baud 7\n>sciezka /out\n" + rest + "\n"},
        // Only the user's lines: the keys go at the end; a last line without
        // a line feed gets one, as the empty line follows it.
        {"# mine", false, "# mine\n>sciezka /out\n" + rest + "\n"},
        {"# mine\n>com 2\n>baud 3\n>sciezka /out\n" + rest + "# end", false,
         "# mine\n>com 2\n>baud 3\n>sciezka /out\n" + rest + "# end\n\n"},
        // Empty lines of the user's stay where they are.
        {"\n# mine\n\n", false, "\n# mine\n\n>sciezka /out\n" + rest + "\n"},
        // No file: no port or speed without a camera.
        {"", false, ">sciezka /out\n" + rest + "\n"},
        // Line ends with a carriage return stay so, added lines take them too.
        {">com 1\r\n>baud 0\r\n>sciezka /old\r\n", true,
         ">com 6\r\n>baud 7\r\n>sciezka /out\r\n>typ_pliku 0\r\n>sciezka_dod \r\n"
         ">typ_pliku_dod 2\r\n>raw_import 1\r\n>sciezka_import \r\n>raw_import_form 3\r\n>filtr_dod 0\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateSettingsText(c.before, v, c.connection), c.after)
            << c.before << (c.connection ? " (connected)" : "");
}

// Whatever the file held, what is written reads back as the values written,
// and without a connection the port and speed read as they did before.
TEST(UpdateSettingsText, WrittenTextReadsBack) {
    const char* files[] = {
        "",
        ">com 12\r\n>baud 5\r\n# x\r\n",
        ">sciezka />com 9\n>baud 9\n>raw_import 3\n",
        "junk\n>typ_pliku_dod 1\n>com 3\n>com 4",
        ">grupa a\n>grupa b\n>sciezka_dod /o\n\n\n",
        ">raw_import_form 2\n>sciezka_import /old\n>sciezka_import /older\n",
    };
    SettingsValues v;
    v.portNumber = 200;
    v.speedIndex = 4;
    v.saveFolder = ">com 7";
    v.saveFileType = -3;
    v.openFolder = "/o p";
    v.openFilterIndex = 4;
    v.rawImportChoice = 2;
    v.importFolder = "/i >raw_import_form 1";
    v.importRawForm = 0;
    for (const char* file : files) {
        for (const bool connection : {true, false}) {
            SettingsValues before;
            const SettingsReadResult was = ParseSettingsText(file, before);
            const std::string text = UpdateSettingsText(file, v, connection);
            SettingsValues read;
            const SettingsReadResult r = ParseSettingsText(text, read);
            const SettingsValues& port = connection ? v : before;
            EXPECT_EQ(r.portFound, connection || was.portFound) << text;
            EXPECT_EQ(read.portNumber, port.portNumber) << text;
            EXPECT_EQ(read.speedIndex, port.speedIndex) << text;
            EXPECT_EQ(read.rawImportChoice, 2) << text;
            EXPECT_EQ(read.importFolder, v.importFolder) << text;
            EXPECT_EQ(read.importRawForm, 0) << text;
            EXPECT_EQ(text.find(">sciezka_import /old"), std::string::npos) << text;
            EXPECT_EQ(text.find(">grupa "), std::string::npos) << text;
            const bool badSpeed =
                !was.speedFound && ("\n" + std::string(file)).find("\n>baud ") != std::string::npos;
            if (!connection && badSpeed)
                continue;  // the kept bad speed still stops the older keys
            EXPECT_EQ(read.saveFolder, v.saveFolder) << text;
            EXPECT_EQ(read.saveFileType, v.saveFileType) << text;
            EXPECT_EQ(read.openFolder, v.openFolder) << text;
            EXPECT_EQ(read.openFilterIndex, v.openFilterIndex) << text;
        }
    }
}

// The command-line client rewrites the port and speed alone: every other
// line, a folder in bytes that are no UTF-8 and a value out of range among
// them, stays byte for byte.
TEST(UpdateConnectionLines, OnlyThePortAndSpeedChange) {
    const struct {
        std::string before, after;
    } cases[] = {
        {">com 1\n>baud 0\n>sciezka /x\xff\n>raw_import 9\n# mine\n",
         ">com 254\n>baud 7\n>sciezka /x\xff\n>raw_import 9\n# mine\n"},
        // Missing keys come where the window would put them, in the line end beside them.
        {"# mine\r\n>sciezka /a\r\n", "# mine\r\n>com 254\r\n>baud 7\r\n>sciezka /a\r\n"},
        // A second line of a key was never read: it goes, as the window writes it.
        {">baud 3\n>com 1\n>com 2", ">baud 7\n>com 254\n"},
        // No file: the two lines alone.
        {"", ">com 254\n>baud 7\n\n"},
        // The window's lines are the window's.
        {">okno_x 5\n>okno_max 7\n>com 1\n", ">okno_x 5\n>okno_max 7\n>com 254\n>baud 7\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateConnectionLines(c.before, 254, 7), c.after) << c.before;
}

// The open dialog's filter: its own key when the file has it (0 all
// pictures, 1 to 5 the file types); else the file type ">typ_pliku_dod "
// named, one filter further on; else all pictures.
TEST(ParseSettingsText, OpenDialogFilterFromItsKeyOrTheOlderOne) {
    const struct {
        const char* text;
        int filter;     // the open dialog's filter read
        int fileType;   // ">typ_pliku_dod "
    } cases[] = {
        {"", 0, 0},
        {">filtr_dod 3\n", 3, 0},
        {">filtr_dod 5\n>typ_pliku_dod 1\n", 5, 1},
        {">typ_pliku_dod 0\n", 1, 0},
        {">typ_pliku_dod 4\n", 5, 4},
        {">typ_pliku_dod 9\n", 0, 9},           // no file type: all pictures
        {">filtr_dod 6\n>typ_pliku_dod 2\n", 3, 2},  // out of range: as if absent
        {">filtr_dod 0\n>typ_pliku_dod 2\n", 0, 2},
        {">baud 9\n>typ_pliku_dod 2\n", 0, 0},  // a bad speed ends the older keys
    };
    for (const auto& c : cases) {
        SettingsValues read;
        ParseSettingsText(c.text, read);
        EXPECT_EQ(read.openDialogFilter, c.filter) << c.text;
        EXPECT_EQ(read.openFilterIndex, c.fileType) << c.text;
    }
    SettingsValues written;
    written.openDialogFilter = 4;
    written.openFilterIndex = 3;
    SettingsValues read;
    ParseSettingsText(FormatSettingsText(written), read);
    EXPECT_EQ(read.openDialogFilter, 4);
    EXPECT_EQ(read.openFilterIndex, 3);
}

// The window's keys: each read on its own, a bad speed stopping none of
// them; a value that is not wholly a number in range leaves that value
// empty, so the window keeps its default there instead of going to 0,0 or
// becoming 12 pixels wide.
TEST(ParseSettingsText, WindowKeys) {
    const struct {
        const char* text;
        const char* window;
    } cases[] = {
        {">okno_x 40\n>okno_y -1080\n>okno_szer 1024\n>okno_wys 700\n>okno_max 1\n>podzial_foto 320\n",
         "40,-1080 1024x700 max 1 card 320"},
        {">okno_wys 700\r\n>okno_szer 1024\r\n>baud 9\r\n>okno_y  5 \r\n>okno_x \t+7\r\n>okno_max 0\r\n",
         "7,5 1024x700 max 0 card -"},
        {"", "-,- -x- max - card -"},
        // Not numbers, or not wholly.
        {">okno_x 12px\n>okno_y \n>okno_szer 1e3\n>okno_wys 7 7\n>okno_max yes\n>podzial_foto -\n",
         "-,- -x- max - card -"},
        // Out of range: sizes and the sash above 0, places within ±100000, max 0 or 1.
        {">okno_x 100001\n>okno_y -100001\n>okno_szer 0\n>okno_wys -600\n>okno_max 2\n>podzial_foto 0\n",
         "-,- -x- max - card -"},
        {">okno_x -100000\n>okno_y 100000\n>okno_szer 99999999999999999999\n>okno_wys 1\n",
         "-100000,100000 -x1 max - card -"},
        // The first line of a key counts; a key inside a line is none.
        {">okno_x 3\n>okno_x 4\n# >okno_y 9\n>sciezka />okno_szer 5\n", "3,- -x- max - card -"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Described(Parsed(c.text).window), c.window) << c.text;

    // A value the text lacks or spoils stays as it was.
    SettingsValues v;
    v.window.x = 11;
    v.window.maximised = true;
    ParseSettingsText(">okno_x 1x\n>okno_y 22\n", v);
    EXPECT_EQ(Described(v.window), "11,22 -x- max 1 card -");
}

// The window's lines come after the older keys, in place of the file's own
// ones, in its line ends; a value the program does not have (the command
// line's client has no window) leaves the file's line as it is and adds none.
TEST(UpdateSettingsText, WindowLines) {
    SettingsValues v;
    v.window.x = -20;
    v.window.y = 30;
    v.window.width = 1100;
    v.window.height = 720;
    v.window.maximised = false;
    v.window.cardSideWidth = 340;
    const std::string older = ">com 1\n>baud 0\n>sciezka \n>typ_pliku 0\n>sciezka_dod \n"
                              ">typ_pliku_dod 0\n>raw_import 0\n>sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n";
    const std::string lines = ">okno_x -20\n>okno_y 30\n>okno_szer 1100\n>okno_wys 720\n"
                              ">okno_max 0\n>podzial_foto 340\n";
    EXPECT_EQ(FormatSettingsText(v), older + lines + "\n");
    EXPECT_EQ(UpdateSettingsText(older + "# mine\n", v, false), older + lines + "# mine\n\n");
    EXPECT_EQ(UpdateSettingsText("# a\r\n>okno_max 1\r\n# b\r\n>okno_x 5\r\n>okno_x 6\r\n", v, false),
              "# a\r\n>sciezka \r\n>typ_pliku 0\r\n>sciezka_dod \r\n>typ_pliku_dod 0\r\n>raw_import 0\r\n"
              ">sciezka_import \r\n>raw_import_form 3\r\n>filtr_dod 0\r\n>okno_max 0\r\n# b\r\n>okno_x -20\r\n"
              ">okno_y 30\r\n>okno_szer 1100\r\n>okno_wys 720\r\n>podzial_foto 340\r\n\r\n");

    SettingsValues partly;
    partly.window.width = 800;
    partly.window.maximised = true;
    EXPECT_EQ(UpdateSettingsText(">okno_x 7\n>okno_szer 1\n>podzial_foto 9 \n# x\n", partly, true),
              ">com 1\n>baud 0\n>sciezka \n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n>raw_import 0\n"
              ">sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n>okno_x 7\n>okno_szer 800\n>okno_max 1\n"
              ">podzial_foto 9 \n# x\n\n");

    SettingsValues read;
    ParseSettingsText(FormatSettingsText(v), read);
    EXPECT_EQ(Described(read.window), Described(v.window));
}
