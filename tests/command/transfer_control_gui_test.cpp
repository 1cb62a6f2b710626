// A transfer from the camera the user can follow and stop: the progress bar
// and its text follow the packets, "Przerwij" or Esc stop a download at the
// next packet boundary with the closing frame of a normal end, and a page
// change or a new photo asks before it cuts a transfer short.
#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "CardFixture.h"
#include "app/MainWindowParts.h"
#include "command/TransferNote.h"
#include "pictures/PanelNote.h"
#include "command/TransferProgress.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"

using Frames = std::vector<std::string>;

namespace {

constexpr int PACKET = 500;
const char* const FILE_PATH = "/DCIM/IMG00001.JPG";
const char* const NOTES_PATH = "/NOTES.TXT";

long Buffered() { return std::stol(mainWindow.bufferedSizeCtrl->GetValue().utf8_string()); }

wxString ProgressText() { return mainWindow.transferProgressLabel->GetLabel(); }

}  // namespace

class TransferControlTest : public CardFrameTest {
protected:
    // Every byte at the line rate: a packet of 500 bytes takes about 45 ms.
    TransferControlTest()
    {
        simOptions.packetSize = PACKET;
        simOptions.paceBytes = true;
    }

    void SetUp() override
    {
        CardFrameTest::SetUp();
        Open();
        List("/");
        List("/DCIM/");
        file_ = CardFile(FILE_PATH);
        ASSERT_GT(file_.size(), size_t(6 * PACKET));
        // The buffer holds a file before the transfer that is stopped.
        Activate(Node(NOTES_PATH));
        ASSERT_TRUE(WaitDone());
        notes_ = CardFile(NOTES_PATH);
        ASSERT_TRUE(Buffer() == notes_);
        cancel_ = FindButton("Przerwij");
        ASSERT_NE(cancel_, nullptr);
        ClearSent();
    }

    // Starts the download of FILE_PATH. A file in the buffer came from the
    // camera and was not saved: the user gives it up when asked.
    static void Fetch()
    {
        if (Buffer().empty()) {
            Activate(Node(FILE_PATH));
            return;
        }
        wxTEST_DIALOG(Activate(Node(FILE_PATH)), ExpectMessageBox(wxYES, nullptr));
    }

    // Starts the download of FILE_PATH and waits until `bytes` have come.
    void StartDownload(long bytes)
    {
        Fetch();
        ASSERT_TRUE(WaitFor([&] { return !commandState.awaitingHeader && Buffered() >= bytes; }, 10000));
    }

    std::string DownloadFrame() const
    {
        const std::string path = std::string(FILE_PATH).substr(1);
        return "$_D" + std::to_string(path.size()) + "\r" + path;
    }

    // The download's frames when it stopped after `packets` packets: the
    // opening frame, the header request, one request per packet received and
    // the closing frame, nothing after it.
    Frames StoppedAfter(long packets) const
    {
        Frames f{"$_F0\r", DownloadFrame()};
        f.insert(f.end(), size_t(packets), "$_D0\r");
        f.push_back("$_F0\r");
        return f;
    }

    // The program is idle after a stopped download, the buffer as before it.
    void ExpectStoppedWithTheBufferAsBefore(const std::string& bytes, const wxString& name)
    {
        ASSERT_TRUE(WaitDone());
        Pump(500);  // nothing more goes out
        const long received = Buffered();
        EXPECT_EQ(received % PACKET, 0);
        EXPECT_LT(received, long(file_.size()));
        EXPECT_EQ(SentFrames(), StoppedAfter(received / PACKET));
        EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
        EXPECT_TRUE(Buffer() == bytes) << Buffer().size() << " bytes instead of " << bytes.size();
        EXPECT_EQ(ZmienneStatyczne::bufferFileName, name);
        EXPECT_EQ(PanelNoteText(),
                  wxString::FromUTF8(("Pobieranie pliku zostało przerwane\nodebrano " + std::to_string(received) +
                                      " z " + std::to_string(file_.size()) + " bajtów")
                                         .c_str()));
        if (mainWindow.notebookCtrl->GetSelection() == 1) {  // updated while shown
            EXPECT_TRUE(WaitFor([&] { return !cancel_->IsEnabled(); }, 1000));
            EXPECT_FALSE(mainWindow.picturePanel->GetCursor().IsOk());
        }
    }

    std::string file_, notes_;
    wxButton* cancel_ = nullptr;
};

