// Bad picture files opened from disk through the open button: truncated and
// corrupted JPG, PNG, BMP and RAW files, headers announcing absurd sizes,
// empty, missing, unreadable and very large files. Each one must open within
// a few seconds without crashing, leave the buffer consistent (bytes, capacity,
// size, names) and show either nothing or a sensible picture; the good file
// opened after it must show as usual.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "pictures/ShownPicture.h"
#include "app/MainWindowParts.h"
#include "pictures/PanelNote.h"
#include "pictures/PictureCodec.h"
#include "pictures/PictureWindowFixture.h"

namespace {

using Z = ZmienneStatyczne;

constexpr int GOOD_WIDTH = 64;
constexpr int GOOD_HEIGHT = 48;
constexpr double MAX_OPEN_SECONDS = 5.0;

// What opening a file must lead to.
enum class Outcome {
    REFUSED,  // not read: the buffer is empty and has no name
    BLANK,    // read into the buffer, nothing shown
    PICTURE,  // read and shown
};

std::string Encode(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The quadrants picture in the camera's RAW format, pixels from byte 64 on.
std::string RawOf(const wxImage& image, const std::string& header = "TEVO RAW b=2 e=64")
{
    std::string file = header + " w=" + std::to_string(image.GetWidth()) +
                       " h=" + std::to_string(image.GetHeight());
    file.resize(64, ' ');
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const unsigned v = (image.GetRed(x, y) & 0xF8u) << 8 |
                               (image.GetGreen(x, y) & 0xFCu) << 3 | image.GetBlue(x, y) >> 3;
            file += static_cast<char>(v >> 8);
            file += static_cast<char>(v & 0xFF);
        }
    }
    return file;
}

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::string& bytes, size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
}

void PutLittleEndian(std::string& bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

std::string Cut(const std::string& bytes, size_t length)
{
    return bytes.substr(0, length);
}

// Inverts a few bytes spread over [from, to).
std::string Flip(std::string bytes, size_t from, size_t to)
{
    for (size_t at = from; at < to; at += (to - from) / 4 + 1)
        bytes[at] = static_cast<char>(~bytes[at]);
    return bytes;
}

// Offset of the first `marker` (two bytes) in a JPEG file.
size_t JpegMarker(const std::string& jpg, unsigned char marker)
{
    const size_t at = jpg.find(std::string{'\xFF', static_cast<char>(marker)});
    EXPECT_NE(at, std::string::npos);
    return at;
}

// A JPEG whose frame header announces width x height.
std::string JpegSized(std::string jpg, uint16_t width, uint16_t height)
{
    const size_t frame = JpegMarker(jpg, 0xC0);
    PutBigEndian(jpg, frame + 5, height, 2);
    PutBigEndian(jpg, frame + 7, width, 2);
    return jpg;
}

// A PNG whose header chunk announces width x height, with a valid checksum.
std::string PngSized(std::string png, uint32_t width, uint32_t height)
{
    PutBigEndian(png, 16, width, 4);
    PutBigEndian(png, 20, height, 4);
    PutBigEndian(png, 29, Crc32(png.substr(12, 17)), 4);
    return png;
}

std::string BmpSized(std::string bmp, int32_t width, int32_t height)
{
    PutLittleEndian(bmp, 18, width);
    PutLittleEndian(bmp, 22, height);
    return bmp;
}

// One bad file: how it is put on disk and what opening it must lead to.
struct BadFile {
    std::string name;
    std::function<void(const std::string& path)> make;
    Outcome outcome;
    wxSize picture;       // PICTURE: the size of currentPicture
    wxColour topLeft;     // PICTURE: the colour near the top left corner
};

std::function<void(const std::string&)> Bytes(const std::string& bytes)
{
    return [bytes](const std::string& path) { WriteBytes(wxString::FromUTF8(path), bytes); };
}

// A file of `length` zero bytes that takes no room on disk.
std::function<void(const std::string&)> Sparse(off_t length)
{
    return [length](const std::string& path) {
        WriteBytes(wxString::FromUTF8(path), "");
        ASSERT_EQ(truncate(path.c_str(), length), 0) << path;
    };
}

// Opening a named pipe would wait for a writer: after the time limit this
// opens the other end once, so that a test that hangs there fails instead.
class PipeWatch {
public:
    explicit PipeWatch(std::string path) : path_(std::move(path))
    {
        watcher_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (done_.wait_for(lock, std::chrono::duration<double>(MAX_OPEN_SECONDS),
                               [this] { return finished_; }))
                return;
            released_ = true;
            const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
        });
    }
    ~PipeWatch()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        watcher_.join();
    }
    bool HadToRelease() const { return released_; }

