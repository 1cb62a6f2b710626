// Button pictures without their plain background, and text colours kept
// readable on light and dark themes.
#include <gtest/gtest.h>
#include <wx/image.h>

#include "app/ThemeColours.h"

namespace {

const wxColour BACKGROUND(241, 240, 238);  // the pictures' background

// A 12x12 picture on the background: a black ring (2..9) around a hole of
// the background's colour (5..6), and one pixel at (10, 5) half way between
// black and the background, the drawing's smoothed edge.
wxImage Ring()
{
    wxImage image(12, 12);
    image.SetRGB(wxRect(0, 0, 12, 12), BACKGROUND.Red(), BACKGROUND.Green(), BACKGROUND.Blue());
    image.SetRGB(wxRect(2, 2, 8, 8), 0, 0, 0);
    image.SetRGB(wxRect(5, 5, 2, 2), BACKGROUND.Red(), BACKGROUND.Green(), BACKGROUND.Blue());
    image.SetRGB(10, 5, 120, 120, 119);
    return image;
}

TEST(ThemeColours, PictureBackgroundBecomesTransparentOutsideTheDrawingOnly)
{
    const wxImage out = WithTransparentBackground(Ring());
    ASSERT_TRUE(out.HasAlpha());
    EXPECT_EQ(out.GetAlpha(0, 0), 0);
    EXPECT_EQ(out.GetAlpha(11, 11), 0);
    EXPECT_EQ(out.GetAlpha(4, 4), 255);  // the ring
    EXPECT_EQ(out.GetAlpha(5, 5), 255);  // the hole is inside the drawing: kept
    EXPECT_EQ(out.GetRed(5, 5), BACKGROUND.Red());
    // The smoothed edge keeps the drawing's share: black, half covering.
    EXPECT_NEAR(out.GetAlpha(10, 5), 128, 3);
    EXPECT_LE(out.GetRed(10, 5), 3);
    // Laid on the old background it looks as before.
    const double a = out.GetAlpha(10, 5) / 255.0;
    EXPECT_NEAR(out.GetRed(10, 5) * a + BACKGROUND.Red() * (1 - a), 120, 2);

    // Pictures left alone: corners that differ, one with transparency already.
    wxImage corners = Ring();
    corners.SetRGB(11, 11, 255, 0, 0);
    EXPECT_FALSE(WithTransparentBackground(corners).HasAlpha());
    wxImage alpha = Ring();
    alpha.InitAlpha();
    alpha.SetAlpha(4, 4, 77);
    EXPECT_EQ(WithTransparentBackground(alpha).GetAlpha(4, 4), 77);
    EXPECT_EQ(WithTransparentBackground(alpha).GetAlpha(0, 0), 255);
}

TEST(ThemeColours, TextColoursReachTheContrastOnLightAndDarkBackgrounds)
{
    EXPECT_NEAR(ContrastRatio(*wxBLACK, *wxWHITE), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(wxColour(0, 128, 0), *wxWHITE), 5.13, 0.01);

    const wxColour green(0, 128, 0), pink(255, 0, 128), blue(128, 128, 255);
    const wxColour light(255, 255, 255), lightFace(246, 245, 244), dark(45, 45, 45), darkFace(53, 53, 53);
    const struct {
        wxColour wanted, background;
        bool kept;  // readable already: unchanged
    } cases[] = {
        {green, light, true},  {green, dark, false},    {pink, lightFace, false},
        {pink, dark, false},   {blue, lightFace, false}, {blue, darkFace, false},
        {wxColour(255, 128, 192), dark, true},
        {*wxBLACK, *wxBLACK, false},
    };
    for (const auto& c : cases) {
        const wxColour shown = ReadableOn(c.wanted, c.background);
        SCOPED_TRACE(c.wanted.GetAsString(wxC2S_HTML_SYNTAX) + " on " + c.background.GetAsString(wxC2S_HTML_SYNTAX) +
                     " -> " + shown.GetAsString(wxC2S_HTML_SYNTAX));
        EXPECT_GE(ContrastRatio(shown, c.background), 4.5);
        EXPECT_EQ(shown == c.wanted, c.kept);
        // Only as much change as needed: a little less is not enough.
        if (!c.kept && c.wanted != *wxBLACK) {
            EXPECT_LT(ContrastRatio(shown, c.background), 4.9);
        }
    }
}

}  // namespace
