// A card operation works on what it was started for, whatever the user does
// in the window while it runs: answers of a listing go to the folder asked
// for and a delete removes the node asked for, also when another node is
// selected meanwhile, and the RAW form goes with the file asked for.
#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "CardFixture.h"
#include "app/MainWindowParts.h"
#include "command/TransferNote.h"
#include "pictures/PanelNote.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"

using Frames = std::vector<std::string>;

namespace {

// Selects `item` as a click or an arrow key does and lets the tree repaint.
void SelectAndPaint(const wxTreeItemId& item)
{
    SelectOnlyCardNode(item);
    mainWindow.cardTree->Refresh();
    mainWindow.cardTree->Update();
    Pump(20);
}

}  // namespace

class OperationTargetTest : public CardFrameTest {
protected:
    void SetUp() override
    {
        CardFrameTest::SetUp();
        OpenWithDcimListed();
    }

    // Every answer in three parts 120 ms apart: each takes a quarter second.
    void SlowAnswers() { camera->SplitAnswers(3, 120); }

    // The card paths of the children of the folder node `path`.
    static std::vector<std::string> Paths(const wxString& path)
    {
        std::vector<std::string> out;
        for (const Child& c : Children(path))
            out.push_back(c.path);
        return out;
    }
};

// The listing's entries went to whatever node the last repaint found
// selected: a click on the root partway through gave the root copies of
// DCIM's entries and left DCIM short.
TEST_F(OperationTargetTest, ListingFillsTheFolderAskedForWhileAnotherIsSelected)
{
    const std::vector<std::string> dcim = Paths("/DCIM/");
    const std::vector<std::string> root = Paths("/");
    ASSERT_EQ(dcim.size(), 4u);
    SlowAnswers();
    Activate(Node("/DCIM/"));
    ASSERT_TRUE(WaitFor([] { return Children("/DCIM/").size() == 1; }, 5000));
    SelectAndPaint(mainWindow.cardTree->GetRootItem());
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Paths("/DCIM/"), dcim);
    EXPECT_EQ(Paths("/"), root);
}

// The delete's answer removed the node selected when it came, not the one
// the user had confirmed.
TEST_F(OperationTargetTest, DeleteRemovesTheNodeAskedForWhileAnotherIsSelected)
{
    SlowAnswers();
    SelectOnlyCardNode(Node("/DCIM/IMG00002.JPG"));
    wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(wxYES, nullptr));
    SelectAndPaint(Node("/DCIM/IMG00003.JPG"));
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Paths("/DCIM/"),
              (std::vector<std::string>{"/DCIM/IMG00001.JPG", "/DCIM/IMG00003.JPG", "/DCIM/IMG00004.RAW"}));
    EXPECT_TRUE(CardFile("/DCIM/IMG00002.JPG").empty());
    EXPECT_FALSE(CardFile("/DCIM/IMG00003.JPG").empty());
}

// The RAW import suffix follows the file asked for: the box is switched by
// the tree's repaint, and a row opened before the repaint took the suffix of
// the row selected before it.
TEST_F(OperationTargetTest, RawSuffixFollowsTheFileAskedForNotTheLastRepaint)
{
    struct Case {
        const char* paintedFirst;
        const char* fetched;
        const char* frame;
    } cases[] = {
        {"/DCIM/IMG00004.RAW", "/DCIM/IMG00001.JPG", "$_D17\rDCIM/IMG00001.JPG"},
        {"/DCIM/IMG00001.JPG", "/DCIM/IMG00004.RAW", "$_D22\rDCIM/IMG00004.RAW -BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetched);
        SelectAndPaint(Node(c.paintedFirst));
        mainWindow.rawImportRadio->SetSelection(2);  // "BMP"
        ClearSent();
        FetchGivingUpThePicture(Node(c.fetched));  // selected and opened before any repaint
        ASSERT_TRUE(WaitDone());
        ASSERT_GE(SentFrames().size(), 2u);
        EXPECT_EQ(SentFrames()[1], c.frame);
    }
}

// An empty file is said to be one and Save has nothing to write; a card
// file named as a picture that is none stays in the buffer, and the panel and
// the transfer line say it cannot be shown and why. (The downloads themselves:
// operation_target_engine_test.cpp.)
TEST_F(OperationTargetTest, FilesThatShowNoPictureAreSaidSo)
{
    // An empty file: nothing to show and nothing to save.
    WriteCardFile("/EMPTY.JPG", "");
    List("/");
    Activate(Node("/EMPTY.JPG"));
    ASSERT_TRUE(WaitDone(5000));
    EXPECT_EQ(PanelNoteText(), wxString::FromUTF8("Plik jest pusty (0 bajtów)."));
    EXPECT_EQ(mainWindow.transferSizeCtrl->GetValue(), "0");
    wxString box;
    wxTEST_DIALOG(Click(PhotoButton(1)), ExpectMessageBox(wxOK, &box));
    EXPECT_EQ(box, MessageText(*FindMessage(MSG_NO_FILE_TO_SAVE), wxEmptyString));

    const std::string bytes = "plain text, no JPEG";
    WriteCardFile("/NOTE.JPG", bytes);
    List("/");
    FetchGivingUpThePicture(Node("/NOTE.JPG"));
    ASSERT_TRUE(WaitDone(5000));
    ASSERT_EQ(pictureState.bufferSize, int32_t(bytes.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pictureState.pictureData.get()), bytes.size()), bytes);
    const wxString line = wxString::FromUTF8("Nie można pokazać pliku: to nie jest obraz JPG");
    EXPECT_EQ(PanelNoteText(), line + wxString::FromUTF8("\nPlik jest w buforze; można go zapisać."));
    EXPECT_EQ(mainWindow.transferProgressLabel->GetLabel(), line);
}
