// Draws the button and label pictures of the window and writes them as 24-bit
// BMP files into the folder given as the first argument (created if needed).
// With a second argument it also writes the program's icon there as an icon
// theme tree: <size>x<size>/apps/fototevo3.png and scalable/apps/fototevo3.svg.
// Each picture is a handful of filled shapes painted with 4x4 sub-samples per
// pixel, so edges come out smooth even at 16x16. Shapes are given on a design
// grid (48 or 16 units) and scaled to the picture's size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppIconPicture.h"
#include "tools/PngFile.h"

namespace {

// Paints small pictures from shape predicates, which are functions that answer whether a point
// lies inside. Each drawing function stacks such shapes on a Canvas, whose Fill samples them and
// blends a colour over what is already there, so later calls cover earlier ones. main walks a
// table of pictures, gives each a fresh Canvas, runs its drawing function and saves the result.
// The icon theme tree takes another path: its pixels and SVG text come from appicon, and the PNG
// files go out through WritePng. A failed write does not stop the run; it shows up in the exit
// code.
constexpr double PI = 3.14159265358979323846;
// Sub-samples along each axis, so a pixel has 16 and its coverage moves in steps of 1/16. Painting
// time grows with the square of this number.
constexpr int SUB = 4;

// Channels run from 0 to 1 and stay in floating point while shapes are blended; Save rounds them
// to bytes once at the end, so rounding errors do not add up.
struct Colour {
    double r, g, b;
};
Colour Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// The page background the pictures sit on (the GTK default theme's button face).
const Colour FACE = Rgb(241, 240, 238);
const Colour WHITE = Rgb(255, 255, 255);
const Colour INK = Rgb(40, 44, 52);

using Shape = std::function<bool(double x, double y)>;
using Points = std::vector<std::pair<double, double>>;

// ---- Shapes: predicates over picture coordinates (pixel units) ----

Shape Rect(double x0, double y0, double x1, double y1)
{
    return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

// The radius should not exceed half the shorter side, or the corner circles overlap and the
// outline is no longer a rounded rectangle.
Shape RoundRect(double x0, double y0, double x1, double y1, double r)
{
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        // dx and dy tell how far the point lies beyond the nearest corner's centre, and are 0
        // along the straight parts. For RoundRect(3, 9, 45, 39, 4) the point (4, 10) gives dx = 3
        // and dy = 3; 18 is more than 16, so it is cut off.
        const double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
        const double dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
        return dx * dx + dy * dy <= r * r;
    };
}

Shape Ellipse(double cx, double cy, double rx, double ry)
{
    // Both radii must be non-zero because they are divided by.
    return [=](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    };
}

Shape Disc(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }

// Band of width w around the circle of radius r, from angle a0 clockwise to
// a1 (degrees, 0 = right, 90 = down since y grows downwards).
Shape Arc(double cx, double cy, double r, double w, double a0, double a1)
{
    return [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        if (std::fabs(d - r) > w / 2)
            return false;
        // Measuring from a0 makes the band start at 0, so one comparison with the sweep is enough
        // even when a1 is beyond 360.
        double a = std::atan2(y - cy, x - cx) * 180 / PI - a0;
        // fmod keeps the sign of its argument, so 720 is added first to make it positive. For the
        // arc from 250 to 560, a point at 180 degrees gives -70, then 650, then 290, which is
        // within the sweep of 310; a point at 225 degrees gives 335 and stays out.
        a = std::fmod(a + 720, 360);
        return a <= a1 - a0;
    };
}

// Segment with round ends.
Shape Line(double x0, double y0, double x1, double y1, double w)
{
    return [=](double x, double y) {
        const double vx = x1 - x0, vy = y1 - y0;
        const double len2 = vx * vx + vy * vy;
        // t is the place on the segment closest to the point, 0 at the start and 1 at the end.
        // Clamping it measures points beyond an end from that end, which makes the round caps. A
        // segment of zero length skips the division and becomes a disc.
        const double t = len2 > 0 ? std::clamp(((x - x0) * vx + (y - y0) * vy) / len2, 0.0, 1.0) : 0;
        return std::hypot(x - x0 - t * vx, y - y0 - t * vy) <= w / 2;
    };
}

// Even-odd test: a ray from the point to the right flips the answer at each edge it crosses. The
// points may run in either direction, and the outline closes itself.
Shape Polygon(Points pts)
{
    return [pts = std::move(pts)](double x, double y) {
        bool in = false;
        // j starts at the last point, so the first edge is the closing one. With no points the
        // index wraps, but the loop body never runs and the answer is false.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto [xi, yi] = pts[i];
            const auto [xj, yj] = pts[j];
            // Comparing with > on both ends counts a vertex shared by two edges consistently and
            // skips horizontal edges, so yj - yi is never 0 in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                in = !in;
        }
        return in;
    };
}

