/*
 * Turns the floating-point pixels of appicon::Paint into a wxIcon, by way of a wxImage that takes
 * colour and alpha pixel by pixel.
 */
#include "app/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <wx/bitmap.h>
#include <wx/image.h>

#include "app/AppIconPicture.h"

wxIcon MakeAppIcon()
{
    constexpr int SIZE = 32;
    const std::vector<appicon::Rgba> pixels = appicon::Paint(SIZE);
    wxImage image(SIZE, SIZE);
    image.SetAlpha();
    // Clamping before scaling keeps the cast within a byte: 0.85 gives 216.75, rounded to 217.
    auto byte = [](double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const appicon::Rgba& p = pixels[y * SIZE + x];
            image.SetRGB(x, y, byte(p.r), byte(p.g), byte(p.b));
            image.SetAlpha(x, y, byte(p.a));
        }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image, 32));
    return icon;
}