private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> released_{false};
    std::thread watcher_;
};

// Root reads any file whatever its permissions: the open then runs under
// another user id, so that the permission bits count.
class WithoutRoot {
public:
    WithoutRoot() : switched_(geteuid() == 0 && seteuid(65534) == 0) {}
    ~WithoutRoot()
    {
        if (switched_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool switched_;
};

class BadFilesTest : public PictureWindowTest {
protected:
    void SetUp() override
    {
        PictureWindowTest::SetUp();
        const wxImage good = Quadrants(GOOD_WIDTH, GOOD_HEIGHT);
        jpg = Encode(good, wxBITMAP_TYPE_JPEG);
        png = Encode(good, wxBITMAP_TYPE_PNG);
        bmp = Encode(good, wxBITMAP_TYPE_BMP);
        raw = RawOf(good);
        goodPath = SavePicture("GOOD.PNG", good, wxBITMAP_TYPE_PNG);
    }

    std::string FullPath(const std::string& name) const { return dir.Path() + "/" + name; }

    // Opens `name` through the open button; returns the seconds it took.
    double OpenTimed(const std::string& name, bool unprivileged = false)
    {
        const auto start = std::chrono::steady_clock::now();
        if (unprivileged) {
            WithoutRoot user;
            OpenThroughDialog(PathOf(wxString::FromUTF8(name)));
        } else {
            OpenThroughDialog(PathOf(wxString::FromUTF8(name)));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // True when the panel shows its background and the note written on it,
    // if any, and nothing else: drawn again from nothing it looks the same.
    bool PanelBlank() const
    {
        const wxImage shown = PanelShows();
        BlankPicturePanel();
        if (!PanelNoteText().empty())
            ShowPanelNote(PanelNoteText());
        const wxImage noteOnly = PanelShows();
        return shown.GetSize() == noteOnly.GetSize() &&
               std::memcmp(shown.GetData(), noteOnly.GetData(),
                           size_t(shown.GetWidth()) * size_t(shown.GetHeight()) * 3) == 0;
    }

    // The note and the transfer line say that the file at `path` was not
    // read (`opened` false) or not shown.
    static void ExpectToldWhy(bool opened)
    {
        const wxString line = mainWindow.transferProgressLabel->GetLabel();
        const wxString headline = wxString::FromUTF8(opened ? "Nie można pokazać pliku: " : "Nie można otworzyć pliku: ");
        EXPECT_TRUE(line.StartsWith(headline)) << line.utf8_string();
        EXPECT_GT(line.size(), headline.size() + 3) << "no reason: " << line.utf8_string();
        EXPECT_TRUE(PanelNoteText().StartsWith(line)) << PanelNoteText().utf8_string();
        if (opened) {
            EXPECT_EQ(shownPicture.notShownWhy, line.Mid(headline.size()));
        }
    }

    // The buffer holds exactly the file at `path` (its first and last bytes
    // and its size when it is large), named by its path.
    void ExpectBufferHolds(const std::string& path)
    {
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        const size_t size = static_cast<size_t>(info.st_size);
        ASSERT_EQ(pictureState.bufferSize, static_cast<int32_t>(size));
        EXPECT_EQ(pictureState.pictureCapacity, size + 1);
        ASSERT_TRUE(pictureState.pictureData);
        if (size < (1u << 20)) {
            const std::string bytes = ReadBytes(wxString::FromUTF8(path));
            EXPECT_EQ(std::memcmp(pictureState.pictureData.get(), bytes.data(), size), 0);
        } else {
            EXPECT_EQ(pictureState.pictureData[0], 0);
            EXPECT_EQ(pictureState.pictureData[size - 1], 0);
        }
        EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, wxString::FromUTF8(path));
        EXPECT_EQ(mainWindow.fileSourceLabel->GetLabelText(),
                  wxString::FromUTF8("źródło pliku: ") + wxString::FromUTF8(path));
        EXPECT_EQ(mainWindow.bufferedSizeCtrl->GetValue(),
                  wxString::Format("%d", pictureState.bufferSize));
    }

    void ExpectBufferEmpty()
    {
        EXPECT_EQ(pictureState.bufferSize, 0);
        EXPECT_FALSE(pictureState.pictureData);
        EXPECT_EQ(pictureState.pictureCapacity, 0u);
        EXPECT_TRUE(Z::bufferFolder.empty());
        EXPECT_TRUE(Z::bufferFileName.empty());
        EXPECT_EQ(mainWindow.fileSourceLabel->GetLabelText(), wxString::FromUTF8("źródło pliku: "));
        EXPECT_EQ(mainWindow.bufferedSizeCtrl->GetValue(), "0");
    }

    void ExpectOutcome(const BadFile& file)
    {
        switch (file.outcome) {
        case Outcome::REFUSED:
            ExpectBufferEmpty();
            EXPECT_TRUE(PanelBlank());
            ExpectToldWhy(false);
            break;
        case Outcome::BLANK:
            ExpectBufferHolds(FullPath(file.name));
            EXPECT_TRUE(PanelBlank());
            ExpectToldWhy(true);
            // Nothing of an earlier file may come back on a resize or a conversion.
            EXPECT_FALSE(shownPicture.currentPicture.IsOk());
            break;
        case Outcome::PICTURE:
            ExpectBufferHolds(FullPath(file.name));
            ASSERT_TRUE(shownPicture.currentPicture.IsOk());
            EXPECT_EQ(shownPicture.currentPicture.GetSize(), file.picture);
            EXPECT_TRUE(Near(PixelAt(PanelShows(), 4, 4), file.topLeft, 40))
                << PixelAt(PanelShows(), 4, 4).GetAsString().utf8_string();
            break;
        }
    }

    // The good picture opens and shows after whatever came before.
    void ExpectGoodFileShows()
    {
        OpenThroughDialog(goodPath, FORMAT_PNG);
        ExpectBufferHolds(goodPath.utf8_string());
        ASSERT_TRUE(shownPicture.currentPicture.IsOk());
        EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(GOOD_WIDTH, GOOD_HEIGHT));
        const wxImage shown = PanelShows();
        EXPECT_EQ(PixelAt(shown, 8, 6), *wxRED);
        EXPECT_EQ(PixelAt(shown, 56, 42), *wxWHITE);
        EXPECT_EQ(PixelAt(shown, GOOD_WIDTH + 4, 4), Background());
        // What was said of a file before is gone.
        EXPECT_EQ(mainWindow.transferProgressLabel->GetLabel().Strip(wxString::both), "");
        EXPECT_EQ(PanelNoteText(), "");
    }

    void Check(const std::vector<BadFile>& files)
    {
        for (const BadFile& file : files) {
            SCOPED_TRACE(file.name);
            file.make(FullPath(file.name));
            const double seconds = OpenTimed(file.name);
            EXPECT_LT(seconds, MAX_OPEN_SECONDS);
            ExpectOutcome(file);
            ExpectGoodFileShows();
        }
    }

    std::string jpg, png, bmp, raw;
    wxString goodPath;
};

const wxSize GOOD(GOOD_WIDTH, GOOD_HEIGHT);

TEST_F(BadFilesTest, TruncatedAndCorruptedJpg)
{
    const size_t scan = JpegMarker(jpg, 0xDA);
    const size_t frame = JpegMarker(jpg, 0xC0);
    Check({
        {"soi-only.jpg", Bytes(Cut(jpg, 2)), Outcome::BLANK, {}, {}},
        {"in-tables.jpg", Bytes(Cut(jpg, frame - 20)), Outcome::BLANK, {}, {}},
        {"in-frame-header.jpg", Bytes(Cut(jpg, frame + 6)), Outcome::BLANK, {}, {}},
        // Missing scan data is filled in by the decoder: the top is there.
        {"in-scan.jpg", Bytes(Cut(jpg, (scan + jpg.size()) / 2)), Outcome::PICTURE, GOOD, *wxRED},
        {"no-end-marker.jpg", Bytes(Cut(jpg, jpg.size() - 2)), Outcome::PICTURE, GOOD, *wxRED},
        {"flipped-scan.jpg", Bytes(Flip(jpg, (scan + jpg.size()) / 2, jpg.size() - 2)),
         Outcome::PICTURE, GOOD, *wxRED},
        {"zero-size.jpg", Bytes(JpegSized(jpg, 0, 0)), Outcome::BLANK, {}, {}},
        // A few hundred bytes announcing gigabytes of pixels are not decoded.
        {"huge-size.jpg", Bytes(JpegSized(jpg, 20000, 20000)), Outcome::BLANK, {}, {}},
        {"largest-size.jpg", Bytes(JpegSized(jpg, 65535, 65535)), Outcome::BLANK, {}, {}},
        {"no-jpeg.jpg", Bytes(png), Outcome::BLANK, {}, {}},
    });
}

TEST_F(BadFilesTest, TruncatedAndCorruptedPng)
{
    const size_t data = png.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    Check({
        {"signature-only.png", Bytes(Cut(png, 8)), Outcome::BLANK, {}, {}},
        {"in-header.png", Bytes(Cut(png, 20)), Outcome::BLANK, {}, {}},
        {"in-data.png", Bytes(Cut(png, (data + png.size()) / 2)), Outcome::BLANK, {}, {}},
        {"flipped-data.png", Bytes(Flip(png, data + 8, png.size() - 16)), Outcome::BLANK, {}, {}},
        {"bad-header-checksum.png", Bytes(Flip(png, 17, 18)), Outcome::BLANK, {}, {}},
        {"zero-size.png", Bytes(PngSized(png, 0, 0)), Outcome::BLANK, {}, {}},
        {"huge-size.png", Bytes(PngSized(png, 20000, 20000)), Outcome::BLANK, {}, {}},
        {"negative-size.png", Bytes(PngSized(png, 0x80000000u, 0xFFFFFFFFu)), Outcome::BLANK, {}, {}},
    });
}

TEST_F(BadFilesTest, TruncatedAndCorruptedBmp)
{
    const size_t pixels = 54;  // file and information headers
    Check({
        {"in-header.bmp", Bytes(Cut(bmp, 20)), Outcome::BLANK, {}, {}},
        {"in-pixels.bmp", Bytes(Cut(bmp, (pixels + bmp.size()) / 2)), Outcome::BLANK, {}, {}},
        // Rows are stored bottom up: the bytes flipped are in the top two rows.
        {"flipped-pixels.bmp", Bytes(Flip(bmp, bmp.size() - 200, bmp.size())), Outcome::PICTURE,
         GOOD, *wxRED},
        {"zero-size.bmp", Bytes(BmpSized(bmp, GOOD_WIDTH, 0)), Outcome::BLANK, {}, {}},
        {"negative-width.bmp", Bytes(BmpSized(bmp, -5, GOOD_HEIGHT)), Outcome::BLANK, {}, {}},
        {"huge-size.bmp", Bytes(BmpSized(bmp, 20000, 20000)), Outcome::BLANK, {}, {}},
        {"huge-top-down.bmp", Bytes(BmpSized(bmp, 20000, -20000)), Outcome::BLANK, {}, {}},
        {"lowest-height.bmp", Bytes(BmpSized(bmp, GOOD_WIDTH, INT32_MIN)), Outcome::BLANK, {}, {}},
    });
}

TEST_F(BadFilesTest, RawFilesWithBadHeaders)
{
    const std::string pixels = raw.substr(64);
    auto withHeader = [&](const std::string& header) {
        std::string file = header;
        file.resize(64, ' ');
        return file + pixels;
    };
    Check({
        // Pixels past the end of the file are black.
        {"half-the-pixels.raw", Bytes(Cut(raw, 64 + pixels.size() / 2)), Outcome::PICTURE, GOOD,
         *wxRED},
        {"header-only.raw", Bytes(Cut(raw, 64)), Outcome::PICTURE, GOOD, *wxBLACK},
        {"offset-past-end.raw", Bytes(withHeader("b=2 e=999999999 w=64 h=48")), Outcome::PICTURE,
         GOOD, *wxBLACK},
        {"cut-in-header.raw", Bytes(Cut(raw, 20)), Outcome::BLANK, {}, {}},
        {"no-header.raw", Bytes(pixels), Outcome::BLANK, {}, {}},
        {"huge-size.raw", Bytes(withHeader("b=2 e=64 w=999999 h=999999")), Outcome::BLANK, {}, {}},
        {"negative-size.raw", Bytes(withHeader("b=2 e=64 w=-64 h=-48")), Outcome::BLANK, {}, {}},
        {"zero-width.raw", Bytes(withHeader("b=2 e=64 w=0 h=48")), Outcome::BLANK, {}, {}},
        {"endless-digits.raw", Bytes(withHeader("b=2 e=64 w=64 h=" + std::string(40, '9'))),
         Outcome::BLANK, {}, {}},
        {"just-too-many-pixels.raw", Bytes(withHeader("b=2 e=64 w=16384 h=4097")), Outcome::BLANK,
         {}, {}},
    });
}

// Empty files of every type are read (a buffer of one byte, size 0) and not
// shown; files that cannot be opened or measured leave the buffer empty.
TEST_F(BadFilesTest, EmptyMissingAndUnreadableFiles)
{
    Check({
        {"empty.jpg", Bytes(""), Outcome::BLANK, {}, {}},
        {"empty.png", Bytes(""), Outcome::BLANK, {}, {}},
        {"empty.bmp", Bytes(""), Outcome::BLANK, {}, {}},
        {"empty.raw", Bytes(""), Outcome::BLANK, {}, {}},
        {"missing.jpg", [](const std::string&) {}, Outcome::REFUSED, {}, {}},
    });

    const std::string locked = FullPath("locked.jpg");
    WriteBytes(wxString::FromUTF8(locked), jpg);
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    EXPECT_LT(OpenTimed("locked.jpg", true), MAX_OPEN_SECONDS);
    ExpectBufferEmpty();
    ExpectGoodFileShows();

    // A named pipe has no size; opening it must not wait for a writer.
    const std::string pipe = FullPath("pipe.jpg");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    {
        PipeWatch watch(pipe);
        OpenTimed("pipe.jpg");
        EXPECT_FALSE(watch.HadToRelease());
    }
    ExpectBufferEmpty();
    ExpectGoodFileShows();
}

// A large file is read whole; one whose size does not fit the buffer's size
// counter is refused instead of being cut to its low 32 bits.
TEST_F(BadFilesTest, VeryLargeFiles)
{
    Check({
        {"zeros-300MB.jpg", Sparse(off_t{300} << 20), Outcome::BLANK, {}, {}},
        {"zeros-2GB.raw", Sparse(off_t{INT32_MAX}), Outcome::REFUSED, {}, {}},
        {"zeros-4GB.bmp", Sparse((off_t{1} << 32) + 300), Outcome::REFUSED, {}, {}},
    });
}

// A file that shows nothing leaves nothing of the file before it: a resize
// draws no picture, and a RAW file that did not decode is not converted from
// the picture shown before it.
TEST_F(BadFilesTest, NothingOfTheEarlierPictureComesBack)
{
    ExpectGoodFileShows();
    WriteBytes(PathOf("no-header.raw"), raw.substr(64));
    OpenThroughDialog(PathOf("no-header.raw"), FORMAT_RAW);
    ASSERT_TRUE(PanelBlank());

    const wxSize panel = PicturePanelImage().GetSize();
    frame->SetSize(wxSize(700, 500));
    ASSERT_TRUE(WaitFor([&] { return PicturePanelImage().GetSize() != panel; }, 3000));
    Pump(50);
    EXPECT_TRUE(PanelBlank());

    const wxString target = PathOf("converted.png");
    EXPECT_EQ(SaveThroughDialogs(target, true),
              wxString::FromUTF8("Nie można dokonać konwersji pliku na taki format"));
    EXPECT_FALSE(wxFileExists(target));
}

// The header sizes are read where the decoders read them, also from files
// laid out unlike the toolkit's own.
TEST(PictureSizeTest, HeadersOfEachType)
{
    const std::string jpg = Encode(Quadrants(40, 30), wxBITMAP_TYPE_JPEG);
    const size_t afterStart = 2;
    std::string padded = jpg;  // a comment segment, fill bytes and stray bytes before the frame
    padded.insert(afterStart, std::string("\xFF\xFE\x00\x05\xFF\xC0\x01" "ab\xFF\xFF", 11));
    const std::string os2Bmp = std::string("BM", 2) + std::string(12, '\0') +
                               std::string("\x0C\0\0\0\x20\x03\x58\x02\x01\0\x18\0", 12);
    const struct {
        const char* what;
        std::string bytes;
        int type;
        bool read;
        int64_t width, height;
    } cases[] = {
        {"jpeg", jpg, FORMAT_JPG, true, 40, 30},
        {"jpeg with padding", padded, FORMAT_JPG, true, 40, 30},
        {"jpeg cut in the frame header", Cut(jpg, JpegMarker(jpg, 0xC0) + 8), FORMAT_JPG, false, 0, 0},
        {"jpeg scan before the frame", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6) + jpg.substr(2),
         FORMAT_JPG, false, 0, 0},
        {"jpeg segment running past the end", std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6),
         FORMAT_JPG, false, 0, 0},
        {"png", Encode(Quadrants(40, 30), wxBITMAP_TYPE_PNG), FORMAT_PNG, true, 40, 30},
        {"png cut in its header", Cut(Encode(Quadrants(40, 30), wxBITMAP_TYPE_PNG), 23), FORMAT_PNG,
         false, 0, 0},
        {"bmp top down", BmpSized(Encode(Quadrants(40, 30), wxBITMAP_TYPE_BMP), 40, -30), FORMAT_BMP,
         true, 40, 30},
        {"bmp old 12-byte header", os2Bmp, FORMAT_BMP, true, 800, 600},
        {"bmp read as png", Encode(Quadrants(40, 30), wxBITMAP_TYPE_BMP), FORMAT_PNG, false, 0, 0},
        {"raw", RawOf(Quadrants(4, 4)), FORMAT_RAW, false, 0, 0},
    };
    for (const auto& c : cases) {
        int64_t width = 0;
        int64_t height = 0;
        const bool read = ReadPictureSize(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                          c.bytes.size(), c.type, width, height);
        EXPECT_EQ(read, c.read) << c.what;
        if (read && c.read) {
            EXPECT_EQ(width, c.width) << c.what;
            EXPECT_EQ(height, c.height) << c.what;
        }
        // Where the toolkit decodes the file, it finds the same size.
        wxImage decoded;
        wxMemoryInputStream in(c.bytes.data(), c.bytes.size());
        const wxBitmapType types[] = {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG};
        wxLogNull quiet;
        if (c.type <= FORMAT_JPG && decoded.LoadFile(in, types[c.type])) {
            EXPECT_TRUE(read) << c.what;
            EXPECT_EQ(decoded.GetSize(), wxSize(static_cast<int>(width), static_cast<int>(height)))
                << c.what;
        }
    }
    EXPECT_TRUE(PictureSizeDecodable(32767, 2048));
    EXPECT_TRUE(PictureSizeDecodable(8192, 8192));
    EXPECT_FALSE(PictureSizeDecodable(32768, 1));
    EXPECT_FALSE(PictureSizeDecodable(8192, 8193));
    EXPECT_FALSE(PictureSizeDecodable(0, 30));
    EXPECT_FALSE(PictureSizeDecodable(40, -30));
}

}  // namespace
