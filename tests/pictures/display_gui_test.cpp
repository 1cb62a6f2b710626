// What the picture panel shows: RAW pictures, pictures larger than the panel,
// text dumps, files that do not decode, and the redraw after a resize.
#include <wx/dcmemory.h>
#include <wx/font.h>

#include "command/TrybPolecen.h"
#include "pictures/ShownPicture.h"
#include "pictures/PictureCodec.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/PictureWindowFixture.h"

namespace {

// A RAW file: header text padded to `offset`, then the pixel bytes.
std::string RawFile(const std::string& header, size_t offset, const std::string& pixels)
{
    std::string file = header;
    file.resize(offset, ' ');
    return file + pixels;
}

// True when some pixel of the rectangle is much darker than the background.
bool HasInk(const wxImage& image, const wxRect& area)
{
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 300)
                return true;
    return false;
}

class DisplayTest : public PictureWindowTest {
protected:
    wxSize PanelSize() const { return PicturePanelImage().GetSize(); }
};

// The camera's 5-6-5 pixels, most significant byte first, rows top down; a
// small picture is drawn unscaled at the top left.
TEST_F(DisplayTest, RawFileIsDecodedAndShown)
{
    const std::string pixels("\xF8\x00\x07\xE0\x00\x1F\xFF\xFF"   // red green blue white
                             "\x00\x00\x84\x10\x07\xE0\xF8\x00", 16);  // black grey green red
    WriteBytes(PathOf("PIC.RAW"), RawFile("TEVO RAW w=4 h=2 b=2 e=64", 64, pixels));
    OpenThroughDialog(PathOf("PIC.RAW"), 3);

    const wxImage shown = PanelShows();
    const wxColour expected[2][4] = {
        {wxColour(248, 0, 0), wxColour(0, 252, 0), wxColour(0, 0, 248), wxColour(248, 252, 248)},
        {wxColour(0, 0, 0), wxColour(128, 128, 128), wxColour(0, 252, 0), wxColour(248, 0, 0)},
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(shown, x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(PixelAt(shown, 4, 0), Background());
    EXPECT_EQ(PixelAt(shown, 0, 2), Background());
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(4, 2));
}

// Files that do not decode leave the panel blank and never read past the
// buffer or allocate what the header claims.
TEST_F(DisplayTest, UndecodableFilesLeaveThePanelBlank)
{
    const struct { const char* name; std::string bytes; } cases[] = {
        {"bad.jpg", std::string("\xFF\xD8\xFF\xE0 this is no JPEG at all", 28)},
        {"bad.png", "\x89PNG\r\n\x1a\n truncated"},
        {"empty.bmp", ""},
        {"bpp3.raw", RawFile("e=16 b=3 w=2 h=2", 16, std::string(12, '\xFF'))},
        {"nowidth.raw", RawFile("e=16 b=2 h=2", 16, std::string(8, '\xFF'))},
        {"huge.raw", RawFile("e=24 b=2 w=999999999 h=999999", 24, std::string(8, '\xFF'))},
    };
    for (const auto& c : cases) {
        {
            PanelCanvas canvas;  // something on the panel first
            canvas.DC().SetBackground(*wxRED_BRUSH);
            canvas.DC().Clear();
        }
        WriteBytes(PathOf(c.name), c.bytes);
        ProceduryPlikow().OpenLocalFile(PathOf(c.name));
        EXPECT_EQ(pictureState.bufferSize, static_cast<int32_t>(c.bytes.size())) << c.name;
        const wxImage shown = PanelShows();
        EXPECT_EQ(PixelAt(shown, 0, 0), Background()) << c.name;
        EXPECT_EQ(PixelAt(shown, 20, 10), Background()) << c.name;
    }
    EXPECT_FALSE(ProceduryPlikow().ShowPicture(
        reinterpret_cast<const uint8_t*>("junk"), 4, FORMAT_JPG));
    EXPECT_FALSE(ProceduryPlikow().ShowPicture(reinterpret_cast<const uint8_t*>("x"), 1, 7));
}

// A RAW file shorter than its header promises draws what it has, black after.
TEST_F(DisplayTest, ShortRawFileDrawsBlackPastItsEnd)
{
    WriteBytes(PathOf("short.raw"), RawFile("e=16 b=2 w=3 h=1", 16, std::string("\xF8\x00\xF8", 3)));
    ProceduryPlikow().OpenLocalFile(PathOf("short.raw"));
    const wxImage shown = PanelShows();
    EXPECT_EQ(PixelAt(shown, 0, 0), wxColour(248, 0, 0));
    EXPECT_EQ(PixelAt(shown, 1, 0), wxColour(0, 0, 0));
    EXPECT_EQ(PixelAt(shown, 2, 0), wxColour(0, 0, 0));
}

// A picture larger than the panel is shrunk with FitInside; currentPicture
// keeps the full size, and a resize redraws it fitted to the new panel.
TEST_F(DisplayTest, LargePictureIsFittedAndRefittedOnResize)
{
    const wxSize panel = PanelSize();
    const wxSize full(panel.x * 3, panel.y * 2);  // width decides
    const wxString path = SavePicture("BIG.PNG", Quadrants(full.x, full.y), wxBITMAP_TYPE_PNG);
    OpenThroughDialog(path, 1);
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), full);

    const wxSize fit = FitInside(full.x, full.y, panel.x, panel.y);
    ASSERT_EQ(fit.x, panel.x);
    wxImage shown = PanelShows();
    EXPECT_TRUE(Near(PixelAt(shown, 2, 2), *wxRED, 40));
    EXPECT_TRUE(Near(PixelAt(shown, fit.x - 3, fit.y - 3), *wxWHITE, 40));
    EXPECT_EQ(PixelAt(shown, 2, fit.y + 2), Background());

    frame->SetSize(wxSize(700, 500));
    ASSERT_TRUE(WaitFor([&] { return PanelSize() != panel; }, 3000));
    Pump(50);
    const wxSize smaller = PanelSize();
    const wxSize refit = FitInside(full.x, full.y, smaller.x, smaller.y);
    shown = PanelShows();
    EXPECT_TRUE(Near(PixelAt(shown, refit.x - 3, refit.y - 3), *wxWHITE, 40));
    EXPECT_EQ(PixelAt(shown, 2, refit.y + 2), Background());
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), full);
}

