/*
 * Draws one table of shapes in two ways: Paint counts the sub-samples that fall inside each shape
 * and blends its colour over the pixels, while Svg writes each shape as a circle or rect element.
 * Both walk the table in order, so later shapes cover earlier ones in either form. Shapes are
 * given in grid units; Paint scales them to the size asked for, and Svg leaves the scaling to its
 * viewBox.
 */
#include "app/AppIconPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace appicon {

namespace {

constexpr double GRID = 32;  // design units of the shapes
constexpr int SUB = 4;       // sub-samples per pixel side

struct Shape {
    bool disc;               // a disc (x0, y0 = centre, r = radius) or a rounded rectangle
    // A rounded rectangle uses two opposite corners and r as its corner radius; a disc leaves x1
    // and y1 unused.
    double x0, y0, x1, y1, r;
    Rgba colour;
};

const Rgba BODY{0.22, 0.24, 0.28, 1};
const Rgba TRIM{0.55, 0.58, 0.62, 1};

// Painted in this order, each over the ones before.
const Shape SHAPES[] = {
    {false, 9, 5, 19, 11, 1.5, BODY},                    // prism housing on top
    {false, 2, 9, 30, 28, 3.5, BODY},                    // camera body
    {false, 4, 11, 28, 13, 1, TRIM},                     // grip line
    {false, 23, 6, 28, 9, 1, {0.85, 0.15, 0.15, 1}},     // shutter button
    {true, 16, 19, 0, 0, 8, TRIM},                       // lens ring
    {true, 16, 19, 0, 0, 6.2, {0.08, 0.10, 0.16, 1}},
    {true, 16, 19, 0, 0, 4.2, {0.20, 0.42, 0.78, 1}},    // glass
    {true, 14.3, 17.3, 0, 0, 1.4, {1, 1, 1, 0.85}},      // glint
    {false, 4.5, 14.5, 7.5, 16.5, 0.8, {1.0, 0.85, 0.3, 1}},  // flash window
};

bool Inside(const Shape& s, double x, double y)
{
    if (s.disc)
        return (x - s.x0) * (x - s.x0) + (y - s.y0) * (y - s.y0) <= s.r * s.r;
    // dx and dy tell how far the point lies outside the rectangle shrunk by r, and are 0 within
    // it, so the limit on their length rounds the corners. The camera body's corner (2, 9) with r
    // = 3.5 gives 12.25 + 12.25 = 24.5, more than 12.25, and is left out.
    const double dx = std::max({s.x0 + s.r - x, 0.0, x - (s.x1 - s.r)});
    const double dy = std::max({s.y0 + s.r - y, 0.0, y - (s.y1 - s.r)});
    return x >= s.x0 && x <= s.x1 && y >= s.y0 && y <= s.y1 && dx * dx + dy * dy <= s.r * s.r;
}

// `colour` over `p`, weighted by the share `cover` of the pixel it covers.
void Blend(Rgba& p, const Rgba& colour, double cover)
{
    const double a = colour.a * cover;
    const double outA = a + p.a * (1 - a);
    // Colours are weighted by their alpha and divided by the resulting one, so an opaque shape
    // covering half of a transparent pixel keeps its full colour at alpha 0.5. outA must not be 0.
    auto mix = [&](double src, double dst) { return (src * a + dst * p.a * (1 - a)) / outA; };
    p = {mix(colour.r, p.r), mix(colour.g, p.g), mix(colour.b, p.b), outA};
}

std::string Hex(const Rgba& c)
{
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    // Holds exactly "#rrggbb" and the terminator; the clamp in byte keeps each part to two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

std::vector<Rgba> Paint(int size)
{
    std::vector<Rgba> pixels(static_cast<size_t>(size) * size, Rgba{0, 0, 0, 0});
    const double unit = GRID / size;  // design units per pixel
    for (const Shape& shape : SHAPES)
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px) {
                // Samples lie at the centres of a 4x4 grid: at size 32 pixel 0 is tested at 0.125,
                // 0.375, 0.625 and 0.875 along each axis. Eight hits of 16 give a cover of 0.5.
                int hits = 0;
                for (int sy = 0; sy < SUB; ++sy)
                    for (int sx = 0; sx < SUB; ++sx)
                        hits += Inside(shape, (px + (sx + 0.5) / SUB) * unit,
                                       (py + (sy + 0.5) / SUB) * unit);
                // Without a hit the cover would be 0, and Blend would divide by 0 on a pixel still
                // transparent.
                if (hits > 0)
                    Blend(pixels[static_cast<size_t>(py) * size + px], shape.colour,
                          double(hits) / (SUB * SUB));
            }
    return pixels;
}

std::string Svg()
{
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n";
    for (const Shape& s : SHAPES) {
        // Hex carries no alpha, so a translucent shape such as the glint needs its own opacity
        // attribute.
        const std::string fill = " fill=\"" + Hex(s.colour) + "\" stroke=\"none\"" +
                                 (s.colour.a < 1 ? " fill-opacity=\"" + Number(s.colour.a) + "\"" : "");
        if (s.disc)
            svg += "  <circle cx=\"" + Number(s.x0) + "\" cy=\"" + Number(s.y0) + "\" r=\"" +
                   Number(s.r) + "\"" + fill + "/>\n";
        else
            svg += "  <rect x=\"" + Number(s.x0) + "\" y=\"" + Number(s.y0) + "\" width=\"" +
                   Number(s.x1 - s.x0) + "\" height=\"" + Number(s.y1 - s.y0) + "\" rx=\"" +
                   Number(s.r) + "\"" + fill + "/>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace appicon
