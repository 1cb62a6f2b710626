// The main window comes back where it was closed: its place, size,
// maximised state and the sash of the "Foto" page go into "tevoset.ini" at
// every close, camera or not, and are put back at the next start, fitted to
// the display. Under Xvfb without a window manager, places and sizes asked
// for are given exactly; a window maximised before it is shown keeps that
// state (not the size), one maximised later stays as it is.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/splitter.h>

#include "app/FotoTevo3Frame.h"
#include "link/SharedState.h"
#include "support/GuiTest.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"

namespace {

std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

// The window's lines of the file, in their order.
std::string WindowLines(const std::string& text)
{
    std::istringstream lines(text);
    std::string line, kept;
    while (std::getline(lines, line))
        if (line.rfind(">okno_", 0) == 0 || line.rfind(">podzial_foto ", 0) == 0)
            kept += line + "\n";
    return kept;
}

std::string Described(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

class WindowPlaceTest : public WindowTest {
protected:
    void SetUp() override
    {
        const wxRect screen = wxDisplay().GetClientArea();
        if (wxDisplay::GetCount() != 1 || screen != wxRect(0, 0, 1280, 1024))
            GTEST_SKIP() << "needs the test display, one screen of 1280x1024: " << Described(screen);
        linkState.connectionState = STATE_NOT_CONNECTED;
    }
    void TearDown() override
    {
        if (frame)
            Close();
    }

    // The window as the program opens it: shown, and fitted to both pages.
    void Open(PhotoPageBuild build = PhotoPageBuild::OnceDrawn, bool maximised = false)
    {
        frame = new FotoTevo3Frame(nullptr, build);
        if (maximised)
            frame->Maximize();
        frame->Show();
        ASSERT_TRUE(WaitFor([&] { return frame->Fitted(); }, 5000));
        splitter = FindWindows<wxSplitterWindow>(frame).at(0);
    }

    void Close()
    {
        frame->Close(true);
        Pump(50);
        frame = nullptr;
    }

    // From the sash to the right edge of the photo page.
    int CardSideWidth() const { return splitter->GetClientSize().x - splitter->GetSashPosition(); }

    int Page() const { return FindWindows<wxNotebook>(frame).at(0)->GetSelection(); }

    ScopedWorkDir dir;
    FotoTevo3Frame* frame = nullptr;
    wxSplitterWindow* splitter = nullptr;
};

}  // namespace

// Without a camera the file used to get no window lines at all; now every
// close writes them, and the port and speed lines stay as the file had them.
TEST_F(WindowPlaceTest, CloseWritesWhereTheWindowIs)
{
    WriteFile("tevoset.ini", "# mine\n>com 5\n>baud 7\n");
    Open();
    frame->SetSize(120, 80, 1150, 760);
    ASSERT_TRUE(WaitFor([&] { return frame->GetRect() == wxRect(120, 80, 1150, 760); }, 2000))
        << Described(frame->GetRect());
    splitter->SetSashPosition(splitter->GetClientSize().x - 400);
    ASSERT_TRUE(WaitFor([&] { return CardSideWidth() == 400; }, 2000)) << CardSideWidth();
    Close();
    const std::string text = ReadFile("tevoset.ini");
    EXPECT_EQ(WindowLines(text),
              ">okno_x 120\n>okno_y 80\n>okno_szer 1150\n>okno_wys 760\n>okno_max 0\n>podzial_foto 400\n");
    EXPECT_EQ(text.rfind("# mine\n>com 5\n>baud 7\n>sciezka ", 0), 0u) << text;
    EXPECT_NE(text.find(">raw_import_form 3\n>filtr_dod 0\n>okno_x 120\n"), std::string::npos) << text;
}

// The place, size and sash the file remembers are the window's once it has
// been fitted to its contents (which used to set 900×610 and the sash to the
// card side's own width), whether the photo page is built before the window
// is shown or after its first draw, as the program does; the first page is
// still "Ustawienia". Closed unchanged, it writes the same lines back.
TEST_F(WindowPlaceTest, StartsWhereTheFileSaysOnUstawienia)
{
    const std::string lines =
        ">okno_x 110\n>okno_y 60\n>okno_szer 1150\n>okno_wys 760\n>okno_max 0\n>podzial_foto 420\n";
    for (const PhotoPageBuild build : {PhotoPageBuild::OnceDrawn, PhotoPageBuild::WithWindow}) {
        SCOPED_TRACE(build == PhotoPageBuild::OnceDrawn ? "built once drawn" : "built with the window");
        WriteFile("tevoset.ini", "# mine\n" + lines);
        Open(build);
        EXPECT_EQ(Described(frame->GetRect()), "110,60 1150x760");
        EXPECT_FALSE(frame->IsMaximized());
        EXPECT_EQ(CardSideWidth(), 420);
        EXPECT_EQ(Page(), 0);
        Close();
        const std::string text = ReadFile("tevoset.ini");
        EXPECT_EQ(WindowLines(text), lines);
        EXPECT_EQ(text.rfind("# mine\n", 0), 0u) << text;
    }
}

// A window maximised keeps the place it goes back to: the size a window
// manager gives it meanwhile is not what the file remembers. Under Xvfb no
// window manager acts on a request to maximise a shown window, but the state
// a window is shown with stays: maximising it before the show stands in for
// the manager (the program itself asks only once the window has been drawn,
// so that the manager knows the size to go back to).
TEST_F(WindowPlaceTest, MaximisedWindowKeepsItsNormalPlace)
{
    const std::string lines =
        ">okno_x 100\n>okno_y 50\n>okno_szer 1150\n>okno_wys 760\n>okno_max 1\n>podzial_foto 380\n";
    WriteFile("tevoset.ini", lines);
    Open(PhotoPageBuild::OnceDrawn, true);
    ASSERT_TRUE(frame->IsMaximized());
    EXPECT_EQ(Page(), 0);
    frame->SetSize(0, 0, 1280, 1024);
    ASSERT_TRUE(WaitFor([&] { return frame->GetRect() == wxRect(0, 0, 1280, 1024); }, 2000));
    Close();
    EXPECT_EQ(WindowLines(ReadFile("tevoset.ini")), lines);
}

// A place off the display (a second monitor unplugged since), partly off
// it, or larger than it: the window comes wholly onto the display, as near
// to the remembered place as it fits. Values that are no place leave the
// window where a start without them puts it.
TEST_F(WindowPlaceTest, PlaceOffTheDisplayIsMadeToFit)
{
    Open();
    const std::string unplaced = Described(frame->GetRect());
    const int unplacedCardSide = CardSideWidth();
    const wxSize smallest = frame->GetMinSize();
    Close();

    const struct {
        const char* what;
        const char* lines;
        std::string placed;
    } cases[] = {
        {"on a monitor gone", ">okno_x 3000\n>okno_y 100\n>okno_szer 1150\n>okno_wys 760\n", "130,100 1150x760"},
        {"partly off", ">okno_x -200\n>okno_y 900\n>okno_szer 1150\n>okno_wys 760\n", "0,264 1150x760"},
        {"larger than the display", ">okno_x 0\n>okno_y 0\n>okno_szer 4000\n>okno_wys 3000\n",
         "0,0 1280x1024"},
        // Smaller than its contents need (remembered with smaller text): it
        // grows to what they need and stays on the display.
        {"smaller than its contents", ">okno_x 1200\n>okno_y 950\n>okno_szer 300\n>okno_wys 200\n",
         Described(wxRect(wxPoint(1280, 1024) - smallest, smallest))},
        {"no place", ">okno_x abc\n>okno_y 10px\n>okno_szer 0\n>okno_wys\n>okno_max 5\n>podzial_foto -3\n",
         unplaced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("tevoset.ini", c.lines);
        Open();
        EXPECT_EQ(Described(frame->GetRect()), c.placed);
        EXPECT_FALSE(frame->IsMaximized());
        EXPECT_EQ(CardSideWidth(), unplacedCardSide);
        Close();
    }
}
