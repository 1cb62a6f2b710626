#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "pictures/PictureCodec.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A RAW file: header text padded to `offset` bytes, then the pixel bytes.
std::vector<uint8_t> RawFile(const std::string& header, size_t offset,
                             const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> file = Bytes(header);
    file.resize(offset, 0);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

}  // namespace

TEST(FormatIndexOfName, ExtensionIsLookedUpByContainment) {
    const struct { const char* name; int index; } cases[] = {
        {"IMG.jpg", 2},     {"photo.Raw ", 3},  {"notes", -1},        {"x.", 0},
        {"a.jpeg", -1},     {"a.JP", 2},        {"a.MP", 0},          {"b.txt", 4},
        {"dir.v2/pic.png", 1}, {"\\IMG00001.JPG", 2}, {"archive.tar.bmp", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatIndexOfName(c.name), c.index) << c.name;
}

TEST(FitInside, ShrinksKeepingProportionsAndNeverEnlarges) {
    const struct { int w, h, pw, ph, ew, eh; } cases[] = {
        {640, 480, 320, 300, 320, 240},
        {100, 400, 320, 300, 75, 300},
        {200, 100, 200, 300, 200, 100},  // exactly as wide as the panel: unchanged
        {50, 40, 320, 300, 50, 40},
        {1000, 1000, 300, 200, 200, 200},  // width first, then height
        {3, 1000, 2, 100, 0, 100},         // truncated toward zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitInside(c.w, c.h, c.pw, c.ph), wxSize(c.ew, c.eh))
            << c.w << "x" << c.h << " in " << c.pw << "x" << c.ph;
    }
}

// Empty pictures or panels (a panel not laid out yet) must not divide by zero
// nor produce negative sizes.
TEST(FitInside, DegenerateSizesGiveNonNegativeResults) {
    const struct { int w, h, pw, ph, ew, eh; } cases[] = {
        {0, 0, 320, 300, 0, 0},       {0, 480, 320, 300, 0, 300},
        {640, 480, 0, 0, 0, 0},       {640, 480, 0, 300, 0, 0},
        {640, 480, 320, 0, 0, 0},     {-5, 10, 320, 300, 0, 10},
        {640, 480, -1, -1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitInside(c.w, c.h, c.pw, c.ph), wxSize(c.ew, c.eh))
            << c.w << "x" << c.h << " in " << c.pw << "x" << c.ph;
    }
}

TEST(ReadRawHeader, KeysInAnyOrderWithTextBetween) {
    const std::vector<uint8_t> file = Bytes("RAW h=48 junk\nw=64;; b=2 xx e=128\n");
    RawHeader h;
    ASSERT_TRUE(ReadRawHeader(file.data(), file.size(), h));
    EXPECT_EQ(h.offset, 128);
    EXPECT_EQ(h.bytesPerPixel, 2);
    EXPECT_EQ(h.width, 64);
    EXPECT_EQ(h.height, 48);
}

TEST(ReadRawHeader, SearchesPastNulBytesAndTakesFirstOccurrence) {
    std::vector<uint8_t> file = Bytes("e=16");
    file.push_back(0);
    const std::vector<uint8_t> rest = Bytes("b=2 w=3 h=x w=9");
    file.insert(file.end(), rest.begin(), rest.end());
    RawHeader h;
    ASSERT_TRUE(ReadRawHeader(file.data(), file.size(), h));
    EXPECT_EQ(h.offset, 16);
    EXPECT_EQ(h.width, 3);
    EXPECT_EQ(h.height, 0);  // no number after '='
}

TEST(ReadRawHeader, RejectsMissingKeysAndUnsupportedDepth) {
    const char* bad[] = {
        "b=2 w=1 h=1",      // no e=
        "e=0 w=1 h=1",      // no b=
        "e=0 b=3 w=1 h=1",  // 3 bytes per pixel
        "e=0 b=2 h=1",      // no w=
        "e=0 b=2 w=1",      // no h=
        "",
    };
    for (const char* text : bad) {
        const std::vector<uint8_t> file = Bytes(text);
        RawHeader h;
        EXPECT_FALSE(ReadRawHeader(file.data(), file.size(), h)) << text;
    }
    RawHeader h;
    EXPECT_FALSE(ReadRawHeader(nullptr, 0, h));
}

TEST(DecodeRawPicture, Rgb565MostSignificantByteFirst) {
    const std::vector<uint8_t> pixels = {0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F,
                                         0xFF, 0xFF, 0x12, 0x34, 0x00, 0x00};
    const std::vector<uint8_t> file = RawFile("w=3 h=2 b=2 e=32", 32, pixels);
    wxImage image;
    ASSERT_TRUE(DecodeRawPicture(file.data(), file.size(), image));
    ASSERT_EQ(image.GetSize(), wxSize(3, 2));
    const struct { int x, y, r, g, b; } expected[] = {
        {0, 0, 248, 0, 0},   {1, 0, 0, 252, 0}, {2, 0, 0, 0, 248},
        {0, 1, 248, 252, 248},
        {1, 1, 0x10, 0x44, 0xA0},  // 0x1234: rows follow each other directly
        {2, 1, 0, 0, 0},
    };
    for (const auto& p : expected) {
        EXPECT_EQ(image.GetRed(p.x, p.y), p.r) << p.x << "," << p.y;
        EXPECT_EQ(image.GetGreen(p.x, p.y), p.g) << p.x << "," << p.y;
        EXPECT_EQ(image.GetBlue(p.x, p.y), p.b) << p.x << "," << p.y;
    }
}

// A file cut short must not be read past its end; the missing pixels are black.
TEST(DecodeRawPicture, PixelsPastTheEndAreBlack) {
    const std::vector<uint8_t> pixels = {0xFF, 0xFF, 0xFF};  // one and a half pixels
    const std::vector<uint8_t> file = RawFile("e=20 b=2 w=2 h=2", 20, pixels);
    wxImage image;
    ASSERT_TRUE(DecodeRawPicture(file.data(), file.size(), image));
    EXPECT_EQ(image.GetRed(0, 0), 248);
    for (int i = 1; i < 4; ++i) {
        const int x = i % 2, y = i / 2;
        EXPECT_EQ(image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y), 0) << i;
    }

    const std::vector<uint8_t> offsetBeyond = Bytes("e=999999999999 b=2 w=2 h=1");
    ASSERT_TRUE(DecodeRawPicture(offsetBeyond.data(), offsetBeyond.size(), image));
    EXPECT_EQ(image.GetRed(1, 0), 0);
}

