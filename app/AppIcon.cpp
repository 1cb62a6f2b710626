#include "app/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <wx/bitmap.h>
#include <wx/image.h>

namespace {

constexpr int SIZE = 32;
constexpr int SUB = 4;  // sub-samples per pixel side, for smooth edges

struct Rgba {
    double r, g, b, a;
};

using Inside = std::function<bool(double x, double y)>;

// Paints `colour` over the picture where `inside` holds, weighted by the
// share of each pixel's sub-samples that fall inside.
void Paint(Rgba* pixels, const Inside& inside, const Rgba& colour)
{
    for (int py = 0; py < SIZE; ++py)
        for (int px = 0; px < SIZE; ++px) {
            int hits = 0;
            for (int sy = 0; sy < SUB; ++sy)
                for (int sx = 0; sx < SUB; ++sx)
                    hits += inside(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB);
            if (hits == 0)
                continue;
            const double a = colour.a * hits / (SUB * SUB);
            Rgba& p = pixels[py * SIZE + px];
            const double outA = a + p.a * (1 - a);
            auto mix = [&](double src, double dst) { return (src * a + dst * p.a * (1 - a)) / outA; };
            p = {mix(colour.r, p.r), mix(colour.g, p.g), mix(colour.b, p.b), outA};
        }
}

Inside RoundRect(double x0, double y0, double x1, double y1, double r)
{
    return [=](double x, double y) {
        const double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
        const double dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
    };
}

Inside Disc(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

}  // namespace

wxIcon MakeAppIcon()
{
    Rgba pixels[SIZE * SIZE] = {};
    const Rgba body{0.22, 0.24, 0.28, 1}, trim{0.55, 0.58, 0.62, 1};
    Paint(pixels, RoundRect(9, 5, 19, 11, 1.5), body);     // prism housing on top
    Paint(pixels, RoundRect(2, 9, 30, 28, 3.5), body);     // camera body
    Paint(pixels, RoundRect(4, 11, 28, 13, 1), trim);      // grip line
    Paint(pixels, RoundRect(23, 6, 28, 9, 1), {0.85, 0.15, 0.15, 1});  // shutter button
    Paint(pixels, Disc(16, 19, 8), trim);                  // lens ring
    Paint(pixels, Disc(16, 19, 6.2), {0.08, 0.10, 0.16, 1});
    Paint(pixels, Disc(16, 19, 4.2), {0.20, 0.42, 0.78, 1});  // glass
    Paint(pixels, Disc(14.3, 17.3, 1.4), {1, 1, 1, 0.85});   // glint
    Paint(pixels, RoundRect(4.5, 14.5, 7.5, 16.5, 0.8), {1.0, 0.85, 0.3, 1});  // flash window

    wxImage image(SIZE, SIZE);
    image.SetAlpha();
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const Rgba& p = pixels[y * SIZE + x];
            auto byte = [](double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            image.SetRGB(x, y, byte(p.r), byte(p.g), byte(p.b));
            image.SetAlpha(x, y, byte(p.a));
        }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image, 32));
    return icon;
}