// The operands are captured by value, so temporaries can be passed in and combinations nested
// freely.
Shape And(Shape a, Shape b) { return [=](double x, double y) { return a(x, y) && b(x, y); }; }
Shape Minus(Shape a, Shape b) { return [=](double x, double y) { return a(x, y) && !b(x, y); }; }

// The shape turned by `deg` degrees clockwise about (cx, cy).
Shape Rotate(Shape s, double cx, double cy, double deg)
{
    // The shape itself is not moved; each sample is turned back by the opposite angle and then
    // tested. With deg = 90 a sample one unit below the centre is looked up one unit to its right,
    // so the right side of the shape appears at the bottom.
    const double c = std::cos(-deg * PI / 180), sn = std::sin(-deg * PI / 180);
    return [=](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        return s(cx + dx * c - dy * sn, cy + dx * sn + dy * c);
    };
}

// Block arrow centred on (cx, cy), pointing right (dir 1) or left (dir -1).
Shape Arrow(double cx, double cy, double len, double h, int dir)
{
    // shaft is half the shaft's thickness, so the shaft is half as high as the head. For len 30
    // and h 19 the head begins 1.5 units right of the centre and the shaft reaches 4.75 up and
    // down.
    const double half = len / 2, head = len * 0.45, shaft = h / 4;
    Points p = {{-half, -shaft}, {half - head, -shaft}, {half - head, -h / 2}, {half, 0},
                {half - head, h / 2}, {half - head, shaft}, {-half, shaft}};
    for (auto& [x, y] : p) {
        // dir -1 mirrors the points, which also reverses their order; Polygon does not depend on
        // that.
        x = cx + dir * x;
        y = cy + y;
    }
    return Polygon(p);
}

// ---- Canvas ----

class Canvas {
public:
    // Pictures are square and start filled with FACE, because the BMP has no transparency and
    // smooth edges must blend into the background they will be seen on. A 32-pixel picture on the
    // 48 grid gets a scale of 1.5 units per pixel.
    Canvas(int size, int design) : w_(size), h_(size), scale_(double(design) / size), px_(size * size, FACE) {}

    // Paints `c` where `s` holds, blended by the share of covered sub-samples.
    void Fill(const Shape& s, Colour c, double alpha = 1)
    {
        // The shape is asked 16 times for every pixel of the canvas, however small the shape is.
        for (int py = 0; py < h_; ++py)
            for (int px = 0; px < w_; ++px) {
                int hits = 0;
                for (int sy = 0; sy < SUB; ++sy)
                    for (int sx = 0; sx < SUB; ++sx)
                        hits += s((px + (sx + 0.5) / SUB) * scale_, (py + (sy + 0.5) / SUB) * scale_);
                // Half coverage (8 hits of 16) with alpha 0.85 gives a weight of 0.425.
                const double a = alpha * hits / (SUB * SUB);
                Colour& d = px_[py * w_ + px];
                d = {d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a};
            }
    }

