// The picture panel as a viewer that takes keys: it has the keyboard's focus
// once a picture is shown, the arrows, Page Up/Down, Space, Backspace, Home
// and End go through the shown file's folder (and say so at its ends), +, -
// and 0 zoom, a drag moves a zoomed picture, and F11 shows it on the whole
// screen. The keys are real key presses (XTest): without a window manager
// they go to the window under the pointer, so the pointer is put on the
// picture first.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "app/MainWindowParts.h"
#include "command/CardFixture.h"
#include "command/TransferCancel.h"
#include "pictures/PictureWindowFixture.h"
#include "pictures/PictureZoom.h"
#include "pictures/ShownPicture.h"

namespace {

using Z = ZmienneStatyczne;

const char* const AT_LAST = "ostatni obraz w folderze; dalej od pierwszego";
const char* const AT_FIRST = "pierwszy obraz w folderze; dalej od ostatniego";

wxPoint CentreOf(const wxRect& rect) { return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2); }

void PointAt(const wxPoint& screen)
{
    wxUIActionSimulator().MouseMove(screen);
    Pump(30);
}

// A key pressed with the pointer on the picture (the focus stays where it is).
void PressOnPicture(int key)
{
    PointAt(CentreOf(mainWindow.picturePanel->GetScreenRect()));
    wxUIActionSimulator().Char(key);
    Pump(100);
}

wxString Shown() { return Z::bufferFolder + Z::bufferFileName; }

wxString LineUnderPicture() { return mainWindow.transferProgressLabel->GetLabel(); }

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// The screen as the X server shows it.
wxImage Screenshot(const std::string& folder)
{
    const std::string file = folder + "/screen.png";
    if (std::system(("import -window root '" + file + "' 2>/dev/null").c_str()) != 0)
        return wxImage();
    return wxImage(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
}

// The window on the whole screen, when one is open.
wxTopLevelWindow* FullScreenWindow()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top && top->IsShown() && top->IsFullScreen() && !top->IsBeingDeleted())
            return top;
    }
    return nullptr;
}

}  // namespace

class PictureKeysTest : public PictureWindowTest {
protected:
    void SetUp() override
    {
        PictureWindowTest::SetUp();
        frame->Raise();
        Pump(50);
    }

    // Pictures a.png, b.png and c.png, 40×30 each.
    std::vector<wxString> ThreeSiblings()
    {
        std::vector<wxString> paths;
        for (const char* name : {"a.png", "b.png", "c.png"})
            paths.push_back(SavePicture(name, Quadrants(40, 30), wxBITMAP_TYPE_PNG));
        return paths;
    }
};

// The owner looked at a picture after clicking a check box: the panel must
// hold the focus then, and show that it does. Before, nothing ever gave the
// panel the focus, and it drew no frame.
TEST_F(PictureKeysTest, ThePictureShownOrClickedHasTheFocusAndAFrame)
{
    const std::vector<wxString> files = ThreeSiblings();
    frame->m_openFileButton->SetFocus();
    Pump(50);
    OpenThroughDialog(files[0]);
    ASSERT_TRUE(WaitFor([] { return mainWindow.picturePanel->HasFocus(); }, 1000));

    // The frame lies along the panel's edges, over the picture (40×30 at the
    // top left) and the background.
    const wxWindow* panel = mainWindow.picturePanel;
    const wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
    const wxSize size = panel->GetClientSize();
    const wxPoint edges[] = {{20, 1}, {1, 15}, {size.x / 2, 0}, {0, size.y / 2}, {size.x - 1, size.y / 2}, {size.x / 2, size.y - 2}};
    const wxColour frameColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const auto framed = [&](bool expected) {
        Pump(100);
        const wxImage screen = Screenshot(dir.Path());
        ASSERT_TRUE(screen.IsOk());
        for (const wxPoint& at : edges) {
            const wxColour seen = PixelAt(screen, origin.x + at.x, origin.y + at.y);
            EXPECT_EQ(Near(seen, frameColour, 8), expected) << at.x << "," << at.y;
        }
    };
    framed(true);

    frame->m_nextFileButton->SetFocus();
    ASSERT_TRUE(WaitFor([] { return !mainWindow.picturePanel->HasFocus(); }, 1000));
    framed(false);

    PointAt(CentreOf(panel->GetScreenRect()));
    wxUIActionSimulator().MouseClick();
    ASSERT_TRUE(WaitFor([] { return mainWindow.picturePanel->HasFocus(); }, 1000));
    framed(true);
}