// The bar's value is the bytes received at every packet; its text gives the
// percent, the counts, the rate and the time left; the pointer over the
// picture is busy and "Przerwij" usable only while the file comes.
TEST_F(TransferControlTest, ProgressFollowsTheBytesReceived)
{
    Fetch();
    std::vector<long> seen;
    bool busyWhileRunning = true, cancelUsable = true;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (commandState.awaitingHeader || Buffered() == 0)
                return RequestListIdle();
            const long bytes = Buffered();
            if (seen.empty() || seen.back() != bytes) {
                seen.push_back(bytes);
                EXPECT_EQ(mainWindow.transferGauge->GetRange(), int(file_.size()));
                EXPECT_EQ(mainWindow.transferGauge->GetValue(), int(bytes));
                const wxString text = ProgressText();
                EXPECT_TRUE(text.StartsWith(wxString::Format(wxString::FromUTF8("%ld%% · %ld z %zu bajtów"), bytes * 100 / long(file_.size()),
                                                             bytes, file_.size())))
                    << text.utf8_string();
                if (bytes < long(file_.size())) {
                    EXPECT_TRUE(text.Contains("B/s") && text.Contains(wxString::FromUTF8("pozostało")))
                        << text.utf8_string();
                    Pump(20);  // the idle-time updates of the button and the pointer
                    busyWhileRunning &= mainWindow.picturePanel->GetCursor().IsOk() || RequestListIdle();
                    cancelUsable &= cancel_->IsEnabled() || RequestListIdle();
                }
            }
            return RequestListIdle() && linkState.connectionState == STATE_IDLE;
        },
        20000));
    EXPECT_GE(seen.size(), file_.size() / PACKET);  // every packet moved the bar
    EXPECT_EQ(seen.back(), long(file_.size()));
    EXPECT_EQ(mainWindow.transferGauge->GetValue(), int(file_.size()));
    EXPECT_TRUE(busyWhileRunning);
    EXPECT_TRUE(cancelUsable);
    EXPECT_TRUE(Buffer() == file_) << Buffer().size();
    EXPECT_TRUE(WaitFor([&] { return !cancel_->IsEnabled() && !mainWindow.picturePanel->GetCursor().IsOk(); }, 1000));

    // A listing counts the entries it has read.
    List("/DCIM/");
    EXPECT_EQ(ProgressText(), wxString::Format(wxString::FromUTF8("odczytano pozycji: %zu"), Children("/DCIM/").size()));
}

// A finished listing ends the bar's pulse (the bar empty) and leaves its
// own count as the line, also when the folder was empty and nothing was
// counted while it ran.
TEST_F(TransferControlTest, AFinishedListingLeavesAnEmptyBarAndItsCount)
{
    for (const char* folder : {"/DCIM/", "/EMPTY/"}) {
        SCOPED_TRACE(folder);
        Fetch();
        ASSERT_TRUE(WaitDone());
        ASSERT_GT(mainWindow.transferGauge->GetValue(), 0);
        List(folder);
        EXPECT_EQ(ProgressText(), wxString::Format(wxString::FromUTF8("odczytano pozycji: %zu"), Children(folder).size()));
        EXPECT_EQ(mainWindow.transferGauge->GetValue(), 0);
    }
}

// "Przerwij" and Esc stop the download at the next packet boundary: the
// closing frame of a normal end goes out and nothing after it.
TEST_F(TransferControlTest, StopEndsAtTheNextPacketWithTheClosingFrame)
{
    struct Way {
        const char* name;
        std::function<void(wxButton*)> stop;
    };
    const Way ways[] = {
        {"Przerwij", [](wxButton* b) { Click(b); }},
        {"Esc", [](wxButton*) {
             mainWindow.cardTree->SetFocus();
             Pump(20);
             wxUIActionSimulator().Char(WXK_ESCAPE);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ClearSent();
        StartDownload(2 * PACKET);
        ASSERT_TRUE(WaitFor([&] { return cancel_->IsEnabled(); }, 1000));
        way.stop(cancel_);
        ExpectStoppedWithTheBufferAsBefore(notes_, "NOTES.TXT");
    }
}

// A page change or a new photo during a download asks first. No leaves the
// download running (the page stays) and it completes byte for byte; Yes
// stops it as "Przerwij" does.
TEST_F(TransferControlTest, PageChangeOrPhotoDuringADownloadAsksFirst)
{
    struct Way {
        const char* name;
        std::function<void()> interrupt;
    };
    const Way ways[] = {
        {"page change", [] {
             mainWindow.notebookCtrl->SetFocus();
             Pump(20);
             wxUIActionSimulator().Char(WXK_PAGEUP, wxMOD_CONTROL);
         }},
        {"photo", [] {
             mainWindow.photoModeChoice->SetSelection(0);
             Click(PhotoButton(0));
         }},
    };
    const wxString question = MessageText(*FindMessage(MSG_CONFIRM_STOP_TRANSFER), wxEmptyString);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ClearSent();
        StartDownload(PACKET);
        wxString text;
        wxTEST_DIALOG((way.interrupt(), WaitFor([&] { return !text.empty(); }, 2000)),
                      ExpectMessageBox(wxNO, &text));
        EXPECT_EQ(text, question);
        Pump(50);
        EXPECT_EQ(mainWindow.notebookCtrl->GetSelection(), 1);
        ASSERT_TRUE(WaitDone(20000));
        EXPECT_TRUE(Buffer() == file_) << Buffer().size();
        const Frames sent = SentFrames();
        EXPECT_EQ(sent.back(), "$_F0\r");
        EXPECT_EQ(sent.size(), 2 + (file_.size() + PACKET - 1) / PACKET + 1);  // no photo request

        // The buffer to come back to is now this file.
        ClearSent();
        StartDownload(PACKET);
        text.clear();
        wxTEST_DIALOG((way.interrupt(), WaitFor([&] { return !text.empty(); }, 2000)),
                      ExpectMessageBox(wxYES, &text));
        EXPECT_EQ(text, question);
        ExpectStoppedWithTheBufferAsBefore(file_, "IMG00001.JPG");
        if (mainWindow.notebookCtrl->GetSelection() != 1) {
            // Back on the photo page within the connection, the file and the
            // tree stay: no question, nothing to list again.
            mainWindow.notebookCtrl->SetSelection(1);
            ASSERT_TRUE(WaitDone());
            EXPECT_TRUE(Buffer() == file_);
            ASSERT_TRUE(Node("/DCIM/IMG00001.JPG").IsOk());
        }
    }
}
