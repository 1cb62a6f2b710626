// Where the main window goes at the start: the remembered place made to fit
// the displays there are now.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/WindowPlacement.h"

namespace {

std::string Described(const ScreenRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

WindowGeometry Remembered(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                          std::optional<int> height)
{
    WindowGeometry w;
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    return w;
}

const ScreenRect ONE{0, 0, 1280, 1024};
// A primary display with another to its right, lower and narrower.
const ScreenRect WIDE{0, 0, 1920, 1080};
const ScreenRect RIGHT{1920, 0, 1280, 1024};
// A display left of the primary one: its coordinates are negative.
const ScreenRect LEFT{-1280, 0, 1280, 1024};
// A desktop with a panel along the top: windows go below it.
const ScreenRect UNDER_PANEL{0, 27, 1280, 997};

// The window as built: 900×610 centred on a 1280×1024 display.
const ScreenRect BUILT{190, 207, 900, 610};

}  // namespace

TEST(PlaceWindow, FitsTheRememberedPlaceToTheDisplays)
{
    const struct {
        const char* what;
        WindowGeometry remembered;
        std::vector<ScreenRect> screens;
        const char* placed;
        PixelSize smallest = {};  // what the window's contents need
    } cases[] = {
        {"on the display", Remembered(100, 50, 1000, 700), {ONE}, "100,50 1000x700"},
        {"on the display's far corner", Remembered(280, 324, 1000, 700), {ONE}, "280,324 1000x700"},
        {"across two displays", Remembered(1500, 100, 900, 610), {WIDE, RIGHT}, "1500,100 900x610"},
        {"on a display left of the primary", Remembered(-1000, 100, 800, 600), {WIDE, LEFT},
         "-1000,100 800x600"},
        // A display unplugged since: the window comes onto the primary one, as near as it fits.
        {"on a display gone", Remembered(2000, 100, 900, 610), {WIDE}, "1020,100 900x610"},
        {"on a display gone, left", Remembered(-1000, 100, 800, 600), {WIDE}, "0,100 800x600"},
        {"far away", Remembered(-50000, 90000, 900, 610), {ONE}, "0,414 900x610"},
        {"partly off the top left", Remembered(-300, -40, 900, 610), {ONE}, "0,0 900x610"},
        {"partly off the bottom right", Remembered(600, 700, 900, 610), {ONE}, "380,414 900x610"},
        // Over the gap below the narrower display: onto the display it overlaps most.
        {"over the gap between displays", Remembered(1800, 900, 400, 300), {WIDE, RIGHT},
         "1920,724 400x300"},
        {"mostly on the primary, over the gap", Remembered(1000, 900, 1000, 300), {WIDE, RIGHT},
         "920,780 1000x300"},
        {"larger than the display", Remembered(0, 0, 3000, 2000), {ONE}, "0,0 1280x1024"},
        {"larger than the display and off it", Remembered(5000, -5000, 1400, 900), {ONE},
         "0,0 1280x900"},
        {"under a panel", Remembered(10, 0, 900, 610), {UNDER_PANEL}, "10,27 900x610"},
        {"taller than the space under a panel", Remembered(0, 0, 900, 1024), {UNDER_PANEL},
         "0,27 900x997"},
        // No place remembered: centred on the primary display.
        {"a size alone", Remembered(std::nullopt, std::nullopt, 1000, 700), {ONE}, "140,162 1000x700"},
        {"a size alone, too large", Remembered(std::nullopt, std::nullopt, 2000, 700), {RIGHT, WIDE},
         "1920,162 1280x700"},
        {"one coordinate", Remembered(5, std::nullopt, 1000, 700), {ONE}, "140,162 1000x700"},
        // No size remembered (one side is no size): the size the window was built with.
        {"a place alone", Remembered(1000, 10, std::nullopt, std::nullopt), {ONE}, "380,10 900x610"},
        {"a width alone", Remembered(20, 30, 1200, std::nullopt), {ONE}, "20,30 900x610"},
        // Nothing known about the displays, or only an empty one: as remembered.
        {"no displays", Remembered(-3000, 5000, 4000, 300), {}, "-3000,5000 4000x300"},
        {"an empty display", Remembered(-3000, 5000, 4000, 300), {ScreenRect{0, 0, 0, 0}},
         "-3000,5000 4000x300"},
        {"no displays, a size alone", Remembered(std::nullopt, std::nullopt, 1000, 700), {},
         "190,207 1000x700"},
        // Never smaller than the contents need, even when the display is.
        {"smaller than the contents", Remembered(1200, 950, 300, 200), {ONE}, "389,393 891x631",
         {891, 631}},
        {"a display smaller than the contents", Remembered(100, 100, 1000, 700), {ScreenRect{0, 0, 800, 600}},
         "0,0 891x631", {891, 631}},
        {"centred on a display smaller than the contents", Remembered(std::nullopt, std::nullopt, 1000, 700),
         {ScreenRect{50, 60, 800, 600}}, "50,60 891x631", {891, 631}},
        {"no displays, smaller than the contents", Remembered(-5, -5, 300, 2000), {}, "-5,-5 891x2000",
         {891, 631}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Described(PlaceWindow(c.remembered, BUILT, c.smallest, c.screens)), c.placed) << c.what;
}