// The dump: 50 bytes a line, at most 20 lines, from (5, 5) down by the
// character height + 5. Checked through where ink appears on the panel.
TEST_F(DisplayTest, TextDumpLinesAndPlacement)
{
    wxMemoryDC measure;
    measure.SetFont(wxFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    const int charHeight = measure.GetCharHeight();
    const int charWidth = measure.GetTextExtent("M").x;
    const int step = charHeight + 5;
    auto lineArea = [&](int line, int fromChar, int toChar) {
        return wxRect(5 + fromChar * charWidth, 5 + line * step, (toChar - fromChar) * charWidth,
                      charHeight);
    };

    // 120 bytes: lines of 50, 50 and 20 characters, nothing below.
    std::string text(120, 'M');
    text[60] = '\0';  // shown as '.'
    WriteBytes(PathOf("notes.txt"), text);
    ProceduryPlikow().OpenLocalFile(PathOf("notes.txt"));
    wxImage shown = PanelShows();
    EXPECT_EQ(PixelAt(shown, 2, 2), Background());
    EXPECT_TRUE(HasInk(shown, lineArea(0, 0, 1)));
    EXPECT_TRUE(HasInk(shown, lineArea(0, 49, 50)));
    EXPECT_TRUE(HasInk(shown, lineArea(1, 0, 50)));
    EXPECT_TRUE(HasInk(shown, lineArea(2, 19, 20)));
    EXPECT_FALSE(HasInk(shown, lineArea(2, 21, 50)));
    EXPECT_FALSE(HasInk(shown, lineArea(3, 0, 50)));

    // 2000 bytes, downloaded under a name of no known type: a dump of 20 lines.
    frame->SetSize(wxSize(900, 1000));  // room for a 21st line
    ASSERT_TRUE(WaitFor([&] { return PanelShows().GetHeight() > 5 + 21 * step; }, 3000));
    const std::string many(2000, 'M');
    TrybPolecen().ProcessReceivedFile(reinterpret_cast<const uint8_t*>(many.data()), "DATA.XYZ",
                                      static_cast<int32_t>(many.size()));
    shown = PanelShows();
    EXPECT_TRUE(HasInk(shown, lineArea(19, 0, 50)));
    EXPECT_FALSE(HasInk(shown, lineArea(20, 0, 50)));
}

}  // namespace