TEST(DecodeRawPicture, UnusableHeadersDrawNothing) {
    const char* bad[] = {
        "e=0 b=3 w=1 h=1",          // unsupported depth
        "e=0 b=2 w=1",              // missing key
        "e=0 b=2 w=0 h=5",          // empty picture
        "e=0 b=2 w=5 h=",           // height 0
        "e=0 b=2 w=100000 h=1",     // wider than any bitmap
        "e=0 b=2 w=16384 h=16384",  // too many pixels to allocate
        "e=0 b=2 w=99999999999999999999999 h=99999999999999999999",
    };
    for (const char* text : bad) {
        const std::vector<uint8_t> file = Bytes(text);
        wxImage image;
        EXPECT_FALSE(DecodeRawPicture(file.data(), file.size(), image)) << text;
    }
}

TEST(TextDumpLines, FiftyBytesALineAtMostTwentyLines) {
    const std::vector<uint8_t> small(120, 'a');
    const std::vector<std::string> lines = TextDumpLines(small.data(), small.size());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 50u);
    EXPECT_EQ(lines[1].size(), 50u);
    EXPECT_EQ(lines[2].size(), 20u);

    std::vector<uint8_t> big(2000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>('0' + i % 10);
    const std::vector<std::string> shown = TextDumpLines(big.data(), big.size());
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[19], std::string(big.begin() + 950, big.begin() + 1000));

    EXPECT_TRUE(TextDumpLines(big.data(), 0).empty());
}

TEST(TextDumpLines, NonPrintableBytesBecomeDots) {
    const std::vector<uint8_t> bytes = {0x00, 0x1F, 0x20, 'A', 0x7E, 0x7F, 0x80, 0xC5, 0xFF, '\n'};
    const std::vector<std::string> lines = TextDumpLines(bytes.data(), bytes.size());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], ".. A~.....");
}

