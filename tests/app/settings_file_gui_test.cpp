// "tevoset.ini": read while the main window is built, written at every close.
// The ">com " and ">baud " lines change only while a camera is connected and
// idle; lines the program does not know stay where they are.
#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "app/SettingsFile.h"
#include "command/CardFixture.h"
#include "link/SharedState.h"
#include "pictures/ImportDialog.h"
#include "pictures/PictureState.h"
#include "pictures/ScratchMount.h"
#include "support/GuiTest.h"
#include "support/SettingsLines.h"
#include "support/WindowTest.h"

namespace {

using Z = ZmienneStatyczne;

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

class SettingsFileTest : public WindowTest {
protected:
    void SetUp() override
    {
        Z::saveFolder.clear();
        Z::openFolder.clear();
        pictureState.saveFileType = 0;
        pictureState.openFilterIndex = 0;
    }

    void OpenWindow()
    {
        frame = new FotoTevo3Frame(nullptr);
        frame->Show();
        Pump(20);
    }

    void CloseWindow(uint8_t state)
    {
        linkState.connectionState = state;
        frame->Close(true);
        Pump(50);
    }

    ScopedWorkDir dir;
    FotoTevo3Frame* frame = nullptr;
};

// Lines ended by CR LF, keys out of order and other text between them: the
// values are still found, and the folders lose the CR by trimming.
TEST_F(SettingsFileTest, ReadWhileTheWindowIsBuilt)
{
    WriteFile("tevoset.ini",
              "# kept by fotoTEVO3\r\n>sciezka_dod  /home/u/zdjęcia \r\n>baud 5\r\n>com 12\r\n"
              ">sciezka /tmp/out\r\n>typ_pliku -1\r\n>typ_pliku_dod 3\r\n>com 99\r\n");
    OpenWindow();
    EXPECT_EQ(serialState.portNumber, 12);
    EXPECT_EQ(serialState.speedIndex, 5);
    EXPECT_EQ(mainWindow.portCtrl->GetValue(), "12");
    EXPECT_EQ(mainWindow.speedCtrl->GetValue(), "38400");
    EXPECT_EQ(Z::saveFolder, "/tmp/out");
    EXPECT_EQ(Z::openFolder, wxString::FromUTF8("/home/u/zdjęcia"));
    EXPECT_EQ(pictureState.saveFileType, -1);
    EXPECT_EQ(pictureState.openFilterIndex, 3);
    EXPECT_EQ(Z::appDirectory, wxString::FromUTF8(dir.Path()));
    CloseWindow(STATE_NOT_CONNECTED);
}

// An out-of-range speed index ends the reading: the later keys keep their values.
TEST_F(SettingsFileTest, BadSpeedStopsTheReading)
{
    WriteFile("tevoset.ini", ">com 4\n>baud 9\n>sciezka /x\n>typ_pliku_dod 2\n");
    OpenWindow();
    EXPECT_EQ(serialState.portNumber, 4);
    EXPECT_EQ(mainWindow.portCtrl->GetValue(), "4");
    EXPECT_EQ(serialState.speedIndex, 0);
    EXPECT_TRUE(mainWindow.speedCtrl->GetValue().empty());
    EXPECT_TRUE(Z::saveFolder.empty());
    EXPECT_EQ(pictureState.openFilterIndex, 0);
    CloseWindow(STATE_NOT_CONNECTED);
}

// Closing while connected and idle writes every value from the shared state
// in place of its line, the missing ones after the last known line, without
// ">grupa " lines; a line the program does not know stays where it was.
TEST_F(SettingsFileTest, WrittenOnCloseWhenConnectedAndIdle)
{
    WriteFile("tevoset.ini", ">com 2\n>baud 3\n>grupa A\n>sciezka /old\nother text\n");
    OpenWindow();
    serialState.portNumber = 6;
    serialState.speedIndex = 7;
    Z::saveFolder = "/data/out";
    pictureState.saveFileType = 2;
    Z::openFolder = wxString::FromUTF8("/home/u/zdjęcia");
    pictureState.openFilterIndex = 4;
    CloseWindow(STATE_IDLE);
    EXPECT_EQ(WithoutWindowLines(ReadFile("tevoset.ini")),
              ">com 6\n>baud 7\n>sciezka /data/out\n>typ_pliku 2\n"
              ">sciezka_dod /home/u/zdjęcia\n>typ_pliku_dod 4\n>raw_import 0\n>sciezka_import \n>raw_import_form 3\n>filtr_dod 0\nother text\n\n");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"tevoset.ini"});  // no temporary left
}

