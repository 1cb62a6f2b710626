/*
 * Draws test scenes pixel by pixel and turns images into JPEG, BMP or the camera's RAW bytes, and
 * RAW back into an image. JpegOfSize builds on EncodeImage, which relies on the wxWidgets
 * handlers, so EnsureImageHandlers has to run before either of them. The RAW pair needs no
 * handler; it shares a text header that names the data offset and the size, followed by two bytes
 * per pixel. The functions keep no state apart from the handler registration.
 */
#include "sim/SimPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <wx/mstream.h>

namespace tevo3sim {

namespace {

struct Rgb {
    int r, g, b;
};

const Rgb kTop[4] = {{40, 90, 200}, {230, 120, 40}, {30, 150, 90}, {150, 60, 170}};
const Rgb kBottom[4] = {{200, 230, 255}, {250, 230, 120}, {210, 250, 160}, {250, 190, 220}};

// Rows follow each other without padding, three bytes per pixel. Nothing is checked here: the
// caller keeps x and y inside the image and the colour parts within 0..255.
void Put(unsigned char* data, int width, int x, int y, Rgb c)
{
    unsigned char* p = data + 3 * (static_cast<size_t>(y) * width + x);
    p[0] = static_cast<unsigned char>(c.r);
    p[1] = static_cast<unsigned char>(c.g);
    p[2] = static_cast<unsigned char>(c.b);
}

// The decimal number after the first occurrence of `key`; -1 when missing.
long RawKey(const std::string& bytes, const char* key)
{
    const size_t at = bytes.find(key);
    if (at == std::string::npos)
        return -1;
    long v = 0;
    size_t i = at + std::strlen(key);
    int digits = 0;
    // Stops after nine digits so that v cannot overflow. A key with no digit after it gives 0, not
    // -1.
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && digits < 9) {
        v = v * 10 + (bytes[i++] - '0');
        ++digits;
    }
    return v;
}

}  // namespace

void EnsureImageHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A handler that the program has already added is kept rather than doubled. wxWidgets owns
        // the new ones and deletes them itself.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxImage::AddHandler(new wxBMPHandler);
    });
}

wxImage DrawScene(int width, int height, int variant, bool dark)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Maps any variant to 0..3, negative ones included: -1 % 4 is -1, and adding 4 gives 3.
    const int v = ((variant % 4) + 4) % 4;
    wxImage image(width, height, false);
    unsigned char* data = image.GetData();
    const int sunX = width * (2 + v) / 8, sunY = height / 4, sunR = std::max(2, height / 7);
    const int houseL = width / 2, houseR = width * 4 / 5, houseT = height / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Runs from 0 in the top row to 1 in the bottom row; a picture one pixel high would
            // otherwise divide by zero.
            const double t = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
            Rgb c{static_cast<int>(kTop[v].r + (kBottom[v].r - kTop[v].r) * t),
                  static_cast<int>(kTop[v].g + (kBottom[v].g - kTop[v].g) * t),
                  static_cast<int>(kTop[v].b + (kBottom[v].b - kTop[v].b) * t)};
            const int dx = x - sunX, dy = y - sunY;
            // From here on later shapes paint over earlier ones: sun, house, stripe, ground.
            // Changing the order changes what hides what.
            if (dx * dx + dy * dy <= sunR * sunR)
                c = Rgb{255, 220, 0};
            if (x >= houseL && x < houseR && y >= houseT && y < height * 9 / 10)
                c = ((x / 4 + y / 4) % 2) ? Rgb{160, 40, 30} : Rgb{190, 70, 50};
            // A slanted stripe that moves right as y grows. At 640x480 and y = 240 its centre is
            // 320 + 80 = 400, and it covers x from 393 to 407.
            if (std::abs((x - y * width / height) - width / 8) < std::max(1, width / 80))
                c = Rgb{255, 255, 255};
            if (y >= height * 9 / 10)
                c = Rgb{60, 120 + 10 * v, 40};
            // Comes last so that it darkens every shape. Blue loses less than red and green, which
            // gives the night picture a bluish tone.
            if (dark)
                c = Rgb{c.r / 4, c.g / 4, c.b / 3};
            Put(data, width, x, y, c);
        }
    }
    return image;
}

std::string EncodeImage(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    if (!image.IsOk() || !image.SaveFile(out, type))
        return std::string();
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

std::string JpegOfSize(const wxImage& image, size_t bytes)
{
    wxImage picture = image;
    std::string jpeg = EncodeImage(picture, wxBITMAP_TYPE_JPEG);
    // Halves each side but not below 8, so 640x480 goes through 320x240 and so on down to 8x8,
    // where the loop must end even if the file is still too big.
    while (jpeg.size() > bytes && (picture.GetWidth() > 8 || picture.GetHeight() > 8)) {
        picture = picture.Scale(std::max(8, picture.GetWidth() / 2),
                                std::max(8, picture.GetHeight() / 2));
        jpeg = EncodeImage(picture, wxBITMAP_TYPE_JPEG);
    }
    // One call does both jobs: it pads a shorter file with zeros and cuts a longer one.
    jpeg.resize(bytes, '\0');
    return jpeg;
}

std::string EncodeRaw(const wxImage& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    const int offset = 64;
    char header[offset];
    std::memset(header, ' ', sizeof header);
    const int n = std::snprintf(header, sizeof header, "TEVO3 RAW\r\ne=%d b=2 w=%d h=%d\r\n",
                                offset, w, h);
    // Replaces the NUL that snprintf wrote, so the header is text and blanks up to its closing CR
    // LF.
    if (n > 0 && n < offset)
        header[n] = ' ';
    header[offset - 2] = '\r';
    header[offset - 1] = '\n';
    std::string bytes(header, sizeof header);
    bytes.reserve(offset + static_cast<size_t>(w) * h * 2);
    const unsigned char* data = image.GetData();
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        // Keeps the top 5, 6 and 5 bits of red, green and blue. The sun's (255, 220, 0) becomes
        // 0xFEE0, stored as FE E0.
        const unsigned v = ((data[3 * i] & 0xF8u) << 8) | ((data[3 * i + 1] & 0xFCu) << 3) |
                           (data[3 * i + 2] >> 3);
        bytes += static_cast<char>(v >> 8);
        bytes += static_cast<char>(v & 0xFF);
    }
    return bytes;
}

bool DecodeRaw(const std::string& bytes, wxImage& image)
{
    const long e = RawKey(bytes, "e="), b = RawKey(bytes, "b="), w = RawKey(bytes, "w="),
               h = RawKey(bytes, "h=");
    // The limits on w and h also keep the size sum below from overflowing.
    if (e < 0 || b != 2 || w <= 0 || h <= 0 || w > 8192 || h > 8192)
        return false;
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Extra bytes after the pixels are accepted; only missing ones are an error.
    if (static_cast<size_t>(e) + 2 * pixels > bytes.size())
        return false;
    image.Create(static_cast<int>(w), static_cast<int>(h), false);
    unsigned char* data = image.GetData();
    const unsigned char* src = reinterpret_cast<const unsigned char*>(bytes.data()) + e;
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned v = (static_cast<unsigned>(src[2 * i]) << 8) | src[2 * i + 1];
        // The bits lost in packing come back as zeros: 0xFEE0 decodes to (248, 220, 0), not to the
        // original 255.
        data[3 * i] = static_cast<unsigned char>((v >> 8) & 0xF8);
        data[3 * i + 1] = static_cast<unsigned char>((v >> 3) & 0xFC);
        data[3 * i + 2] = static_cast<unsigned char>((v << 3) & 0xF8);
    }
    return true;
}

}  // namespace tevo3sim
