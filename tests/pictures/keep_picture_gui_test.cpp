// A picture from the camera is not thrown away without a question: every
// action that would replace or empty an unsaved download or photo asks first
// (Yes discards it, No keeps it and cancels the action), a saved picture or a
// file opened from disk goes without a question, and after the camera is lost
// the picture stays with Save, Open and the browse arrows at hand.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "command/CardFixture.h"
#include "app/MainWindowParts.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "pictures/PictureWindowFixture.h"

namespace {

using Z = ZmienneStatyczne;

const char* const KEPT_PATH = "/DCIM/IMG00002.JPG";   // the picture the user has not saved
const char* const OTHER_PATH = "/DCIM/IMG00001.JPG";  // another file on the card

// Expects one message box and records what it asked, answering `answer`.
class ExpectQuestion : public wxExpectModalBase<wxMessageDialog, ExpectQuestion> {
public:
    struct Seen {
        wxString title, text;
        bool yesNo = false;
    };
    ExpectQuestion(int answer, Seen* seen) : answer_(answer), seen_(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        seen_->title = dialog->GetTitle();
        seen_->text = dialog->GetMessage();
        seen_->yesNo = (dialog->GetMessageDialogStyle() & wxYES_NO) != 0;
        return answer_ == wxYES ? wxID_YES : wxID_NO;
    }

private:
    int answer_;
    Seen* seen_;
};

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// The panel shows nothing: every pixel has the panel's background colour.
bool PanelBlank()
{
    const wxImage shown = PanelShows();
    const wxColour background = mainWindow.picturePanel->GetBackgroundColour();
    for (int y = 0; y < shown.GetHeight(); y += 5)
        for (int x = 0; x < shown.GetWidth(); x += 5)
            if (PixelAt(shown, x, y) != background)
                return false;
    return true;
}

// A click on the tab already shown, as the toolkit delivers it: a press and
// a release, no page change (the page is read anew).
void ClickShownTab()
{
    wxNotebook* book = mainWindow.notebookCtrl;
    const int page = book->GetSelection();
    wxPoint at(wxDefaultCoord, wxDefaultCoord);
    for (int y = 2; y < 60 && at.x < 0; y += 4)
        for (int x = 2; x < book->GetSize().x && at.x < 0; x += 4)
            if (book->HitTest(wxPoint(x, y)) == page)
                at = wxPoint(x, y);
    ASSERT_GE(at.x, 0) << "no tab";
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(book);
        book->ProcessWindowEvent(event);
    }
}

}  // namespace

class KeepPictureTest : public CardFrameTest {
protected:
    void SetUp() override
    {
        CardFrameTest::SetUp();
        SetFilePromptForTests(&prompt);
        Open();  // registers the picture types too
        const wxString folder = wxString::FromUTF8(workDir->Path()) + "/local";
        ASSERT_TRUE(wxMkdir(folder));
        // Two pictures side by side on disk: Open shows the first, the arrows
        // go from one to the other.
        for (const char* name : {"A.png", "B.png"}) {
            localFiles.push_back(folder + "/" + name);
            ASSERT_TRUE(Quadrants(64 + int(localFiles.size()), 48).SaveFile(localFiles.back(), wxBITMAP_TYPE_PNG));
        }
        kept = CardFile(KEPT_PATH);
        ASSERT_FALSE(kept.empty());
    }

    void TearDown() override
    {
        SetFilePromptForTests(nullptr);
        CardFrameTest::TearDown();
    }

    // The buffer holds KEPT_PATH just downloaded; `asked`: the buffer held
    // an unsaved picture before, which the user agrees to give up.
    void HoldDownload(bool asked)
    {
        if (!Node(KEPT_PATH).IsOk()) {
            List("/");
            List("/DCIM/");
        }
        if (asked) {
            ExpectQuestion::Seen seen;
            wxTEST_DIALOG(Activate(Node(KEPT_PATH)), ExpectQuestion(wxYES, &seen));
        } else {
            Activate(Node(KEPT_PATH));
        }
        ASSERT_TRUE(WaitDone());
        ASSERT_TRUE(Buffer() == kept);
        ClearSent();
    }

