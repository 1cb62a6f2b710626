// The window under any theme, light or dark: button pictures whose plain
// background becomes see-through, and text colours kept readable on the
// background they stand on. Plain functions of images and colours.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

// The picture with its background taken away: the colour of its four
// corners (when they agree), wherever it reaches the border unbroken,
// becomes transparent, and the edge pixels that blend the drawing into it
// keep only the drawing's share, as partly transparent pixels. The inside
// of the drawing stays as it is, even where it has the background's colour.
// A picture whose corners differ, or that is transparent already, is
// returned unchanged.
wxImage WithTransparentBackground(const wxImage& picture);

// The contrast ratio of two colours, 1 (the same brightness) to 21 (black on
// white), as accessibility guidelines reckon it.
double ContrastRatio(const wxColour& a, const wxColour& b);

// `wanted` itself when it stands out from `background` by `ratio` or more;
// else the same hue made darker (on a light background) or lighter (on a
// dark one), just enough to reach that ratio.
wxColour ReadableOn(const wxColour& wanted, const wxColour& background, double ratio = 4.5);