// Home and End go to the folder's first and last picture. A step past
// either end says so on the line under the picture and stays; the same step
// again wraps round. The arrow buttons do the same.
TEST_F(PictureKeysTest, HomeEndAndTheNoticeAtEitherEndOfTheFolder)
{
    const std::vector<wxString> files = ThreeSiblings();
    OpenThroughDialog(files[1]);
    struct Step {
        std::function<void()> press;
        int shown;          // index into files
        const char* line;   // on the line under the picture
    };
    const auto key = [](int code) { return [code] { PressOnPicture(code); }; };
    const Step steps[] = {
        {key(WXK_END), 2, ""},
        {key(WXK_RIGHT), 2, AT_LAST},
        {key(WXK_RIGHT), 0, ""},
        {key(WXK_LEFT), 0, AT_FIRST},
        {key(WXK_SPACE), 1, ""},  // another step takes the notice back
        {key(WXK_HOME), 0, ""},
        {key(WXK_HOME), 0, ""},
        {key(WXK_PAGEUP), 0, AT_FIRST},
        {key(WXK_BACK), 2, ""},
        {[this] { Click(frame->m_nextFileButton); }, 2, AT_LAST},
        {[this] { Click(frame->m_nextFileButton); }, 0, ""},
        {[this] { Click(frame->m_previousFileButton); }, 0, AT_FIRST},
        {[this] { Click(frame->m_previousFileButton); }, 2, ""},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].press();
        EXPECT_EQ(Shown(), files[size_t(steps[i].shown)]);
        EXPECT_EQ(LineUnderPicture().Strip(wxString::both), wxString::FromUTF8(steps[i].line));
    }
}

// +, - and 0 change the scale the picture is shown at; a drag moves a
// zoomed picture, as far as its edges, and does nothing to a fitted one.
TEST_F(PictureKeysTest, ZoomKeysChangeTheScaleAndADragMovesTheZoomedPicture)
{
    // Larger than the panel, so that it is shown shrunk; each quadrant is
    // larger than the panel once shown at twice the fitted size.
    const wxString path = SavePicture("big.png", Quadrants(1600, 1200), wxBITMAP_TYPE_PNG);
    OpenThroughDialog(path);
    const double fitted = ShownPictureScale();
    ASSERT_GT(fitted, 0.0);
    ASSERT_LT(fitted, 0.5);
    const wxImage fittedImage = PanelShows();

    PressOnPicture('+');
    const double once = ShownPictureScale();
    EXPECT_GT(once, fitted * 1.15);
    PressOnPicture('+');
    PressOnPicture('+');
    const double thrice = ShownPictureScale();
    EXPECT_GT(thrice, once * 1.5);
    EXPECT_GE(thrice, fitted * 2);
    PressOnPicture('-');
    EXPECT_LT(ShownPictureScale(), thrice);
    EXPECT_GT(ShownPictureScale(), fitted);
    PressOnPicture('+');
    ASSERT_DOUBLE_EQ(ShownPictureScale(), thrice);

    // Dragged towards the bottom right until the picture's top left corner
    // is reached: the panel shows red all over; then the other way, white.
    const wxRect panel = mainWindow.picturePanel->GetScreenRect();
    const auto drag = [&](const wxPoint& by) {
        wxUIActionSimulator sim;
        for (int n = 0; n < 6; ++n) {
            PointAt(CentreOf(panel) - by / 2);
            sim.MouseDown();
            Pump(30);
            for (int step = 1; step <= 4; ++step)
                PointAt(CentreOf(panel) - by / 2 + by * step / 4);
            sim.MouseUp();
            Pump(50);
        }
    };
    const wxSize inside = mainWindow.picturePanel->GetClientSize();
    const auto allOver = [&](const wxColour& colour) {
        const wxImage shown = PanelShows();
        for (const wxPoint at : {wxPoint(3, 3), wxPoint(inside.x / 2, inside.y / 2), wxPoint(inside.x - 4, inside.y - 4)})
            if (!Near(PixelAt(shown, at.x, at.y), colour, 24))
                return false;
        return true;
    };
    const wxPoint downRight(panel.width * 3 / 4, panel.height * 3 / 4);
    drag(downRight);
    EXPECT_TRUE(allOver(*wxRED));
    drag(-downRight);
    EXPECT_TRUE(allOver(*wxWHITE));
    EXPECT_DOUBLE_EQ(ShownPictureScale(), thrice);

    PressOnPicture('0');
    EXPECT_DOUBLE_EQ(ShownPictureScale(), fitted);
    EXPECT_TRUE(SameImage(PanelShows(), fittedImage));
    drag(-downRight);
    EXPECT_TRUE(SameImage(PanelShows(), fittedImage)) << "a fitted picture moved";
}