    // Photo -> Settings -> Photo, back once the settings page has begun its
    // clock reading: the photo page is read when no reading runs (at once,
    // or when the reading has ended).
    void ShowPhotoPageAgain()
    {
        ClearSent();
        mainWindow.notebookCtrl->SetSelection(0);
        ASSERT_TRUE(WaitSent(1, 5000)) << "no clock reading";
        mainWindow.notebookCtrl->SetSelection(1);
    }

    // Saves the buffer through the save button as `name` in the local folder.
    wxString SaveBuffer(const wxString& name)
    {
        const wxString target = wxFileName(localFiles[0]).GetPath() + "/" + name;
        prompt.folderReplies.push_back(wxFileName(target).GetPath());
        prompt.fileReplies.push_back({true, ScriptedPrompt::For(target, FORMAT_JPG)});
        Click(PhotoButton(1));
        return target;
    }

    ScriptedPrompt prompt;
    std::vector<wxString> localFiles;
    std::string kept;
};

// Each action that would replace or empty a downloaded picture not yet saved
// asks "PYTANIE" with Yes and No. No keeps the picture on screen and in the
// buffer and the action does not happen; Yes lets it happen. Without the
// question the picture was gone at once (after the page was shown again it
// even stayed on screen while Save said the buffer was empty).
TEST_F(KeepPictureTest, EveryActionThatWouldDiscardAnUnsavedDownloadAsksFirst)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> afterNo;   // the action did not happen
        std::function<void()> afterYes;  // it did
        bool leavesUnsaved;              // the buffer then holds a new unsaved picture
    };
    const Case cases[] = {
        {"open", [this] {
             prompt.fileReplies.push_back({true, ScriptedPrompt::For(localFiles[0], FORMAT_PNG)});
             Click(PhotoButton(3));
         },
         [this] {
             EXPECT_TRUE(prompt.fileRequests.empty()) << "the open dialog was shown";
             prompt.fileReplies.clear();
         },
         [this] { EXPECT_TRUE(Buffer() == ReadBytes(localFiles[0])); }, false},
        {"next", [] { Click(PhotoButton(4)); }, [] {},
         [this] { EXPECT_TRUE(Buffer() == ReadBytes(localFiles[1])); }, false},
        {"previous", [] { Click(PhotoButton(2)); }, [] {},
         [this] { EXPECT_TRUE(Buffer() == ReadBytes(localFiles[0])); }, false},
        {"download", [] { Activate(Node(OTHER_PATH)); },
         [this] {
             Pump(300);
             EXPECT_TRUE(SentFrames().empty());
         },
         [this] {
             ASSERT_TRUE(WaitDone());
             EXPECT_TRUE(Buffer() == CardFile(OTHER_PATH));
         },
         true},
        {"photo", [] {
             mainWindow.photoModeChoice->SetSelection(0);
             Click(PhotoButton(0));
         },
         [this] {
             Pump(300);
             EXPECT_TRUE(SentFrames().empty());
         },
         [this] {
             ASSERT_TRUE(WaitDone());
             ASSERT_GE(SentFrames().size(), 2u);
             EXPECT_EQ(SentFrames()[1].substr(0, 3), "$_P");
             EXPECT_FALSE(Buffer().empty());
             EXPECT_NE(Z::bufferFileName, "IMG00002.JPG");  // the new picture's name
         },
         true},
        // Last: Yes closes the window.
        {"quit from the menu", [this] {
             const int quitId = frame->GetMenuBar()->FindMenuItem(wxString::FromUTF8("Koniec"),
                                                                  wxString::FromUTF8("Zakończ"));
             ASSERT_NE(quitId, wxNOT_FOUND);
             wxCommandEvent quit(wxEVT_MENU, quitId);
             frame->ProcessWindowEvent(quit);
         },
         [this] {
             Pump(100);
             EXPECT_FALSE(frame->IsBeingDeleted());
             EXPECT_NE(engineTimers.searchTimer, nullptr);
             EXPECT_TRUE(serialState.rxThreadRun) << "the connection was closed";
         },
         [this] {
             Pump(100);
             EXPECT_EQ(engineTimers.searchTimer, nullptr) << "the window is still there";
             frame = nullptr;
         },
         false},
    };

    bool unsaved = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldDownload(unsaved);
        const wxImage shown = PanelShows();
        prompt.fileRequests.clear();

        ExpectQuestion::Seen seen;
        wxTEST_DIALOG((c.act(), WaitFor([&] { return !seen.text.empty(); }, 6000)),
                      ExpectQuestion(wxNO, &seen));
        EXPECT_EQ(seen.text, MessageText(*FindMessage(MSG_CONFIRM_DISCARD_PICTURE), wxEmptyString));
        EXPECT_EQ(seen.title, "PYTANIE");
        EXPECT_TRUE(seen.yesNo);
        c.afterNo();
        EXPECT_TRUE(Buffer() == kept);
        EXPECT_EQ(Z::bufferFileName, "IMG00002.JPG");
        EXPECT_TRUE(SameImage(PanelShows(), shown)) << "the picture is no longer shown";

        seen = ExpectQuestion::Seen();
        wxTEST_DIALOG((c.act(), WaitFor([&] { return !seen.text.empty(); }, 6000)),
                      ExpectQuestion(wxYES, &seen));
        EXPECT_EQ(seen.text, MessageText(*FindMessage(MSG_CONFIRM_DISCARD_PICTURE), wxEmptyString));
        c.afterYes();
        unsaved = c.leavesUnsaved;
    }
}

