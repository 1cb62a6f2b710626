// The window under the desktop's theme: the coloured texts stand out from
// their backgrounds by 4.5:1 or more, and the button pictures show the
// button's own face around the drawing, not the light tile of their files.
// CTest runs this file's tests a second time under GTK_THEME=Adwaita:dark.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/GUIFrame.h"
#include "app/MainWindowParts.h"
#include "app/ThemeColours.h"
#include "support/GuiTest.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"

namespace fs = std::filesystem;

namespace {

const wxColour PICTURE_BACKGROUND(241, 240, 238);  // the background of the Ikony files

bool DarkTheme()
{
    const char* theme = std::getenv("GTK_THEME");
    return theme && std::string(theme).find(":dark") != std::string::npos;
}

// The screen as the X server shows it, through ImageMagick.
wxImage Screenshot(const std::string& folder)
{
    const std::string file = folder + "/screen.png";
    const std::string command = "import -window root '" + file + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return wxImage();
    wxImage shot;
    shot.LoadFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
    return shot;
}

class ThemeTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The real pictures, drawn by this build.
        const fs::path built = fs::read_symlink("/proc/self/exe").parent_path() / ".." / ".." / "Ikony";
        ASSERT_TRUE(fs::exists(built / "satellite-connection.bmp")) << built;
        fs::copy(built, "Ikony", fs::copy_options::recursive);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new GUIFrame(nullptr);
        frame->Show();
        ASSERT_TRUE(WaitFor([&] { return frame->PhotoPageBuilt(); }, 5000));
        Pump(300);
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        Pump(50);
    }

    ScopedWorkDir workDir;
    GUIFrame* frame = nullptr;
};

TEST_F(ThemeTest, ColouredTextsAreReadable)
{
    std::vector<wxWindow*> coloured;
    for (wxWindow* w : FindWindows<wxWindow>(frame))
        if (w->UseForegroundColour())
            coloured.push_back(w);
    // The alias, the restore warning and its button, the accept buttons and FOTO.
    EXPECT_GE(coloured.size(), 7u);
    for (wxWindow* w : coloured) {
        const wxColour fg = w->GetForegroundColour(), bg = w->GetBackgroundColour();
        EXPECT_GE(ContrastRatio(fg, bg), 4.5)
            << w->GetLabel().utf8_string() << "|" << w->GetName().utf8_string() << ": "
            << fg.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() << " on " << bg.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
    }
}

// On the screen, the search button's picture: around the drawing the
// button's face shows, and the file's light background is gone.
TEST_F(ThemeTest, ButtonPicturesShowTheButtonsFaceAroundTheDrawing)
{
    auto* search = FindWindows<wxBitmapButton>(frame).at(0);
    ASSERT_EQ(search->GetSize(), wxSize(56, 56));
    const wxRect at = search->GetScreenRect();
    const wxImage shot = Screenshot(workDir.Path());
    ASSERT_TRUE(shot.IsOk()) << "no screenshot";
    ASSERT_TRUE(wxRect(0, 0, shot.GetWidth(), shot.GetHeight()).Contains(at));

    // The picture is 48×48 in the middle; its corners were background.
    const wxPoint picture = at.GetTopLeft() + wxPoint((at.width - 48) / 2, (at.height - 48) / 2);
    if (DarkTheme()) {
        int old = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const wxPoint p = picture + wxPoint(x, y);
                old += std::abs(shot.GetRed(p.x, p.y) - PICTURE_BACKGROUND.Red()) <= 1 &&
                       std::abs(shot.GetGreen(p.x, p.y) - PICTURE_BACKGROUND.Green()) <= 1 &&
                       std::abs(shot.GetBlue(p.x, p.y) - PICTURE_BACKGROUND.Blue()) <= 1;
            }
        EXPECT_LT(old, 48 * 48 / 20) << "pixels of the picture file's background on the screen";
    }

    // Behind the picture's corners: the button's face, as just beside the
    // picture (dark on a dark theme).
    const auto pixel = [&](const wxPoint& p) { return wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y)); };
    for (const wxPoint& inside : {wxPoint(1, 1), wxPoint(46, 1), wxPoint(1, 46), wxPoint(46, 46)}) {
        const wxColour behind = pixel(picture + inside);
        const wxColour beside = pixel(picture + wxPoint(inside.x < 24 ? -2 : 49, inside.y));
        SCOPED_TRACE(behind.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() + " beside " +
                     beside.GetAsString(wxC2S_HTML_SYNTAX).utf8_string());
        EXPECT_LE(std::abs(behind.Red() - beside.Red()) + std::abs(behind.Green() - beside.Green()) +
                      std::abs(behind.Blue() - beside.Blue()), 12);
        if (DarkTheme()) {
            EXPECT_LT(ContrastRatio(behind, *wxBLACK), ContrastRatio(behind, *wxWHITE));
        }
    }
}

}  // namespace
