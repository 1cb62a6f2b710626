// Saving the picture buffer: unchanged when the target has the buffer's own
// type, converted otherwise, refused for RAW targets and an empty buffer.
#include <wx/filefn.h>

#include "pictures/PictureWindowFixture.h"

namespace {

using Z = ZmienneStatyczne;

const char* const CANNOT_CONVERT = "Nie można dokonać konwersji pliku na taki format";

class SaveTest : public PictureWindowTest {
protected:
    // Opens a lossless 40 x 30 source picture from disk.
    wxString OpenBmpSource()
    {
        const wxString path = SavePicture("SOURCE.BMP", Quadrants(40, 30), wxBITMAP_TYPE_BMP);
        OpenThroughDialog(path);
        EXPECT_GT(pictureState.bufferSize, 0);
        return path;
    }

    wxString TargetFolder()
    {
        const wxString folder = PathOf("out");
        if (!wxDirExists(folder))
            wxMkdir(folder);
        return folder;
    }
};

TEST_F(SaveTest, SameTypeIsCopiedUnchangedThroughBothPrompts)
{
    const wxString source = OpenBmpSource();
    const wxString target = TargetFolder() + "/copy.bmp";
    EXPECT_TRUE(SaveThroughDialogs(target).empty());

    EXPECT_EQ(ReadBytes(target), ReadBytes(source));
    ASSERT_EQ(prompt.folderStarts.size(), 1u);
    EXPECT_EQ(prompt.folderTitles[0], wxString::FromUTF8("Wybór katalogu do zapisu\ndanych pliku z buforu"));
    EXPECT_EQ(prompt.folderStarts[0], Z::appDirectory);  // no folder remembered yet
    ASSERT_EQ(prompt.fileRequests.size(), 2u);           // open, then save
    const FilePromptRequest& asked = prompt.fileRequests[1];
    EXPECT_EQ(asked.title, "Zapis danych z buforu do pliku");
    EXPECT_EQ(asked.directory, TargetFolder());
    // The separator is dropped and the extension is the filter's own, so that
    // accepting the proposal keeps the bytes (wxGTK would otherwise add the
    // first filter's ".bmp" to a bare name, whatever filter is preselected).
    EXPECT_EQ(asked.defaultName, "SOURCE.bmp");
    EXPECT_EQ(asked.filterIndex, FORMAT_BMP);
    EXPECT_EQ(asked.wildcard, FILE_FILTER);
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(Z::saveFolder, TargetFolder());

    // The remembered folder is where the next save starts.
    EXPECT_TRUE(SaveThroughDialogs(TargetFolder() + "/copy2.bmp").empty());
    EXPECT_EQ(prompt.folderStarts[1], TargetFolder());
}

// Converted files hold the source's pixels (PNG and BMP are lossless, JPEG
// only near them); a RAW target is refused without creating a file.
TEST_F(SaveTest, OtherTypesAreConvertedAndRawIsRefused)
{
    OpenBmpSource();
    const wxImage expected = Quadrants(40, 30);
    const struct { const char* name; wxBitmapType type; int tolerance; } converted[] = {
        {"c.png", wxBITMAP_TYPE_PNG, 0},
        {"c.jpg", wxBITMAP_TYPE_JPEG, 24},
    };
    for (const auto& c : converted) {
        const wxString target = TargetFolder() + "/" + c.name;
        EXPECT_TRUE(SaveThroughDialogs(target).empty()) << c.name;
        wxImage written;
        ASSERT_TRUE(written.LoadFile(target, c.type)) << c.name;
        ASSERT_EQ(written.GetSize(), expected.GetSize());
        for (const wxPoint at : {wxPoint(10, 7), wxPoint(30, 7), wxPoint(10, 22), wxPoint(30, 22)})
            EXPECT_TRUE(Near(PixelAt(written, at.x, at.y), PixelAt(expected, at.x, at.y), c.tolerance))
                << c.name << " at " << at.x << "," << at.y;
    }

    const wxString raw = TargetFolder() + "/c.raw";
    EXPECT_EQ(SaveThroughDialogs(raw, true), wxString::FromUTF8(CANNOT_CONVERT));
    EXPECT_FALSE(wxFileExists(raw));
}

// A JPEG buffer keeps its bytes when saved as JPG, and converts to PNG with
// the pixels the JPEG decodes to.
TEST_F(SaveTest, JpgBufferCopiesAndConverts)
{
    const wxString source = SavePicture("IMG00001.JPG", Quadrants(40, 30), wxBITMAP_TYPE_JPEG);
    OpenThroughDialog(source, 2);
    const wxString copy = TargetFolder() + "/IMG00001.jpg";
    EXPECT_TRUE(SaveThroughDialogs(copy).empty());
    EXPECT_EQ(ReadBytes(copy), ReadBytes(source));
    EXPECT_EQ(prompt.fileRequests.back().defaultName, "IMG00001.jpg");
    EXPECT_EQ(prompt.fileRequests.back().filterIndex, FORMAT_JPG);

    const wxString png = TargetFolder() + "/IMG00001.png";
    EXPECT_TRUE(SaveThroughDialogs(png).empty());
    wxImage decodedSource(source, wxBITMAP_TYPE_JPEG);
    wxImage written(png, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    ASSERT_EQ(written.GetSize(), decodedSource.GetSize());
    EXPECT_EQ(0, memcmp(written.GetData(), decodedSource.GetData(), 40 * 30 * 3));
}

// A RAW buffer converts from the picture last shown.
TEST_F(SaveTest, RawBufferConvertsFromTheShownPicture)
{
    std::string raw = "e=32 b=2 w=2 h=1";
    raw.resize(32, ' ');
    raw += std::string("\xF8\x00\x00\x1F", 4);  // red, blue
    WriteBytes(PathOf("P.RAW"), raw);
    OpenThroughDialog(PathOf("P.RAW"), 3);
    const wxString png = TargetFolder() + "/P.png";
    EXPECT_TRUE(SaveThroughDialogs(png).empty());
    wxImage written(png, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    EXPECT_EQ(PixelAt(written, 0, 0), wxColour(248, 0, 0));
    EXPECT_EQ(PixelAt(written, 1, 0), wxColour(0, 0, 248));
}

TEST_F(SaveTest, EmptyBufferIsReportedWithoutPrompts)
{
    ReleasePictureBuffer();
    EXPECT_EQ(ClickSaveExpectingMessage(true),
              wxString::FromUTF8("W buforze brak pliku do zapisu na dysku"));
    EXPECT_TRUE(prompt.folderStarts.empty());
    EXPECT_TRUE(prompt.fileRequests.empty());
}

// Cancelling either prompt writes nothing and remembers nothing.
TEST_F(SaveTest, CancelledPromptsWriteNothing)
{
    OpenBmpSource();
    prompt.folderReplies.push_back(wxString());
    ClickSaveExpectingMessage(false);
    EXPECT_EQ(prompt.fileRequests.size(), 1u);  // only the open prompt

    const wxString target = TargetFolder() + "/never.bmp";
    prompt.folderReplies.push_back(TargetFolder());
    prompt.fileReplies.push_back({false, ScriptedPrompt::For(target)});
    ClickSaveExpectingMessage(false);
    EXPECT_FALSE(wxFileExists(target));
    EXPECT_TRUE(Z::saveFolder.empty());
}

// A name of no known type is proposed bare, under "format dowolny (*.*)";
// saved under a name of no known type it is copied unchanged, under a .bmp
// name it cannot be converted.
TEST_F(SaveTest, UnknownTypeIsProposedBareAndCopied)
{
    const std::string bytes = std::string("\x00\x01binary", 8) + std::string(500, 'x');
    WriteBytes(PathOf("ROOT.BIN"), bytes);
    OpenThroughDialog(PathOf("ROOT.BIN"), 4);
    ASSERT_EQ(pictureState.bufferSize, static_cast<int32_t>(bytes.size()));

    const wxString bare = TargetFolder() + "/ROOT";
    EXPECT_TRUE(SaveThroughDialogs(bare).empty());
    EXPECT_EQ(prompt.fileRequests.back().defaultName, "ROOT");
    EXPECT_EQ(prompt.fileRequests.back().filterIndex, 4);
    EXPECT_TRUE(ReadBytes(bare) == bytes);

    const wxString other = TargetFolder() + "/root.dat";
    EXPECT_TRUE(SaveThroughDialogs(other).empty());
    EXPECT_TRUE(ReadBytes(other) == bytes);

    const wxString bmp = TargetFolder() + "/ROOT.bmp";
    EXPECT_EQ(SaveThroughDialogs(bmp, true), wxString::FromUTF8(CANNOT_CONVERT));
    EXPECT_FALSE(wxFileExists(bmp));
}

// A text buffer keeps its type in the proposal: accepted, it is copied.
TEST_F(SaveTest, TextBufferIsProposedWithItsTypeAndCopied)
{
    WriteBytes(PathOf("LOG.TXT"), "hello\r\nworld\n");
    OpenThroughDialog(PathOf("LOG.TXT"), 4);
    const wxString target = TargetFolder() + "/LOG.txt";
    EXPECT_TRUE(SaveThroughDialogs(target).empty());
    EXPECT_EQ(prompt.fileRequests.back().defaultName, "LOG.txt");
    EXPECT_EQ(prompt.fileRequests.back().filterIndex, FORMAT_TXT);
    EXPECT_EQ(ReadBytes(target), "hello\r\nworld\n");
}

// A text buffer "converted" to a picture draws its dump again and writes and
// reports nothing.
TEST_F(SaveTest, TextBufferSavedAsPictureWritesNothing)
{
    WriteBytes(PathOf("LOG.TXT"), "hello");
    OpenThroughDialog(PathOf("LOG.TXT"), 4);
    EXPECT_EQ(prompt.fileRequests.size(), 1u);
    const wxString target = TargetFolder() + "/LOG.bmp";
    EXPECT_TRUE(SaveThroughDialogs(target).empty());
    EXPECT_EQ(prompt.fileRequests.back().filterIndex, FORMAT_TXT);
    EXPECT_FALSE(wxFileExists(target));
}

}  // namespace