    // Writes an uncompressed bottom-up 24-bit BMP.
    bool Save(const std::filesystem::path& file) const
    {
        // BMP rows are padded to a multiple of 4 bytes: 17 pixels take 51 bytes and are stored in
        // 52. Widths of 16, 32 and 48 need no padding.
        const int rowBytes = (w_ * 3 + 3) & ~3;
        const uint32_t dataSize = rowBytes * h_, fileSize = 54 + dataSize;
        // The zero fill also supplies the header fields not set below, such as the reserved ones
        // and "no compression", as well as any row padding.
        std::vector<uint8_t> out(fileSize, 0);
        // Writes the low byte first, as BMP requires, whatever the byte order of the machine.
        auto put = [&](size_t at, uint32_t v, int n) {
            for (int i = 0; i < n; ++i)
                out[at + i] = static_cast<uint8_t>(v >> (8 * i));
        };
        out[0] = 'B';
        out[1] = 'M';
        put(2, fileSize, 4);
        // Pixels start after the 14-byte file header and the 40-byte info header.
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, w_, 4);
        // A positive height marks the rows as bottom-up, which must agree with the row flip below.
        put(22, h_, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        put(34, dataSize, 4);
        put(38, 2835, 4);  // 72 dpi
        put(42, 2835, 4);
        // Clamping comes before rounding so that no value can wrap around in the byte.
        auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Colour& c = px_[y * w_ + x];
                // Canvas row 0 is the top one and goes to the last row of the file.
                const size_t at = 54 + static_cast<size_t>(h_ - 1 - y) * rowBytes + x * 3;
                // BMP stores blue first, then green and red.
                out[at] = byte(c.b);
                out[at + 1] = byte(c.g);
                out[at + 2] = byte(c.r);
            }
        std::ofstream f(file, std::ios::binary);
        f.write(reinterpret_cast<const char*>(out.data()), out.size());
        return static_cast<bool>(f);
    }

private:
    int w_, h_;
    double scale_;  // design units per pixel
    // Row by row from the top; pixel (x, y) is at y * w_ + x.
    std::vector<Colour> px_;
};

// ---- Pictures on a 48-unit grid unless stated ----

void SatelliteDish(Canvas& c)
{
    const Colour shell = Rgb(120, 128, 140), rim = Rgb(215, 220, 228), blue = Rgb(40, 110, 220);
    // Bowl facing up-right: the back half of a deep ellipse, then the rim.
    const Shape back = And(Rotate(Ellipse(20, 27, 16, 12), 20, 27, 45),
                           [](double x, double y) { return (x - 20) - (y - 27) < 0; });
    // The strut and foot come first, so the bowl hides the strut's upper end.
    c.Fill(Line(17, 32, 12, 43, 3.5), INK);
    c.Fill(RoundRect(5, 41, 21, 46, 1.5), INK);
    c.Fill(back, shell);
    c.Fill(Rotate(Ellipse(20, 27, 16, 5), 20, 27, 45), rim);
    c.Fill(Line(20, 27, 31, 16, 2), INK);
    c.Fill(Disc(31, 16, 2.8), Rgb(220, 50, 50));
    // With 270 as up and 360 as right, both arcs cover the upper right, the way the dish faces.
    c.Fill(Arc(31, 16, 7, 2.2, 280, 350), blue);
    c.Fill(Arc(31, 16, 12, 2.2, 280, 350), blue);
}

void Card(Canvas& c)
{
    c.Fill(RoundRect(3, 9, 45, 39, 4), Rgb(60, 100, 170));
    c.Fill(RoundRect(4.5, 10.5, 43.5, 37.5, 3), WHITE);
    c.Fill(RoundRect(4.5, 10.5, 43.5, 15, 3), Rgb(90, 140, 210));
    c.Fill(Disc(15, 22, 4.5), Rgb(70, 80, 95));
    // The rectangle cuts the ellipse at 35.5, giving the shoulders a flat bottom edge.
    c.Fill(And(Ellipse(15, 34, 8, 6.5), Rect(0, 0, 48, 35.5)), Rgb(70, 80, 95));
    // The third line starts at 31 and ends at 35 instead of 40, like a short last line of text.
    for (double y : {20.0, 25.5, 31.0})
        c.Fill(Rect(26, y, y < 30 ? 40 : 35, y + 2.2), Rgb(150, 158, 170));
}