// Only a picture from the camera that has not been saved is asked about:
// once Save has written it, or for a file opened from disk, the buffer goes
// without a question. Showing the photo page again within the connection
// asks nothing either: the picture stays, Save still has it to write.
TEST_F(KeepPictureTest, SavedDownloadAndOpenedFileGoWithoutAQuestion)
{
    HoldDownload(false);
    ShowPhotoPageAgain();
    ASSERT_TRUE(WaitFor([&] { return SentToCamera().size() > 2 && WaitDone(0); }, 10000));
    EXPECT_TRUE(Buffer() == kept);
    EXPECT_TRUE(Node(KEPT_PATH).IsOk());
    const wxString saved = SaveBuffer("kept.jpg");
    EXPECT_TRUE(ReadBytes(saved) == kept);

    HoldDownload(false);  // the saved picture is not asked about
    SaveBuffer("kept2.jpg");
    ASSERT_FALSE(mainWindow.transferProgressLabel->GetLabel().empty());
    prompt.fileReplies.push_back({true, ScriptedPrompt::For(localFiles[0], FORMAT_PNG)});
    Click(PhotoButton(3));
    EXPECT_TRUE(Buffer() == ReadBytes(localFiles[0]));
    // The download's figures are not the file's: the line under the panel
    // used to keep them.
    EXPECT_EQ(mainWindow.transferProgressLabel->GetLabel(), "");
    EXPECT_EQ(mainWindow.transferGauge->GetValue(), 0);
    HoldDownload(false);  // a file from disk is not asked about
}

// A listing the user gave up at the retry question leaves its list waiting
// for nothing; showing the page again releases it, and keeps the picture
// and the tree: Save still has to write it (it once did nothing).
TEST_F(KeepPictureTest, PictureKeptAfterAGivenUpListingCanBeSaved)
{
    HoldDownload(false);
    camera->IgnoreFor("C", 1);
    wxString retry;
    wxTEST_DIALOG(Activate(Node("/EMPTY/"));
                  ASSERT_TRUE(WaitFor([&] { return !retry.empty() && linkState.connectionState == STATE_IDLE; },
                                      10000)),
                  ExpectMessageBox(wxNO, &retry));
    ClickShownTab();
    ASSERT_TRUE(WaitDone());
    EXPECT_TRUE(Node(KEPT_PATH).IsOk());
    EXPECT_TRUE(ReadBytes(SaveBuffer("kept.jpg")) == kept);
}

