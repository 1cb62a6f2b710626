#include <gtest/gtest.h>

#include "pictures/ZoomGeometry.h"

// The zoom keys step through fixed scales, always by a visible amount, never
// above the largest; a step down that would leave the picture barely larger
// than fitted shows it fitted.
TEST(ZoomGeometry, StepsUpAndDownBetweenFittedAndTheLargestScale)
{
    const struct {
        double scale, fitted, above, below;
    } cases[] = {
        {1.0, 1.0, 1.5, 1.0},          // a small picture at its size
        {0.47, 0.47, 2.0 / 3, 0.47},   // 0.5 would look the same as fitted
        {2.0 / 3, 0.47, 1.0, 0.47},    // 0.5 is too near 0.47 to be a step
        {2.0, 0.3, 3.0, 1.5},
        {16.0, 0.3, 16.0, 12.0},       // the largest stays
        {0.01, 0.01, 1.0 / 16, 0.01},  // a huge picture fitted far below the steps
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ZoomScaleAbove(c.scale), c.above) << c.scale;
        EXPECT_DOUBLE_EQ(ZoomScaleBelow(c.scale, c.fitted), c.below) << c.scale;
    }
    const struct {
        wxSize picture, panel;
        double scale;
    } fits[] = {
        {{40, 30}, {400, 300}, 1.0},     // shown at its size
        {{800, 600}, {400, 400}, 0.5},   // shrunk by its width
        {{400, 300}, {400, 300}, 1.0},   // as large as the panel: the fitting keeps it
        {{0, 30}, {400, 300}, 0.0},
    };
    for (const auto& f : fits)
        EXPECT_DOUBLE_EQ(FittedScale(f.picture, f.panel), f.scale) << f.picture.x;
}

// A zoomed picture covers the panel wherever it is larger than the panel,
// keeps to the top left edge where it is smaller, and the panel draws just
// the whole picture pixels it shows.
TEST(ZoomGeometry, ViewsStayOnThePictureAndDrawOnlyWhatIsSeen)
{
    const wxSize picture(100, 50);
    const wxSize panel(200, 200);
    ZoomView view;
    view.scale = 4.0;  // 400×200: wider than the panel, as high as it

    const struct {
        wxPoint by;
        double left, top;
    } drags[] = {
        {{40, 40}, 0.0, 0.0},      // past the top left corner: stops there
        {{-120, 0}, 30.0, 0.0},    // 120 panel pixels are 30 picture pixels
        {{-1000, -10}, 50.0, 0.0},  // past the right edge: 100 - 200 / 4
    };
    for (const auto& d : drags) {
        view = PannedBy(view, d.by, picture, panel);
        EXPECT_DOUBLE_EQ(view.left, d.left) << d.by.x;
        EXPECT_DOUBLE_EQ(view.top, d.top) << d.by.x;
    }

    // About the panel's centre: the picture's point there stays there.
    ZoomView fitted;
    fitted.scale = 2.0;
    const ZoomView zoomed = ZoomedAround(fitted, 4.0, wxPoint(100, 100), picture, panel);
    EXPECT_DOUBLE_EQ(zoomed.left, 25.0);  // 50 under the centre before and after
    EXPECT_DOUBLE_EQ(zoomed.top, 0.0);    // 50 rows at 4 are as high as the panel

    ZoomView between;
    between.scale = 3.0;
    between.left = 10.5;
    const ZoomPiece piece = VisiblePiece(between, picture, panel);
    EXPECT_EQ(piece.source, wxRect(10, 0, 68, 50));  // columns 10 to 77 are partly or wholly seen
    EXPECT_EQ(piece.size, wxSize(204, 150));
    EXPECT_EQ(piece.at, wxPoint(-2, 0));  // half of column 10 lies left of the panel (1.5 rounded)
}
