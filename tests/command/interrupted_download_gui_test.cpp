// Downloads that stop before the file is complete: the camera goes away or
// answers with an error. The picture panel then says that the download was
// interrupted and how much had arrived, instead of still telling that the
// file is being processed. (What the engine does then, also for a No to the
// retry question and a camera gone while that question is open:
// interrupted_download_engine_test.cpp.)
#include <memory>
#include <string>
#include <vector>

#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "CardFixture.h"
#include "app/MainWindowParts.h"
#include "command/TransferNote.h"
#include "pictures/PanelNote.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "pictures/PicturePanelView.h"
#include "serial/CComm.h"
#include "serial/ReceiveThread.h"

using Frames = std::vector<std::string>;

namespace {

constexpr int PACKET = 500;
const char* const FILE_PATH = "/DCIM/IMG00001.JPG";

wxString Catalogue(unsigned code) { return MessageText(*FindMessage(code), wxEmptyString); }

wxString InterruptedNote(const std::string& counts)
{
    return wxString::FromUTF8(("Pobieranie pliku zostało przerwane\nodebrano " + counts).c_str());
}

// Dark pixels in the panel's top left: the note was drawn, not only remembered.
bool NoteDrawn()
{
    const wxImage shown = PicturePanelImage().ConvertToImage();
    for (int y = 10; y < 40 && y < shown.GetHeight(); ++y)
        for (int x = 10; x < 200 && x < shown.GetWidth(); ++x)
            if (shown.GetRed(x, y) < 80 && shown.GetGreen(x, y) < 80 && shown.GetBlue(x, y) < 80)
                return true;
    return false;
}

}  // namespace

class InterruptedTest : public CardFrameTest {
protected:
    InterruptedTest() { simOptions.packetSize = PACKET; }

    void SetUp() override
    {
        CardFrameTest::SetUp();
        OpenWithDcimListed();
        file_ = CardFile(FILE_PATH);
        ASSERT_GT(file_.size(), size_t(4 * PACKET));
    }

    std::string DownloadFrame() const
    {
        const std::string path = std::string(FILE_PATH).substr(1);
        return "$_D" + std::to_string(path.size()) + "\r" + path;
    }

    // Bytes of the file that arrived, by the window's size fields.
    static long Buffered()
    {
        return std::stol(mainWindow.bufferedSizeCtrl->GetValue().utf8_string());
    }
    static long ToTransfer()
    {
        return std::stol(mainWindow.transferSizeCtrl->GetValue().utf8_string());
    }

    std::string file_;
};

// The camera vanishes after two packets: the box tells of the lost
// connection, the panel and the size fields how much of the file had come,
// and the card tree is locked.
TEST_F(InterruptedTest, CameraVanishingMidDownloadIsToldOnceWithTheByteCounts)
{
    camera->DisappearAfterPackets(2);
    wxString text;
    wxTEST_DIALOG(Activate(Node(FILE_PATH)); ASSERT_TRUE(WaitFor(
        [&] { return linkState.connectionState == STATE_NOT_CONNECTED && !text.empty(); }, 10000)),
                  ExpectMessageBox(wxOK, &text));
    EXPECT_EQ(text, Catalogue(MSG_CONNECTION_LOST));
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", DownloadFrame(), "$_D0\r", "$_D0\r"}));
    EXPECT_EQ(PanelNoteText(),
              InterruptedNote(std::to_string(2 * PACKET) + " z " + std::to_string(file_.size()) + " bajtów"));
    EXPECT_TRUE(NoteDrawn());
    EXPECT_EQ(Buffered(), 2 * PACKET);
    EXPECT_EQ(Buffered() + ToTransfer(), long(file_.size()));
    // A part of a file is no file: nothing is left in the buffer to be saved.
    EXPECT_EQ(pictureState.pictureData, nullptr);
    EXPECT_EQ(pictureState.bufferSize, 0);

    EXPECT_FALSE(mainWindow.cardTree->IsEnabled());
    EXPECT_TRUE(RequestListIdle());
    EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
    EXPECT_TRUE(WaitReceiverStopped(0));
    EXPECT_EQ(CComm::portHandle, 0);
}

// An error answer to the download request, for a fetched file and for the
// picture of a photo (which showed "Plik jest przetwarzany" until then).
TEST_F(InterruptedTest, ErrorAnswerToTheDownloadSaysTheDownloadWasInterrupted)
{
    struct Case {
        const char* name;
        bool photo;
    };
    for (const Case c : {Case{"fetch", false}, Case{"photo", true}}) {
        SCOPED_TRACE(c.name);
        ClearSent();
        camera->ErrorFor("D", 10, 1);
        wxString text;
        wxTEST_DIALOG(
            if (c.photo) {
                mainWindow.photoModeChoice->SetSelection(0);
                Click(PhotoButton(0));
                EXPECT_EQ(PanelNoteText(), wxString::FromUTF8("Plik jest przetwarzany"));
            } else { Activate(Node(FILE_PATH)); } ASSERT_TRUE(WaitDone()),
            ExpectMessageBox(wxOK, &text));
        EXPECT_TRUE(text.StartsWith(wxString::FromUTF8("Odebrany komunikat błędu:\n  (10)  \nplik do odczytu w podanej lokalizacji nie istnieje")))
            << text.utf8_string();
        const Frames sent = SentFrames();
        ASSERT_EQ(sent.size(), c.photo ? 3u : 2u);
        EXPECT_EQ(sent.back().substr(0, 3), "$_D");
        EXPECT_EQ(PanelNoteText(), InterruptedNote("0 bajtów"));
        EXPECT_TRUE(NoteDrawn());
        EXPECT_EQ(pictureState.pictureData, nullptr);
    }
}
