// The real GTK save dialog, not the test seam: a person who presses Enter on
// the proposal keeps the buffer's bytes. Guards against the wxGTK behaviour
// that turned the proposal "IMG00001" under the JPG filter into
// "IMG00001.bmp" (the first filter's extension), so that Enter silently
// converted a downloaded JPG into a BMP, and "ROOT" of "ROOT.BIN" into
// "ROOT.bmp", which was refused.
#include <sys/stat.h>
#include <wx/filename.h>

#include "command/CardFixture.h"
#include "pictures/PictureCodec.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/RealSaveDialog.h"
#include "pictures/ScratchMount.h"

namespace {

using Z = ZmienneStatyczne;

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Byte-for-byte equality without printing kilobytes of picture on failure.
::testing::AssertionResult SameBytes(const std::string& written, const std::string& expected)
{
    if (written == expected)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << written.size() << " bytes written, " << expected.size()
                                         << " expected, first difference at byte " << at;
}

class RealSaveDialogTest : public CardFrameTest {
protected:
    void SetUp() override
    {
        CardFrameTest::SetUp();  // the working folder; each test opens the window
        Z::saveFolder.clear();
        outFolder = workDir->Path() + "/out";
        mkdir(outFolder.c_str(), 0755);
        prompt.folder = wxString::FromUTF8(outFolder);
        SetFilePromptForTests(&prompt);
    }

    void TearDown() override
    {
        SetFilePromptForTests(nullptr);
        CardFrameTest::TearDown();
    }

    void Fetch(const wxString& path)
    {
        Activate(Node(path));
        ASSERT_TRUE(WaitDone(30000)) << path.utf8_string();
        ASSERT_GT(pictureState.bufferSize, 0);
    }

    // The save button, with the real dialog accepted by Enter.
    void SaveAcceptingTheProposal()
    {
        Click(PhotoButton(1));
        Pump(50);
        EXPECT_TRUE(prompt.unexpectedDialog.empty());
    }

    std::string outFolder;
    RealSaveDialogPrompt prompt;
};

TEST_F(RealSaveDialogTest, DownloadedJpgIsWrittenUnchanged)
{
    Open();
    List("/");
    List("/DCIM/");
    Fetch("/DCIM/IMG00001.JPG");
    const std::string card = CardFile("/DCIM/IMG00001.JPG");
    ASSERT_TRUE(SameBytes(Buffer(), card));

    SaveAcceptingTheProposal();
    EXPECT_EQ(prompt.shownName.utf8_string(), "IMG00001.jpg");
    EXPECT_EQ(prompt.shownFilter, 2);  // "obraz JPG (*.jpg)"
    EXPECT_EQ(NamesIn(outFolder), std::set<std::string>{"IMG00001.jpg"});
    EXPECT_TRUE(SameBytes(ReadFileBytes(outFolder + "/IMG00001.jpg"), card));  // not a BMP of it
    EXPECT_EQ(Z::saveFolder.utf8_string(), outFolder);
}

// A file of no known type is proposed under its bare name with "format
// dowolny (*.*)", and Enter keeps that name (not "ROOT.bmp") and the bytes.
TEST_F(RealSaveDialogTest, DownloadedFileOfUnknownTypeKeepsItsBareName)
{
    Open();
    const char head[] = {'b', 'i', 'n', '\0', '\x01', '\x02', '\xff', '\r', '\n'};
    const std::string bytes = std::string(head, sizeof head) + std::string(3000, 'Z');
    WriteCardFile("/ROOT.BIN", bytes);
    List("/");
    Fetch("/ROOT.BIN");
    ASSERT_TRUE(SameBytes(Buffer(), bytes));

    SaveAcceptingTheProposal();
    EXPECT_EQ(prompt.shownName.utf8_string(), "ROOT");
    EXPECT_EQ(prompt.shownFilter, 4);
    EXPECT_EQ(NamesIn(outFolder), std::set<std::string>{"ROOT"});
    EXPECT_TRUE(SameBytes(ReadFileBytes(outFolder + "/ROOT"), bytes));
}

// A text file keeps its type's extension: under a bare name it would count
// as a conversion of a text to no type, which writes nothing.
TEST_F(RealSaveDialogTest, DownloadedTextFileIsWrittenUnchanged)
{
    Open();
    List("/");
    Fetch("/NOTES.TXT");
    SaveAcceptingTheProposal();
    EXPECT_EQ(prompt.shownName.utf8_string(), "NOTES.txt");
    EXPECT_EQ(prompt.shownFilter, 4);
    EXPECT_TRUE(SameBytes(ReadFileBytes(outFolder + "/NOTES.txt"), CardFile("/NOTES.TXT")));
}

// A JPG opened from disk: the proposal drops the folder's separator and
// carries the filter's own extension.
TEST_F(RealSaveDialogTest, OpenedJpgIsWrittenUnchanged)
{
    Open();
    const std::string source = workDir->Path() + "/IMG01.JPG";
    const std::string jpg = CardFile("/DCIM/IMG00002.JPG");
    std::ofstream(source, std::ios::binary) << jpg;
    ProceduryPlikow().OpenLocalFile(wxString::FromUTF8(source));
    ASSERT_TRUE(SameBytes(Buffer(), jpg));

    SaveAcceptingTheProposal();
    EXPECT_EQ(prompt.shownName.utf8_string(), "IMG01.jpg");
    EXPECT_EQ(prompt.shownFilter, 2);
    EXPECT_EQ(NamesIn(outFolder), std::set<std::string>{"IMG01.jpg"});
    EXPECT_TRUE(SameBytes(ReadFileBytes(outFolder + "/IMG01.jpg"), jpg));
}

}  // namespace