TEST(DefaultSaveName, DropsLeadingSeparatorsAndExtension) {
    const struct { const char* in; const char* out; } cases[] = {
        {"\\IMG01.JPG", "IMG01"}, {"/IMG01.JPG", "IMG01"}, {"IMG00001.JPG", "IMG00001"},
        {"./_x.y.z", "x"},        {"noext", "noext"},      {"\\.JPG", "JPG"},
        {"", ""},                 {"\\\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultSaveName(c.in), c.out) << c.in;
    EXPECT_EQ(DefaultSaveName(wxString::FromUTF8("/żółw.png")), wxString::FromUTF8("żółw"));
}

// The save dialog's proposal carries the extension of the buffer's own type,
// in the filter's lower case, so that accepting it saves the bytes unchanged;
// a name of no known type stays bare.
TEST(ProposedSaveName, OwnTypesExtensionOrBareName) {
    const struct { const char* in; const char* out; } cases[] = {
        {"IMG00001.JPG", "IMG00001.jpg"}, {"\\IMG01.JPG", "IMG01.jpg"}, {"/SOURCE.BMP", "SOURCE.bmp"},
        {"photo.Raw ", "photo.raw"},      {"a.png", "a.png"},            {"NOTES.TXT", "NOTES.txt"},
        {"x.JP", "x.jpg"},                {"archive.tar.bmp", "archive.bmp"},
        {"ROOT.BIN", "ROOT"},             {"noext", "noext"},            {"a.jpeg", "a"},
        {"IMG00002.JPG -MJ", "IMG00002"}, {"", ""},                      {"\\.", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedSaveName(c.in), c.out) << c.in;
    EXPECT_EQ(ProposedSaveName(wxString::FromUTF8("/żółw.PNG")), wxString::FromUTF8("żółw.png"));
}

// Whatever the buffer's name, a non-empty proposal has the buffer's type, so
// that SaveBufferToFile takes it for an unchanged save.
TEST(ProposedSaveName, KeepsTheTypeOfTheName) {
    const char* const names[] = {
        "a.b", "a.x", "a.t", "a.tx", "a.xt", "a.", "a.P", "a.N", "a.G", "a.R", "a.A", "a.W",
        "a.JPG.BIN", "a.BIN.JPG", "..raw", "-_x.jpg", "q.MP", "q.png ", " q.raw", "q. jpg",
    };
    for (const char* name : names) {
        const wxString proposed = ProposedSaveName(name);
        if (!proposed.empty()) {
            EXPECT_EQ(FormatIndexOfName(proposed), FormatIndexOfName(name))
                << name << " -> " << proposed.utf8_string();
        }
    }
}

// Encoding in memory: the bytes decode back to the picture; a type the
// toolkit has no writer for fails with its own words instead of a log box.
TEST(EncodePicture, BytesOfEachTypeAndTheToolkitsRefusal) {
    // No application object here: the BMP handler is otherwise added by it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
        wxImage::AddHandler(new wxBMPHandler);
    wxInitAllImageHandlers();
    wxImage image(8, 6);
    image.SetRGB(wxRect(0, 0, 8, 6), 10, 200, 30);
    const struct { int type; wxBitmapType toolkit; const char* magic; } cases[] = {
        {0, wxBITMAP_TYPE_BMP, "BM"}, {1, wxBITMAP_TYPE_PNG, "\x89PNG"}, {2, wxBITMAP_TYPE_JPEG, "\xFF\xD8"},
    };
    for (const auto& c : cases) {
        std::string bytes;
        wxString cause;
        ASSERT_TRUE(EncodePicture(image, c.type, bytes, cause)) << c.type << " " << cause.utf8_string();
        EXPECT_TRUE(cause.empty());
        EXPECT_EQ(bytes.compare(0, strlen(c.magic), c.magic), 0) << c.type;
        // The same bytes the toolkit writes into a file by name (the way
        // converted files were written before), JPEG quality included.
        const wxString file = wxFileName::CreateTempFileName("encode");
        ASSERT_TRUE(image.SaveFile(file, c.toolkit));
        std::ifstream written(file.utf8_string(), std::ios::binary);
        const std::string direct((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
        wxRemoveFile(file);
        EXPECT_TRUE(direct == bytes) << c.type;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxImage back;
        ASSERT_TRUE(back.LoadFile(in, c.toolkit)) << c.type;
        EXPECT_EQ(back.GetSize(), image.GetSize());
    }

    std::string bytes;
    wxString cause;
    EXPECT_FALSE(EncodePicture(image, 3, bytes, cause));  // RAW is never written
    EXPECT_FALSE(cause.empty());
    EXPECT_FALSE(EncodePicture(wxImage(), 1, bytes, cause));

    // Without the PNG handler the toolkit refuses; what it says is the cause.
    ASSERT_TRUE(wxImage::RemoveHandler(wxImage::FindHandler(wxBITMAP_TYPE_PNG)->GetName()));
    cause.clear();
    EXPECT_FALSE(EncodePicture(image, 1, bytes, cause));
    wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(cause.Contains("handler")) << cause.utf8_string();
}

TEST(BrowsedFiles, ThePicturesOfAFolderInNameOrder) {
    const struct { const char* name; bool shown; } names[] = {
        {"IMG01.JPG", true}, {"img02.jpg", true}, {"a.Png", true}, {"B.bmp", true},
        {"c.raw", true}, {"NOTES.TXT", false}, {"x.jpeg", false}, {"JPG", false},
        {"archive.jpg.gz", false}, {".jpg", true},
    };
    for (const auto& n : names)
        EXPECT_EQ(IsShownPictureName(n.name), n.shown) << n.name;

    wxArrayString files;
    for (const char* name : {"/p/img02.jpg", "/p/IMG01.JPG", "/p/b.bmp", "/p/A.png", "/p/a.png", "/p/Z.raw"})
        files.Add(name);
    SortByName(files);
    const char* const sorted[] = {"/p/A.png", "/p/a.png", "/p/b.bmp", "/p/IMG01.JPG", "/p/img02.jpg", "/p/Z.raw"};
    ASSERT_EQ(files.size(), std::size(sorted));
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(files[i], sorted[i]) << i;
}