void UsbStick(Canvas& c)
{
    // The stick is laid out horizontally with the plug on the right, then turned so the plug
    // points up and right. Every part must turn about the same centre to stay aligned.
    auto turn = [](Shape s) { return Rotate(std::move(s), 24, 24, -45); };
    c.Fill(turn(Rect(30, 17.5, 46, 30.5)), Rgb(110, 115, 125));
    c.Fill(turn(Rect(31, 18.5, 45, 29.5)), Rgb(205, 210, 218));
    c.Fill(turn(Rect(35, 21, 38.5, 24)), INK);
    c.Fill(turn(Rect(40, 21, 43.5, 24)), INK);
    // The body overlaps the plug by two units (30 to 32) and is painted after it, so no gap shows
    // at the joint.
    c.Fill(turn(RoundRect(3, 15, 32, 33, 4)), Rgb(30, 90, 190));
    c.Fill(turn(RoundRect(8, 19, 27, 29, 2)), Rgb(60, 130, 230));
    c.Fill(turn(Disc(6.5, 24, 1.6)), Rgb(80, 230, 90));
}

void Clock(Canvas& c)
{
    c.Fill(Disc(24, 24, 21), Rgb(50, 60, 80));
    c.Fill(Disc(24, 24, 18.5), WHITE);
    for (int i = 0; i < 12; ++i) {
        // Every third mark, at 0, 90, 180 and 270 degrees, starts further in and is thicker.
        const double a = i * PI / 6, inner = i % 3 == 0 ? 13.5 : 15.5;
        c.Fill(Line(24 + inner * std::cos(a), 24 + inner * std::sin(a), 24 + 17 * std::cos(a),
                    24 + 17 * std::sin(a), i % 3 == 0 ? 2.2 : 1.3),
               INK);
    }
    c.Fill(Line(24, 24, 16.5, 17.5, 3), INK);   // hour hand towards ten
    c.Fill(Line(24, 24, 33, 13, 2.2), INK);     // minute hand towards two
    c.Fill(Line(24, 24, 24, 38, 1.1), Rgb(210, 40, 40));
    c.Fill(Disc(24, 24, 2.2), Rgb(210, 40, 40));
}

// A "1" or a "0" about 8 px tall, centred on (x, y).
void Digit(Canvas& c, double x, double y, bool one, Colour col)
{
    if (one) {
        c.Fill(Rect(x - 0.9, y - 4, x + 0.9, y + 4), col);
        c.Fill(Line(x - 2.2, y - 2.2, x, y - 4, 1.6), col);
    } else {
        // Cutting the hole out, rather than painting over it, keeps whatever lies behind the digit
        // visible.
        c.Fill(Minus(Ellipse(x, y, 3, 4.2), Ellipse(x, y, 1.3, 2.5)), col);
    }
}

void RestoreBinary(Canvas& c)
{
    const Colour green = Rgb(30, 150, 70), blue = Rgb(30, 60, 140);
    // The sweep is 310 degrees and ends at 560 - 360 = 200, leaving a gap of 50. The angle used
    // for the arrow head has to change together with this end.
    c.Fill(Arc(24, 24, 17, 4.2, 250, 560), green);
    // Arrow head at the arc's end (200 degrees), pointing along the turn.
    const double a = 200 * PI / 180, px = 24 + 17 * std::cos(a), py = 24 + 17 * std::sin(a);
    // (tx, ty) points along the clockwise turn and (nx, ny) outwards from the centre. The head's
    // tip lies 6 units ahead, and its base is 11 units wide across the 4.2-unit band.
    const double tx = -std::sin(a), ty = std::cos(a), nx = std::cos(a), ny = std::sin(a);
    c.Fill(Polygon({{px + 6 * tx, py + 6 * ty}, {px + 5.5 * nx, py + 5.5 * ny}, {px - 5.5 * nx, py - 5.5 * ny}}), green);
    Digit(c, 19, 19, true, blue);
    Digit(c, 28, 19, false, blue);
    Digit(c, 19, 30, false, blue);
    Digit(c, 28, 30, true, blue);
}

