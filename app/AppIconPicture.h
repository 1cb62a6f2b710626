// The program's icon, a camera, as a handful of filled shapes on a 32-unit
// grid. The window icon, the installed PNG icons of every size and the
// scalable SVG icon all come from these shapes, so they cannot drift apart.
// Plain C++ (no toolkit), as the build's picture tool uses it too.
#pragma once

#include <string>
#include <vector>

namespace appicon {

// Straight (not premultiplied) colour and coverage, each 0..1.
struct Rgba {
    double r, g, b, a;
};

// The icon painted at `size` x `size` pixels, row by row, on a transparent
// ground, with smooth edges (4x4 sub-samples per pixel).
std::vector<Rgba> Paint(int size);

// The icon as an SVG document drawn with the same shapes.
std::string Svg();

}  // namespace appicon
