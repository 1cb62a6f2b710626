// The main window written out as text (support/WindowDump.h) at the moments a
// user sees most: just opened, the camera found, and the "Foto" page with the
// camera's photo settings. When FOTOTEVO3_DUMP_DIR names a folder, the dumps
// and screenshots of the window are written there (scripts/window_dump.sh
// takes them in Polish and English and compares two such folders, so that a
// change inside the program can show that the window stayed the same).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "app/Language.h"
#include "app/LayoutHelpers.h"
#include "support/SimFixture.h"
#include "support/TimeBounds.h"
#include "support/WindowDump.h"

namespace {

// How long the window is left alone before each dump: long enough for the
// late layout passes and the first paint after a change.
constexpr int SETTLE_MS = 1500;

std::string DumpFolder()
{
    const char* dir = std::getenv("FOTOTEVO3_DUMP_DIR");
    return dir ? dir : "";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

size_t WindowCount(wxWindow* w)
{
    size_t n = 1;
    for (wxWindow* child : w->GetChildren())
        n += WindowCount(child);
    return n;
}

// The frame's pixels as the screen shows them, taken with ImageMagick's
// import (wx's screen DC on GTK3 gave the window's first picture again, not
// what it showed then). Under Xvfb no window manager adds decorations, so the
// frame's rectangle is the window.
bool SaveScreenshot(wxWindow* frame, const std::string& path)
{
    const wxRect r = frame->GetScreenRect();
    const std::string command = "import -window root -crop " + std::to_string(r.width) + "x" +
                                std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                                std::to_string(r.y) + " +repage '" + path + "'";
    return std::system(command.c_str()) == 0;
}

class WindowDumpTest : public SimFrameTest {
protected:
    WindowDumpTest()
    {
        launchInSetUp = false;
        photoPageBuild = PhotoPageBuild::OnceDrawn;  // as the program starts
        // The clock fields show the camera's clock: one that stands still
        // shows the same reading in every run.
        simOptions.stoppedClock = "2009-06-10 13:22:24";
        // A camera answers in moments, not in the simulation's microseconds.
        // With instant answers the photo settings' read-out can end before
        // GTK has drawn the newly shown "Foto" page, which is then laid out
        // with its fields' unstyled heights until the next resize.
        simOptions.answerDelayMs = 100;
    }

    void SetUp() override
    {
        SimFrameTest::SetUp();
        layout::SetPictureBase(FOTOTEVO3_BUILD_DIR);
    }

    void TearDown() override
    {
        SimFrameTest::TearDown();
        layout::SetPictureBase("");
    }

    // Launches, then links the camera as ports/com1 -> tevo3-sim -> /dev/pts/N:
    // the log and the port field's tooltip name the link's target, and the
    // pseudo-terminal's number changes from run to run.
    bool LaunchWithStableDeviceName()
    {
        if (!Launch())
            return false;
        namespace fs = std::filesystem;
        const fs::path ports = fs::path(workDir->Path()) / "ports";
        std::error_code ec;
        fs::remove(ports / "com1", ec);
        fs::create_symlink(camera->DevicePath(), ports / "tevo3-sim", ec);
        if (!ec)
            fs::create_symlink("tevo3-sim", ports / "com1", ec);
        return !ec;
    }

    // Waits until no exchange with the camera runs, then for the window to
    // settle, and for an exchange that began meanwhile (the clock refresh
    // every three seconds) to end and be drawn.
    bool Settle()
    {
        if (!WaitIdle(STUCK_MS))
            return false;
        Pump(SETTLE_MS);
        if (!WaitIdle(STUCK_MS))
            return false;
        Pump(100);
        frame->Update();
        return true;
    }

    // Writes <name>.txt and <name>.png into the dump folder.
    void Take(const std::string& name)
    {
        const std::string dir = DumpFolder();
        std::ofstream(dir + "/" + name + ".txt", std::ios::binary) << DumpWindows(frame);
        EXPECT_TRUE(SaveScreenshot(frame, dir + "/" + name + ".png")) << name;
    }
};

}  // namespace

// The three dumps of scripts/window_dump.sh, in the environment's language.
TEST_F(WindowDumpTest, StartCameraFoundAndPhotoPage)
{
    if (DumpFolder().empty())
        GTEST_SKIP() << "FOTOTEVO3_DUMP_DIR not set";
    static const bool languageChosen = !UseLanguage(FOTOTEVO3_BUILD_DIR "/locale").empty();
    ASSERT_TRUE(languageChosen);
    ASSERT_TRUE(LaunchWithStableDeviceName());
    // The pointer off the window, so that no control is drawn as hovered
    // (the simulator needs a window to exist).
    const wxSize screen = wxGetDisplaySize();
    wxUIActionSimulator().MouseMove(screen.x - 1, screen.y - 1);

    Pump(SETTLE_MS);
    ASSERT_TRUE(frame->PhotoPageBuilt());
    Take("start");

    Click(SearchButton());
    ASSERT_TRUE(WaitFor(
        [] {
            return mainWindow.settingsPanel->IsEnabled() && RequestListIdle() &&
                   linkState.connectionState == STATE_IDLE;
        },
        Bound(15000)));
    // The clock fields fill at the first refresh, three seconds on.
    ASSERT_TRUE(WaitFor([] { return !mainWindow.rtcTimeCtrl->GetValue().empty(); }, Bound(8000)));
    ASSERT_TRUE(Settle());
    Take("after-search");

    ClearSent();
    FindWindows<wxNotebook>(frame).at(0)->SetSelection(1);
    // The read-out ends by leaving service mode.
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<std::string> sent = SentToCamera();
            return !sent.empty() && sent.back() == "ATO\r";
        },
        Bound(8000)));
    ASSERT_TRUE(Settle());
    Take("foto");
}

// Every window has its line, a label is on its window's line, one change to
// one control changes only that line (a multi-line value stays on it), and
// two dumps of a window left alone are the same.
TEST_F(WindowDumpTest, OneLinePerWindowAndStable)
{
    simPort = 0;
    ASSERT_TRUE(Launch());
    Pump(200);

    const std::string before = DumpWindows(frame);
    const std::vector<std::string> lines = Lines(before);
    EXPECT_EQ(lines.size(), WindowCount(frame) + 1);  // and the menu bar, not among the children
    for (wxControl* control : FindWindows<wxControl>(frame)) {
        const bool labelled = dynamic_cast<wxStaticText*>(control) || dynamic_cast<wxAnyButton*>(control) ||
                              dynamic_cast<wxCheckBox*>(control) || dynamic_cast<wxRadioBox*>(control);
        const wxString text = control->GetLabel();
        if (!labelled || text.empty() || text.find_first_of("\n\"\\") != wxString::npos)
            continue;
        const std::string label = "label=\"" + text.utf8_string() + "\"";
        const std::string kind = wxString(control->GetClassInfo()->GetClassName()).utf8_string() + " ";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(kind) != std::string::npos && line.find(label) != std::string::npos;
        })) << label;
    }
    EXPECT_EQ(DumpWindows(frame), before);

    mainWindow.logCtrl->ChangeValue("first\nsecond");
    const std::vector<std::string> after = Lines(DumpWindows(frame));
    ASSERT_EQ(after.size(), lines.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < lines.size(); ++i)
        if (after[i] != lines[i])
            changed.push_back(after[i]);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_NE(changed[0].find("value=\"first\\nsecond\""), std::string::npos) << changed[0];
}