void FolderImage(Canvas& c)
{
    c.Fill(Polygon({{4, 10}, {17, 10}, {21, 14}, {44, 14}, {44, 40}, {4, 40}}), Rgb(205, 150, 40));
    c.Fill(RoundRect(4, 17, 44, 41, 2), Rgb(245, 195, 70));
    c.Fill(Rect(13, 20, 39, 38), WHITE);
    c.Fill(Rect(15, 22, 37, 36), Rgb(150, 200, 245));
    c.Fill(Disc(31.5, 26, 2.6), Rgb(255, 210, 40));
    c.Fill(Polygon({{15, 36}, {22, 27}, {27, 33}, {30.5, 29.5}, {37, 36}}), Rgb(60, 150, 70));
}

void Camera(Canvas& c)
{
    // The hump and the button reach below the body's top edge at 13, so the body is painted after
    // them and hides their lower parts.
    c.Fill(RoundRect(15, 8, 29, 16, 2), Rgb(55, 60, 70));
    c.Fill(RoundRect(35, 10, 41, 15, 1), Rgb(210, 50, 50));
    c.Fill(RoundRect(4, 13, 44, 40, 5), Rgb(55, 60, 70));
    c.Fill(RoundRect(6, 16, 42, 18.5, 1), Rgb(100, 106, 118));
    c.Fill(Disc(24, 27.5, 10.5), Rgb(180, 186, 196));
    c.Fill(Disc(24, 27.5, 8.3), Rgb(20, 24, 34));
    c.Fill(Disc(24, 27.5, 5.6), Rgb(40, 95, 180));
    // An alpha below 1 lets a little of the blue glass show through the highlight.
    c.Fill(Disc(21.5, 25, 1.9), WHITE, 0.85);
    c.Fill(RoundRect(7, 21, 13, 25, 1), Rgb(255, 215, 80));
}

void Floppy(Canvas& c)
{
    c.Fill(Polygon({{5, 5}, {38, 5}, {43, 10}, {43, 43}, {5, 43}}), Rgb(40, 80, 160));
    c.Fill(RoundRect(13, 5, 35, 18, 1), Rgb(200, 205, 215));
    // Painted in the body's colour, so it looks like an opening in the metal slide.
    c.Fill(Rect(28, 7.5, 32, 16), Rgb(40, 80, 160));
    c.Fill(RoundRect(10, 24, 38, 43, 1.5), WHITE);
    for (double y : {29.0, 33.5, 38.0})
        c.Fill(Rect(13.5, y, 34.5, y + 1.5), Rgb(160, 170, 185));
}

// Open folder with a sheet sticking out; the three "open" pictures share it.
void OpenFolder(Canvas& c)
{
    c.Fill(Polygon({{3, 10}, {15, 10}, {19, 14}, {40, 14}, {40, 42}, {3, 42}}), Rgb(205, 150, 40));
    c.Fill(Polygon({{10, 7}, {34, 7}, {34, 30}, {10, 30}}), WHITE);
    for (double y : {11.0, 15.0, 19.0})
        c.Fill(Rect(13, y, 31, y + 1.4), Rgb(170, 178, 190));
    // The front flap comes last: it covers the sheet from 21 down, so the sheet seems to stand
    // inside the folder.
    c.Fill(Polygon({{9, 21}, {46, 21}, {40, 42}, {3, 42}}), Rgb(245, 195, 70));
}