// The first photo page of a new connection reads the card anew, and asks
// before it gives up a picture not saved: No keeps the picture and the old
// tree; Yes empties the buffer, and the folders that were open are listed
// again.
TEST_F(KeepPictureTest, AfterAReconnectionThePageAsksBeforeGivingUpThePicture)
{
    HoldDownload(false);
    const wxImage shown = PanelShows();
    wxTEST_DIALOG(camera->Stop();
                  ASSERT_TRUE(WaitFor([] { return linkState.connectionState == STATE_NOT_CONNECTED; }, 3000)),
                  ExpectMessageBox(wxOK, nullptr));
    ASSERT_TRUE(camera->Start() && camera->LinkAsPort(workDir->Path(), simPort));
    mainWindow.notebookCtrl->SetSelection(0);
    Pump(50);
    ASSERT_TRUE(Search());

    for (const int answer : {wxNO, wxYES}) {
        ExpectQuestion::Seen seen;
        wxTEST_DIALOG((ClearSent(), Click(FindButton("FOTO")), WaitFor([&] { return !seen.text.empty(); }, 6000)),
                      ExpectQuestion(answer, &seen));
        EXPECT_EQ(seen.text, MessageText(*FindMessage(MSG_CONFIRM_DISCARD_PICTURE), wxEmptyString));
        if (answer == wxNO) {
            ASSERT_TRUE(WaitDone());
            Pump(300);
            EXPECT_TRUE(Buffer() == kept);
            EXPECT_TRUE(SameImage(PanelShows(), shown));
            EXPECT_TRUE(Node(KEPT_PATH).IsOk());
            mainWindow.notebookCtrl->SetSelection(0);
            Pump(50);
        }
    }
    ASSERT_TRUE(WaitFor([] { return Node(KEPT_PATH).IsOk() && WaitDone(0); }, 15000)) << "not listed again";
    EXPECT_GT(mainWindow.photoModeChoice->GetCount(), 0u);
    EXPECT_TRUE(Buffer().empty());
    EXPECT_TRUE(PanelBlank()) << "the picture stays on screen with an empty buffer";
}

// Without the camera the photo page keeps what can be done without it: the
// card tree, the photo button, delete and the photo settings are locked, the
// picture stays on screen and Save, Open and the arrows work. Before, the
// whole page was locked after a loss, Save included, with the download
// still unsaved in the buffer.
TEST_F(KeepPictureTest, AfterTheCameraIsLostThePictureStaysAndOnlyTheCardPartsAreLocked)
{
    prompt.fileReplies.push_back({true, ScriptedPrompt::For(localFiles[0], FORMAT_PNG)});
    Click(PhotoButton(3));  // the arrows have a folder to go through
    HoldDownload(false);
    const wxImage shown = PanelShows();
    // A RAW file selected: its import choices are offered while connected.
    SelectOnlyCardNode(Node("/DCIM/IMG00004.RAW"));
    mainWindow.cardTree->Refresh();
    ASSERT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 3000));

    wxString lost;
    wxTEST_DIALOG(camera->Stop();
                  ASSERT_TRUE(WaitFor([] { return linkState.connectionState == STATE_NOT_CONNECTED; }, 3000)),
                  ExpectMessageBox(wxOK, &lost));
    EXPECT_EQ(lost, MessageText(*FindMessage(MSG_CONNECTION_LOST), wxEmptyString));

    const std::pair<const char*, wxWindow*> locked[] = {
        {"card tree", mainWindow.cardTree},        {"take photo", PhotoButton(0)},
        {"delete", PhotoButton(5)},                {"photo mode", mainWindow.photoModeChoice},
        {"brightness", mainWindow.brightnessSlider}, {"contrast", mainWindow.contrastSlider},
        {"colour", mainWindow.colourSlider},       {"flag 1", mainWindow.flagCheck1},
        {"RAW import", mainWindow.rawImportRadio},
    };
    for (const auto& [name, window] : locked)
        EXPECT_FALSE(window->IsEnabled()) << name;
    const std::pair<const char*, wxWindow*> usable[] = {
        {"save", PhotoButton(1)}, {"previous", PhotoButton(2)}, {"open", PhotoButton(3)},
        {"next", PhotoButton(4)}, {"picture", mainWindow.picturePanel},
    };
    for (const auto& [name, window] : usable)
        EXPECT_TRUE(window->IsEnabled()) << name;
    // The tree's repaint with the RAW file still selected does not offer them again.
    mainWindow.cardTree->Refresh();
    Pump(200);
    EXPECT_FALSE(mainWindow.rawImportRadio->IsEnabled());
    EXPECT_TRUE(SameImage(PanelShows(), shown));

    // The user keeps the picture, then looks at the files on disk.
    EXPECT_TRUE(ReadBytes(SaveBuffer("after-loss.jpg")) == kept);
    Click(PhotoButton(4));
    EXPECT_TRUE(Buffer() == ReadBytes(localFiles[1]));
    Click(PhotoButton(2));
    EXPECT_TRUE(Buffer() == ReadBytes(localFiles[0]));
}