// F11 shows the picture fitted in the middle of the whole screen; F11 or Esc
// goes back to the window, the keys again on the picture.
TEST_F(PictureKeysTest, F11ShowsThePictureOnTheWholeScreenUntilF11OrEsc)
{
    OpenThroughDialog(SavePicture("small.png", Quadrants(40, 30), wxBITMAP_TYPE_PNG));
    for (const int leave : {WXK_F11, WXK_ESCAPE}) {
        SCOPED_TRACE(leave);
        PressOnPicture(WXK_F11);
        ASSERT_TRUE(WaitFor([] { return FullScreenWindow() != nullptr; }, 2000));
        const wxRect screen = wxDisplay(0u).GetGeometry();
        ASSERT_TRUE(WaitFor([&] { return FullScreenWindow()->GetScreenRect().Contains(screen); }, 2000));
        Pump(200);
        const wxImage shot = Screenshot(dir.Path());
        ASSERT_TRUE(shot.IsOk());
        const wxPoint middle = CentreOf(screen);
        EXPECT_TRUE(Near(PixelAt(shot, middle.x - 8, middle.y - 6), *wxRED, 24));
        EXPECT_TRUE(Near(PixelAt(shot, middle.x + 8, middle.y + 6), *wxWHITE, 24));
        EXPECT_EQ(PixelAt(shot, 5, 5), *wxBLACK);

        wxUIActionSimulator().Char(leave);  // the pointer is on it: it covers the screen
        EXPECT_TRUE(WaitFor([] { return FullScreenWindow() == nullptr; }, 2000));
        EXPECT_TRUE(WaitFor([] { return mainWindow.picturePanel->HasFocus(); }, 2000));
    }
}

// With the simulated camera: the keys the owner pressed browse and send
// nothing, although a flag's check box had the focus. Before, the focus
// stayed on the check box, and Space ticked it: "ATS404=" went to the camera
// and switched Auto AE off. A picture from the card has no folder: the
// browse keys leave it, and the camera, alone.
class PictureKeysCameraTest : public CardFrameTest {
protected:
    void SetUp() override
    {
        CardFrameTest::SetUp();
        SetFilePromptForTests(&prompt);
        ASSERT_NO_FATAL_FAILURE(OpenWithDcimListed());
        frame->Raise();
        Pump(50);
    }

    void TearDown() override
    {
        SetFilePromptForTests(nullptr);
        CardFrameTest::TearDown();
    }

    ScriptedPrompt prompt;
};