void ArrowOverFolder(Canvas& c, int dir)
{
    // The larger white arrow leaves a light rim about two units wide around the blue one, which
    // keeps it distinct from the folder.
    c.Fill(Arrow(24, 32, 30, 19, dir), WHITE);
    c.Fill(Arrow(24, 32, 25.5, 15, dir), Rgb(30, 110, 210));
}

void OpenPrevious(Canvas& c) { OpenFolder(c); ArrowOverFolder(c, -1); }
void OpenNext(Canvas& c) { OpenFolder(c); ArrowOverFolder(c, 1); }

void Trash(Canvas& c)
{
    const Colour metal = Rgb(110, 118, 130), dark = Rgb(70, 76, 88);
    // The inner cut-out leaves a hollow handle; the lid painted next starts at 9 and covers its
    // lower end.
    c.Fill(Minus(RoundRect(18, 4, 30, 11, 2), RoundRect(21, 7, 27, 11, 1)), dark);
    c.Fill(RoundRect(8, 9, 40, 14, 1.5), dark);
    c.Fill(Polygon({{10.5, 15.5}, {37.5, 15.5}, {34.5, 44}, {13.5, 44}}), metal);
    for (double x : {18.0, 24.0, 30.0})
        c.Fill(Line(x, 19, x + (x - 24) * 0.08, 40.5, 2.2), dark);
}

// 16x16 slider ends: the sign in the lower right corner says which end.
void Sign(Canvas& c, bool plus)
{
    // Both bars are centred on (12.8, 12.8), so they cross evenly. The callers paint the sign
    // last, on top of the symbol.
    c.Fill(Rect(10, 11.9, 15.6, 13.7), INK);
    if (plus)
        c.Fill(Rect(11.9, 10, 13.7, 15.6), INK);
}

void Sun(Canvas& c, bool plus)
{
    // The minus end gets a duller colour, shorter rays and a smaller disc than the plus end.
    const Colour col = plus ? Rgb(255, 170, 0) : Rgb(170, 160, 130);
    for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4, r1 = plus ? 4.6 : 4.0, r2 = plus ? 6.4 : 5.3;
        c.Fill(Line(6.5 + r1 * std::cos(a), 6.5 + r1 * std::sin(a), 6.5 + r2 * std::cos(a),
                    6.5 + r2 * std::sin(a), 1.2),
               col);
    }
    c.Fill(Disc(6.5, 6.5, plus ? 3.3 : 2.6), col);
    Sign(c, plus);
}

void Contrast(Canvas& c, bool plus)
{
    c.Fill(Disc(6.5, 6.5, 5.8), plus ? INK : Rgb(120, 120, 120));
    // The rectangles serve as half-planes meeting at x = 6.5, the disc's centre, and split it into
    // a right and a left half.
    c.Fill(And(Disc(6.5, 6.5, 4.6), Rect(6.5, 0, 16, 16)), plus ? WHITE : Rgb(175, 175, 175));
    c.Fill(And(Disc(6.5, 6.5, 4.6), Rect(0, 0, 6.5, 16)), plus ? INK : Rgb(140, 140, 140));
    Sign(c, plus);
}

void ColourDots(Canvas& c, bool plus)
{
    // The dots are partly transparent, so their colours mix where they overlap and the painting
    // order affects the result.
    const double a = plus ? 0.85 : 0.7;
    c.Fill(Disc(6.5, 4.3, 3.3), plus ? Rgb(230, 30, 30) : Rgb(175, 120, 120), a);
    c.Fill(Disc(4.3, 8.2, 3.3), plus ? Rgb(30, 190, 40) : Rgb(115, 160, 115), a);
    c.Fill(Disc(8.7, 8.2, 3.3), plus ? Rgb(40, 80, 240) : Rgb(120, 125, 175), a);
    Sign(c, plus);
}

