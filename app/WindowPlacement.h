// Where the main window goes at the start: its remembered place and size
// made to fit the displays there are now. Plain numbers, no window.
#pragma once

#include <vector>

#include "app/SettingsText.h"

// A rectangle in screen pixels: a window's outer place and size, or the
// part of a display that windows may use.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline bool operator==(const ScreenRect& a, const ScreenRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The width and height of a window in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// The remembered size (the size of `current`, the window as built, when
// none is remembered) at the remembered place, made to fit `screens`, the
// usable areas of the displays with the primary one first. A window wholly
// on the screens, over one display or across several, stays as it is.
// Otherwise (a display unplugged since, a smaller display) it goes onto the
// display it overlaps most, the first when it overlaps none, shrunk to that
// display's size and moved wholly onto it. Without a remembered place (x
// and y both) the window is centred on the first display. Without screens:
// the rectangle as remembered, `current`'s place for none remembered. The
// size is never below `smallest` (what the window's contents need); a window
// larger than its display then starts at the display's top left corner.
ScreenRect PlaceWindow(const WindowGeometry& remembered, const ScreenRect& current,
                       const PixelSize& smallest, const std::vector<ScreenRect>& screens);