// The import dialog starts with the folder and the RAW form of the last
// import: read with the window, written back at the close, beside the
// lines it does not know.
TEST_F(SettingsFileTest, ImportFolderAndRawFormAreKept)
{
    WriteFile("tevoset.ini", "# mine\n>raw_import_form 1\n>sciezka_import /home/u/Obrazy/karta\n");
    OpenWindow();
    EXPECT_EQ(importChoices.folder, "/home/u/Obrazy/karta");
    EXPECT_EQ(importChoices.rawForm, RAW_IMPORT_JPG);
    importChoices.folder = wxString::FromUTF8("/media/dysk/zdjęcia");
    importChoices.rawForm = RAW_IMPORT_BMP;
    CloseWindow(STATE_NOT_CONNECTED);
    const std::string text = ReadFile("tevoset.ini");
    EXPECT_EQ(text.rfind("# mine\n", 0), 0u) << text;
    EXPECT_NE(text.find("\n>raw_import_form 2\n>sciezka_import /media/dysk/zdjęcia\n"), std::string::npos) << text;

    // Without the keys: the form is RAW and the folder the user's pictures folder.
    WriteFile("tevoset.ini", ">com 1\n");
    OpenWindow();
    EXPECT_EQ(importChoices.folder, "");
    EXPECT_EQ(importChoices.rawForm, RAW_IMPORT_RAW);
    CloseWindow(STATE_NOT_CONNECTED);
}

// The working directory may have changed meanwhile (file dialogs do that on
// some systems): the file still goes where it was read from.
TEST_F(SettingsFileTest, WrittenIntoTheStartDirectory)
{
    OpenWindow();
    ScopedWorkDir elsewhere;
    serialState.portNumber = 3;
    CloseWindow(STATE_IDLE);
    EXPECT_EQ(ReadFile(dir.Path() + "/tevoset.ini").substr(0, 7), ">com 3\n");
    EXPECT_EQ(ReadFile(elsewhere.Path() + "/tevoset.ini"), "");
}

// An installed program keeps the file in its configuration folder: read from
// there, written there on close, the folder and its parents made on the first
// write; the working directory gets nothing.
TEST_F(SettingsFileTest, ChosenFolderIsMadeWhenTheFileIsWritten)
{
    const std::string config = dir.Path() + "/home/.config/fototevo3";
    SetSettingsFolder(wxString::FromUTF8(config), true);
    struct Restore {
        ~Restore() { SetSettingsFolder(wxString(), false); }
    } restore;

    OpenWindow();
    EXPECT_EQ(Z::appDirectory, wxString::FromUTF8(config));
    serialState.portNumber = 5;
    CloseWindow(STATE_IDLE);
    EXPECT_EQ(ReadFile(config + "/tevoset.ini").substr(0, 7), ">com 5\n");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"home"});

    WriteFile(config + "/tevoset.ini", ">com 9\n");
    OpenWindow();
    EXPECT_EQ(serialState.portNumber, 9);
    CloseWindow(STATE_NOT_CONNECTED);
}

// Not connected, or a search running: the ">com " and ">baud " lines keep
// what they said (the search has moved the port and speed meanwhile), the
// rest is written, in the line ends the file has.
TEST_F(SettingsFileTest, ConnectionLinesKeptUnlessConnectedAndIdle)
{
    const std::string original = ">com 8\r\n>baud 2\r\n>sciezka /keep\r\n";
    for (const uint8_t state : {STATE_NOT_CONNECTED, STATE_SEARCHING}) {
        WriteFile("tevoset.ini", original);
        OpenWindow();
        serialState.portNumber = 1;
        serialState.speedIndex = 6;
        pictureState.openFilterIndex = 3;
        CloseWindow(state);
        EXPECT_EQ(WithoutWindowLines(ReadFile("tevoset.ini")),
                  ">com 8\r\n>baud 2\r\n>sciezka /keep\r\n>typ_pliku 0\r\n>sciezka_dod \r\n"
                  ">typ_pliku_dod 3\r\n>raw_import 0\r\n>sciezka_import \r\n>raw_import_form 3\r\n>filtr_dod 0\r\n\r\n")
            << "state " << int(state);
    }

    // Without a file there is no port or speed to keep.
    unlink("tevoset.ini");
    OpenWindow();
    serialState.portNumber = 4;
    CloseWindow(STATE_NOT_CONNECTED);
    EXPECT_EQ(WithoutWindowLines(ReadFile("tevoset.ini")),
              ">sciezka \n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n>raw_import 0\n"
              ">sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n\n");
}

// The line on stderr for a settings file that could not be written.
std::string FailureLine(const std::string& folder, int error)
{
    return "fotoTEVO3: Nie można zapisać pliku: " + folder + "/tevoset.ini: " +
           wxSysErrorMsgStr(error).utf8_string() + "\n";
}