TEST_F(PictureKeysCameraTest, KeysOnAPictureBrowseAndSendNothingAfterACheckBoxHadTheFocus)
{
    wxCheckBox* autoAe = FlagCheckBox(1);
    ASSERT_TRUE(autoAe->IsShown());
    PointAt(CentreOf(autoAe->GetScreenRect()));
    wxString changed;
    wxTEST_DIALOG((wxUIActionSimulator().MouseClick(), WaitFor([&] { return !changed.empty(); }, 5000)),
                  ExpectMessageBox(&changed));
    ASSERT_TRUE(WaitDone());
    ASSERT_TRUE(SentToCamera().size() > 1) << "the click sent no flag";
    ASSERT_TRUE(autoAe->HasFocus());
    const bool ticked = autoAe->GetValue();

    std::vector<wxString> files;
    const wxString folder = wxString::FromUTF8(workDir->Path());
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
        files.push_back(folder + "/" + name);
        ASSERT_TRUE(Quadrants(40, 30).SaveFile(files.back(), wxBITMAP_TYPE_JPEG));
    }
    prompt.fileReplies.push_back({true, ScriptedPrompt::For(files[0], FORMAT_JPG)});
    Click(PhotoButton(3));
    ASSERT_EQ(Shown(), files[0]);
    ClearSent();

    const struct {
        int key;
        size_t shown;
    } presses[] = {{WXK_SPACE, 1}, {WXK_RIGHT, 2}, {WXK_PAGEDOWN, 3},
                   {WXK_LEFT, 2},  {WXK_BACK, 1},  {WXK_PAGEUP, 0}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        PressOnPicture(press.key);
        EXPECT_EQ(Shown(), files[press.shown]);
    }
    Pump(300);
    EXPECT_TRUE(SentToCamera().empty());
    EXPECT_EQ(autoAe->GetValue(), ticked);

    Activate(Node("/DCIM/IMG00001.JPG"));
    ASSERT_TRUE(WaitDone());
    const std::string card = Buffer();
    ASSERT_EQ(card, CardFile("/DCIM/IMG00001.JPG"));
    ASSERT_TRUE(WaitFor([] { return mainWindow.picturePanel->HasFocus(); }, 1000));
    ClearSent();
    for (const int key : {WXK_SPACE, WXK_RIGHT, WXK_PAGEDOWN, WXK_LEFT, WXK_HOME, WXK_END}) {
        PressOnPicture(key);
        EXPECT_TRUE(Buffer() == card) << key;
    }
    Pump(300);
    EXPECT_TRUE(SentToCamera().empty());
    EXPECT_EQ(autoAe->GetValue(), ticked);
    EXPECT_FALSE(LineUnderPicture().Contains(wxString::FromUTF8("obraz w folderze")));
}

// Esc on the full screen stops a running download first, as it does on the
// window (the buffer keeps the picture it held); the next Esc leaves.
class PictureKeysDownloadTest : public PictureKeysCameraTest {
protected:
    // Every byte at the line rate: the download lasts a few seconds.
    PictureKeysDownloadTest()
    {
        simOptions.packetSize = 500;
        simOptions.paceBytes = true;
    }
};

TEST_F(PictureKeysDownloadTest, EscOnTheFullScreenStopsARunningDownloadFirst)
{
    const wxString local = wxString::FromUTF8(workDir->Path()) + "/shown.png";
    ASSERT_TRUE(Quadrants(40, 30).SaveFile(local, wxBITMAP_TYPE_PNG));
    prompt.fileReplies.push_back({true, ScriptedPrompt::For(local, FORMAT_PNG)});
    Click(PhotoButton(3));
    const std::string shown = Buffer();
    ASSERT_FALSE(shown.empty());
    Activate(Node("/DCIM/IMG00001.JPG"));
    ASSERT_TRUE(WaitFor([] { return CardOperationRunning() && !commandState.awaitingHeader; }, 5000));

    PressOnPicture(WXK_F11);
    ASSERT_TRUE(WaitFor([] { return FullScreenWindow() != nullptr; }, 2000));
    wxUIActionSimulator().Char(WXK_ESCAPE);
    ASSERT_TRUE(WaitDone());
    EXPECT_TRUE(Buffer() == shown);
    EXPECT_EQ(Shown(), local);
    Pump(200);
    ASSERT_NE(FullScreenWindow(), nullptr) << "the first Esc left the full screen";

    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([] { return FullScreenWindow() == nullptr; }, 2000));
}
