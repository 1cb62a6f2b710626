/*
 * Works out transparency for pictures with a plain backdrop and legible shades for text.
 * WithTransparentBackground takes the corner colour as background, floods inward from the border
 * to mark what is outside, clears those pixels and has Unblend split the pixels touching them into
 * colour and opacity. ReadableOn searches for the smallest shift towards black or white whose
 * ContrastRatio is high enough, with Mixed making each candidate. Nothing is kept between calls,
 * and the inputs are not modified.
 */
#include "app/ThemeColours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// How far a channel may stray from the background and still be background
// (the pictures are written losslessly; this only forgives rounding).
constexpr int SAME_COLOUR = 2;

struct Rgb {
    int r, g, b;
};

Rgb PixelOf(const unsigned char* data, int width, int x, int y)
{
    // Three bytes per pixel, rows from the top without padding; size_t keeps the product from
    // overflowing int.
    const unsigned char* p = data + 3 * (size_t(y) * size_t(width) + size_t(x));
    return {p[0], p[1], p[2]};
}

bool SameColour(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) <= SAME_COLOUR && std::abs(a.g - b.g) <= SAME_COLOUR &&
           std::abs(a.b - b.b) <= SAME_COLOUR;
}

// The least opacity with which some colour over `background` gives `value`
// in one channel.
double ChannelOpacity(int value, int background)
{
    // Also keeps a background of 0 from reaching 0/0 below. In the other branches the divisor is
    // at least 1.
    if (value == background)
        return 0.0;
    return value > background ? double(value - background) / double(255 - background)
                              : double(background - value) / double(background);
}

// Unblends an edge pixel from the background: its opacity and the colour
// that, laid over the background with it, gives the pixel.
void Unblend(unsigned char* rgb, unsigned char* alpha, const Rgb& background)
{
    const Rgb p{rgb[0], rgb[1], rgb[2]};
    // The channel needing the most opacity decides, as any less would need a colour outside 0 to
    // 255 there. Background 240 and pixel 60 give 180/240 = 0.75.
    const double a = std::min(1.0, std::max({ChannelOpacity(p.r, background.r), ChannelOpacity(p.g, background.g),
                                             ChannelOpacity(p.b, background.b)}));
    // The pixel equals the background in all channels; returning here avoids dividing by zero
    // below.
    if (a <= 0.0) {
        *alpha = 0;
        return;
    }
    // Solves pixel = a * colour + (1 - a) * background for the colour: (60 - 240) / 0.75 + 240 =
    // 0. The clamp catches rounding just past either end.
    const auto colour = [&](int value, int back) {
        const double c = (value - back) / a + back;
        return static_cast<unsigned char>(std::lround(std::min(255.0, std::max(0.0, c))));
    };
    rgb[0] = colour(p.r, background.r);
    rgb[1] = colour(p.g, background.g);
    rgb[2] = colour(p.b, background.b);
    *alpha = static_cast<unsigned char>(std::lround(a * 255.0));
}

double Linear(unsigned char channel)
{
    const double c = channel / 255.0;
    // Undoes the sRGB gamma, since luminance weights apply to linear light: channel 128 becomes
    // about 0.22, not 0.5.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const wxColour& c)
{
    return 0.2126 * Linear(c.Red()) + 0.7152 * Linear(c.Green()) + 0.0722 * Linear(c.Blue());
}

// `c` mixed with black (t < 0) or white (t > 0) by |t|.
wxColour Mixed(const wxColour& c, double t)
{
    const double target = t < 0 ? 0.0 : 255.0;
    const double share = std::fabs(t);
    const auto mix = [&](unsigned char v) {
        // With t = -0.25 a channel of 200 becomes 150. |t| must not exceed 1, or the result could
        // leave the byte's range.
        return static_cast<unsigned char>(std::lround(v + (target - v) * share));
    };
    return wxColour(mix(c.Red()), mix(c.Green()), mix(c.Blue()));
}

}  // namespace

wxImage WithTransparentBackground(const wxImage& picture)
{
    if (!picture.IsOk() || picture.HasAlpha() || picture.HasMask())
        return picture;
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    const unsigned char* data = picture.GetData();
    const Rgb background = PixelOf(data, w, 0, 0);
    for (const auto& corner : {PixelOf(data, w, w - 1, 0), PixelOf(data, w, 0, h - 1), PixelOf(data, w, w - 1, h - 1)})
        if (!SameColour(corner, background))
            return picture;

    // The background reached from the border, four ways.
    std::vector<char> outside(size_t(w) * size_t(h), 0);
    std::vector<int> todo;
    const auto visit = [&](int x, int y) {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        // Marking before pushing puts a pixel on the stack at most once. Comparing with the corner
        // colour, not the neighbour's, stops the fill from creeping along a gradient.
        if (!outside[i] && SameColour(PixelOf(data, w, x, y), background)) {
            outside[i] = 1;
            todo.push_back(int(i));
        }
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        // Undoes the index made in visit: with w = 10, i = 23 is x = 3, y = 2.
        const int x = i % w, y = i / w;
        if (x > 0) visit(x - 1, y);
        if (x + 1 < w) visit(x + 1, y);
        if (y > 0) visit(x, y - 1);
        if (y + 1 < h) visit(x, y + 1);
    }

    // Copies of a wxImage share their pixels, so a real copy is needed before writing, or the
    // caller's picture would change too.
    wxImage out = picture.Copy();
    // Starts every pixel opaque, so the loop below need only touch the outside and its edge.
    out.InitAlpha();
    unsigned char* rgb = out.GetData();
    unsigned char* alpha = out.GetAlpha();
    // Looks at all eight neighbours, and at the finished `outside` map rather than at alpha, so
    // only a ring one pixel wide is unblended whatever the scan order.
    const auto besideOutside = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && outside[size_t(ny) * size_t(w) + size_t(nx)])
                    return true;
            }
        return false;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (outside[i])
                alpha[i] = 0;
            else if (besideOutside(x, y))
                Unblend(rgb + 3 * i, alpha + i, background);
        }
    return out;
}

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // Lighter over darker, so the argument order does not matter; 0.05 keeps black from dividing
    // by zero and makes white on black 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour ReadableOn(const wxColour& wanted, const wxColour& background, double ratio)
{
    if (ContrastRatio(wanted, background) >= ratio)
        return wanted;
    // Away from the background's brightness: towards black on light, white on dark.
    const double direction = Luminance(background) > 0.18 ? -1.0 : 1.0;
    // `low` is a share that falls short, `high` one that suffices, or 1 while none has been found.
    // If even plain black or white misses the ratio, that is the result.
    double low = 0.0, high = 1.0;
    // Twenty halvings narrow the share to about a millionth, far finer than one step of a channel.
    for (int step = 0; step < 20; ++step) {
        const double mid = (low + high) / 2;
        if (ContrastRatio(Mixed(wanted, direction * mid), background) >= ratio)
            high = mid;
        else
            low = mid;
    }
    return Mixed(wanted, direction * high);
}