// A write that fails while the window closes leaves the old file whole and
// says why on stderr (no box: the window is going away). The folder is a
// small tmpfs, first full, then read-only.
TEST_F(SettingsFileTest, FailedWriteKeepsTheFileAndTellsStderr)
{
    ScratchMount disk("size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string original = ">com 8\n>baud 2\n>sciezka /keep\n";
    const std::string file = disk.Path() + "/tevoset.ini";
    WriteFile(file, original);
    ASSERT_EQ(chdir(disk.Path().c_str()), 0);  // the program's folder at start-up

    ASSERT_TRUE(disk.Fill());
    OpenWindow();
    serialState.portNumber = 5;
    testing::internal::CaptureStderr();
    CloseWindow(STATE_IDLE);
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(FailureLine(disk.Path(), ENOSPC)), std::string::npos) << told;
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_EQ(NamesIn(disk.Path()), (std::set<std::string>{"tevoset.ini", "filler"}));

    unlink((disk.Path() + "/filler").c_str());
    ASSERT_TRUE(disk.MakeReadOnly());
    OpenWindow();
    testing::internal::CaptureStderr();
    CloseWindow(STATE_IDLE);
    told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(FailureLine(disk.Path(), EROFS)), std::string::npos) << told;
    EXPECT_EQ(ReadFile(file), original);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
}

// The program's folder removed while it ran: nothing is written, and that is
// told on stderr too.
TEST_F(SettingsFileTest, FolderGoneIsToldOnStderr)
{
    const std::string gone = dir.Path() + "/start";
    ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    OpenWindow();
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    testing::internal::CaptureStderr();
    CloseWindow(STATE_IDLE);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(FailureLine(gone, ENOENT)), std::string::npos) << told;
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{});
}

// A session with the simulated camera on port 1 at 1200 bit/s, while the
// file remembers port 5 (nothing there) at 115200 bit/s: the search finds
// the camera on its first probe of the scan.
class SettingsSessionTest : public CardFrameTest {
protected:
    SettingsSessionTest()
    {
        simOptions.speedIndex = 0;
        rememberCamera = false;
    }

    // Chooses `choice` in the RAW import box, which the RAW row of the card
    // tree has unlocked.
    void ChooseRawImport(int choice)
    {
        List("/");
        List("/DCIM/");
        SelectOnlyCardNode(Node("/DCIM/IMG00004.RAW"));
        mainWindow.cardTree->Refresh();
        ASSERT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 3000));
        mainWindow.rawImportRadio->SetSelection(choice);
    }

    void CloseWindow()
    {
        frame->Close(true);
        Pump(100);
        frame = nullptr;
    }
};

// The camera went away before the window closed. The file used to be left as
// it was, so the RAW choice was lost; now the port and speed the file had
// stay, the user's own line stays in its place and the choice is written.
TEST_F(SettingsSessionTest, CloseWithoutCameraKeepsPortAndSpeedAndWritesTheRest)
{
    WriteFile("tevoset.ini", ">com 5\n>baud 7\n# aparat w pracowni\n>sciezka /keep\n");
    Open();
    ASSERT_EQ(serialState.portNumber, 1);
    ChooseRawImport(2);
    wxTEST_DIALOG(camera->Stop(); ASSERT_TRUE(WaitFor(
                      [] { return linkState.connectionState == STATE_NOT_CONNECTED; }, 3000)),
                  ExpectMessageBox(wxOK, nullptr));
    CloseWindow();
    EXPECT_EQ(WithoutWindowLines(ReadFile("tevoset.ini")),
              ">com 5\n>baud 7\n# aparat w pracowni\n>sciezka /keep\n>typ_pliku 0\n"
              ">sciezka_dod \n>typ_pliku_dod 0\n>raw_import 2\n>sciezka_import \n>raw_import_form 3\n>filtr_dod 0\n\n");
}

// A file as the older version wrote it, with a line added by hand: it reads
// as before (the RAW choice starts at mini-JPG), and a close while connected
// and idle puts where the camera was found into its lines, keeps the added
// line and adds the RAW choice after the last known line. The open dialog
// keeps the file type last chosen in it (">typ_pliku_dod 0", BMP, the second
// filter after "all pictures").
TEST_F(SettingsSessionTest, CloseWhileConnectedWritesWhereTheCameraWasFound)
{
    WriteFile("tevoset.ini", ">com 5\n>baud 7\n# aparat w pracowni\n>sciezka /keep\n"
                             ">typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n\n");
    Open();
    EXPECT_EQ(Z::saveFolder, "/keep");
    EXPECT_EQ(mainWindow.rawImportRadio->GetSelection(), 0);
    ChooseRawImport(1);
    ASSERT_EQ(linkState.connectionState, STATE_IDLE);
    CloseWindow();
    EXPECT_EQ(WithoutWindowLines(ReadFile("tevoset.ini")),
              ">com 1\n>baud 0\n# aparat w pracowni\n>sciezka /keep\n>typ_pliku 0\n"
              ">sciezka_dod \n>typ_pliku_dod 0\n>raw_import 1\n>sciezka_import \n>raw_import_form 3\n>filtr_dod 1\n\n");
    // The empty line that ends the file stays its last, after the window's place.
    const std::string text = ReadFile("tevoset.ini");
    EXPECT_EQ(text.find("\n\n"), text.size() - 2) << text;
}

}  // namespace