struct Picture {
    const char* file;
    int size;    // pixels
    // Must match the coordinates used by draw; size may differ from it, and the Canvas scales
    // between the two.
    int design;  // units of the grid it is drawn on
    std::function<void(Canvas&)> draw;
};

// The program's icon at the sizes desktops ask for, and as SVG.
bool WriteProgramIcons(const std::filesystem::path& theme)
{
    namespace fs = std::filesystem;
    bool ok = true;
    for (int size : {48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path folder = theme / name / "apps";
        // The error code is not examined: if the folder is missing, the write into it fails and is
        // reported through the result.
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::vector<uint8_t> rgba;
        rgba.reserve(static_cast<size_t>(size) * size * 4);
        auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        // WritePng expects four bytes per pixel, row by row, so this relies on Paint giving size *
        // size pixels in that order.
        for (const appicon::Rgba& p : appicon::Paint(size))
            rgba.insert(rgba.end(), {byte(p.r), byte(p.g), byte(p.b), byte(p.a)});
        // WritePng stands before && so that the remaining sizes are still written after one has
        // failed.
        ok = WritePng(folder / "fototevo3.png", size, size, rgba) && ok;
    }
    const fs::path scalable = theme / "scalable" / "apps";
    std::error_code ec;
    fs::create_directories(scalable, ec);
    std::ofstream svg(scalable / "fototevo3.svg", std::ios::binary);
    svg << appicon::Svg();
    return ok && static_cast<bool>(svg);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <picture folder> [<icon theme folder>]\n", argv[0]);
        // 2 means wrong usage, 1 that something could not be written, and 0 success.
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The overload with an error code does not throw; a folder that could not be created shows up
    // as failing saves below.
    std::filesystem::create_directories(folder, ec);

    // Entries with size 32 and design 48 are drawn with the same coordinates as the 48-pixel ones
    // and only sampled more coarsely.
    const Picture pictures[] = {
        {"satellite-connection.bmp", 48, 48, SatelliteDish},
        {"vcard.bmp", 32, 48, Card},
        {"usb-stick.bmp", 32, 48, UsbStick},
        {"clock.bmp", 32, 48, Clock},
        {"universal_binary.bmp", 32, 48, RestoreBinary},
        {"folder_image.BMP", 32, 48, FolderImage},
        {"wykonaj_zdjecie48.bmp", 48, 48, Camera},
        {"zapis_pliku48.bmp", 48, 48, Floppy},
        {"odczyt_pliku_pop48.bmp", 48, 48, OpenPrevious},
        {"odczyt_pliku48.bmp", 48, 48, OpenFolder},
        {"odczyt_pliku_nast48.bmp", 48, 48, OpenNext},
        {"trash_foto_48.bmp", 48, 48, Trash},
        {"jasnosc_minus_16.bmp", 16, 16, [](Canvas& c) { Sun(c, false); }},
        {"jasnosc_plus_16.bmp", 16, 16, [](Canvas& c) { Sun(c, true); }},
        {"contrast__minus_16.bmp", 16, 16, [](Canvas& c) { Contrast(c, false); }},
        {"contrast__plus_16.bmp", 16, 16, [](Canvas& c) { Contrast(c, true); }},
        {"color_minus_16.bmp", 16, 16, [](Canvas& c) { ColourDots(c, false); }},
        {"color_plus_16.bmp", 16, 16, [](Canvas& c) { ColourDots(c, true); }},
    };
    int failures = 0;
    for (const Picture& p : pictures) {
        // Each picture needs its own canvas, since Fill blends with what is already there.
        Canvas canvas(p.size, p.design);
        p.draw(canvas);
        if (!canvas.Save(folder / p.file)) {
            std::fprintf(stderr, "cannot write %s\n", (folder / p.file).string().c_str());
            ++failures;
        }
    }
    if (argc >= 3 && !WriteProgramIcons(argv[2])) {
        std::fprintf(stderr, "cannot write the program icons into %s\n", argv[2]);
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
