// What the window shows of photos, listings, fetches and deletes, and what
// its buttons, double-clicks and the RAW import box send into the engine.
// (The exchanges themselves, the buffer and the card afterwards are the
// engine's: card_operations_engine_test.cpp, card_names_engine_test.cpp.)
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CardFixture.h"
#include "app/MainWindowParts.h"
#include "command/CardText.h"
#include "link/SharedState.h"
#include "pictures/PicturePanelView.h"

using Z = ZmienneStatyczne;
using Frames = std::vector<std::string>;

namespace {

std::string SizeTextOf(size_t bytes)
{
    return std::to_string(bytes / 1000) + "k" + std::to_string(bytes % 1000 / 100);
}

}  // namespace

class PhotoTest : public CardFrameTest {
protected:
    PhotoTest()
    {
        simOptions.nextPictureNumber = 5;
        simOptions.pictureBytes = 900;
        simOptions.packetSize = 1000;
    }
};

// The photo button: a refused photo leaves the status text on the picture
// panel; the mode chosen in the box is the one asked for, and the sizes of
// the picture that came are shown.
TEST_F(PhotoTest, PhotoButtonTakesTheChosenModeAndShowsTheOutcome)
{
    Open();
    camera->ErrorFor("P", 7, 1);
    wxString text;
    wxTEST_DIALOG(Click(PhotoButton(0)); ASSERT_TRUE(WaitDone()),
                  ExpectMessageBox(wxOK, &text));
    EXPECT_TRUE(text.StartsWith(wxString::FromUTF8("Odebrany komunikat błędu:\n  (7)  \n"))) << text.utf8_string();
    // Dark pixels of the status text in the panel's top-left corner.
    const wxImage shown = PicturePanelImage().ConvertToImage();
    int dark = 0;
    for (int y = 10; y < 26 && y < shown.GetHeight(); ++y)
        for (int x = 10; x < 200 && x < shown.GetWidth(); ++x)
            dark += shown.GetRed(x, y) < 80 && shown.GetGreen(x, y) < 80;
    EXPECT_GT(dark, 50);

    mainWindow.photoModeChoice->SetSelection(1);
    ASSERT_NE(mainWindow.photoModeChoice->GetString(1).Find("(2)"), wxNOT_FOUND);
    ClearSent();
    Click(PhotoButton(0));
    ASSERT_TRUE(WaitDone());
    const Frames sent = SentFrames();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[1], "$_P1\r2");
    EXPECT_EQ(pictureState.bufferSize, 900);
    EXPECT_EQ(mainWindow.bufferedSizeCtrl->GetValue().utf8_string(), "900");
    EXPECT_EQ(mainWindow.transferSizeCtrl->GetValue().utf8_string(), "0");
    EXPECT_FALSE(mainWindow.rawImportRadio->IsEnabled());
}

// A double-click on a folder lists it into the tree, sorted, with each
// entry's card path and text; listing again shows every entry once, and
// re-listing a parent drops deeper levels. A RAW file with "BMP" chosen in
// the box is asked for in that form. The delete button asks about the
// selected node; Yes removes the file's node, or empties the folder's node
// and keeps it, and the log says what went; No sends nothing.
TEST_F(CardFrameTest, TreeShowsTheListingAndFollowsFetchesAndDeletes)
{
    ASSERT_TRUE(Launch());
    WriteCardFile("/AAA.TXT", "abc");  // sent after the folders, sorted before them
    ASSERT_TRUE(Search());
    Click(FindButton("FOTO"));
    ASSERT_TRUE(WaitDone());
    ClearSent();

    List("/");
    const Frames listed = SentFrames();
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[1], "$_C1\r/");
    const std::vector<Child> root = Children("/");
    ASSERT_EQ(root.size(), 4u);
    EXPECT_EQ(root[0].path, "/AAA.TXT");
    EXPECT_EQ(root[1].text, "DCIM/");
    EXPECT_EQ(root[1].path, "/DCIM/");
    EXPECT_EQ(root[1].kind, KIND_FOLDER);
    EXPECT_EQ(root[2].path, "/EMPTY/");
    EXPECT_EQ(root[3].text, "NOTES.TXT  2009-05-11 08:00:00  0k1");
    EXPECT_EQ(root[3].path, "/NOTES.TXT");
    EXPECT_EQ(root[3].kind, KIND_FILE);

    List("/DCIM/");
    List("/DCIM/");
    std::vector<Child> dcim = Children("/DCIM/");
    ASSERT_EQ(dcim.size(), 4u);
    EXPECT_EQ(dcim[0].text, "IMG00001.JPG  2009-06-10 13:22:24  " +
                                SizeTextOf(CardFile("/DCIM/IMG00001.JPG").size()));
    EXPECT_EQ(dcim[0].path, "/DCIM/IMG00001.JPG");
    EXPECT_EQ(dcim[3].path, "/DCIM/IMG00004.RAW");
    List("/");
    EXPECT_EQ(Children("/").size(), 4u);
    EXPECT_TRUE(Children("/DCIM/").empty());
    List("/DCIM/");

    // The RAW import box follows the selected RAW file, and its choice goes
    // with the request.
    const wxTreeItemId raw = Node("/DCIM/IMG00004.RAW");
    SelectOnlyCardNode(raw);
    mainWindow.cardTree->Refresh();
    ASSERT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 3000));
    mainWindow.rawImportRadio->SetSelection(2);
    ClearSent();
    Activate(raw);
    ASSERT_TRUE(WaitDone());
    ASSERT_GE(SentFrames().size(), 2u);
    EXPECT_EQ(SentFrames()[1], "$_D22\rDCIM/IMG00004.RAW -BMP");
    EXPECT_EQ(Z::bufferFileName.utf8_string(), "IMG00004.BMP");
    EXPECT_TRUE(mainWindow.fileSourceLabel->GetLabelText().Contains("IMG00004.BMP"))
        << mainWindow.fileSourceLabel->GetLabelText().utf8_string();
    EXPECT_EQ(mainWindow.transferSizeCtrl->GetValue().utf8_string(), "0");

    wxString question;
    SelectOnlyCardNode(Node("/DCIM/IMG00002.JPG"));
    ClearSent();
    wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(wxYES, &question));
    EXPECT_EQ(question.utf8_string(), std::string("Czy skasować plik?\nIMG00002.JPG"));
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_U18\r/DCIM/IMG00002.JPG", "$_F0\r"}));
    EXPECT_FALSE(Node("/DCIM/IMG00002.JPG").IsOk());
    EXPECT_EQ(Children("/DCIM/").size(), 3u);
    EXPECT_TRUE(LogText().EndsWith("skasowano plik /DCIM/IMG00002.JPG\n")) << LogText().utf8_string();

    SelectOnlyCardNode(Node("/DCIM/"));
    ClearSent();
    wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(wxNO, &question));
    EXPECT_EQ(question.utf8_string(),
              std::string("Czy skasować zawartość podkatalogu?\n/DCIM/\nLiczba plików w katalogu: 3"));
    Pump(300);
    EXPECT_TRUE(SentToCamera().empty());
    EXPECT_EQ(Children("/DCIM/").size(), 3u);

    wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(wxYES, nullptr));
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(SentFrames()[1], "$_U6\r/DCIM/");
    EXPECT_TRUE(Node("/DCIM/").IsOk());
    EXPECT_TRUE(Children("/DCIM/").empty());
}

// Names as the card holds them: a name with spaces, dashes, commas and
// semicolons is shown whole with its size, and the buffer's source line names
// the file it came from (a RAW file's in the form it came in); a name that is
// no UTF-8 (here Latin-2, 0xB3 is "ł") is shown readably while its node keeps
// the camera's bytes, which the requests and the delete question use.
TEST_F(CardFrameTest, NamesAreShownAndRequestedAsTheCardHoldsThem)
{
    const std::vector<std::string> names = {"IMG-0001.JPG", "a;b.jpg", "holiday -beach.jpg",
                                            "my photo (1).jpg", "x, y.jpg"};
    const std::string file = "/D\xB3UGI.TXT";
    const std::string folder = "/ALBUM\xB3/";
    const std::string inner = folder + "A.TXT";
    ASSERT_TRUE(Launch());
    std::filesystem::create_directory(camera->CardDir() + "/NAMES");
    for (const std::string& name : names)
        WriteCardFile("/NAMES/" + name, CardFile("/DCIM/IMG00001.JPG"));
    WriteCardFile("/NAMES/sun -set.RAW", CardFile("/DCIM/IMG00004.RAW"));
    WriteCardFile(file, "no UTF-8");
    std::filesystem::create_directory(camera->CardDir() + folder);
    WriteCardFile(inner, "abc");
    ASSERT_TRUE(Search());
    Click(FindButton("FOTO"));
    ASSERT_TRUE(WaitDone());
    List("/");
    List("/NAMES/");

    const std::vector<Child> listed = Children("/NAMES/");
    ASSERT_EQ(listed.size(), names.size() + 1);
    const std::string size = SizeTextOf(CardFile("/DCIM/IMG00001.JPG").size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto node = std::find_if(listed.begin(), listed.end(),
                                       [&](const Child& c) { return c.path == "/NAMES/" + name; });
        ASSERT_NE(node, listed.end());
        EXPECT_EQ(node->text.substr(0, name.size() + 2), name + "  ");
        EXPECT_EQ(node->text.substr(node->text.size() - size.size() - 2), "  " + size) << node->text;
    }
    struct Fetched {
        std::string name;
        int rawChoice;  // -1: not a RAW file
        std::string payload, bufferName;
    };
    for (const Fetched& c : {Fetched{"holiday -beach.jpg", -1, "NAMES/holiday -beach.jpg", "holiday -beach.JPG"},
                             Fetched{"sun -set.RAW", 2, "NAMES/sun -set.RAW -BMP", "sun -set.BMP"}}) {
        SCOPED_TRACE(c.name);
        const wxTreeItemId node = Node(wxString::FromUTF8("/NAMES/" + c.name));
        ASSERT_TRUE(node.IsOk());
        if (c.rawChoice >= 0) {
            SelectOnlyCardNode(node);
            mainWindow.cardTree->Refresh();
            ASSERT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 3000));
            mainWindow.rawImportRadio->SetSelection(c.rawChoice);
        }
        ClearSent();
        FetchGivingUpThePicture(node);
        ASSERT_TRUE(WaitDone());
        const Frames sent = SentFrames();
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[1].substr(sent[1].find('\r') + 1), c.payload);
        // (A RAW file's line goes on with the form it came in.)
        EXPECT_TRUE(mainWindow.fileSourceLabel->GetLabelText().Contains("NAMES/" + c.bufferName))
            << mainWindow.fileSourceLabel->GetLabelText().utf8_string();
    }

    const wxTreeItemId fileNode = Node(CardText(file));
    ASSERT_TRUE(fileNode.IsOk());
    EXPECT_EQ(CardBytes(CardNodeData(mainWindow.cardTree, fileNode)->path), file);
    EXPECT_TRUE(mainWindow.cardTree->GetItemText(fileNode).StartsWith(ShownCardText(file.substr(1)) + "  "));
    const wxTreeItemId folderNode = Node(CardText(folder));
    ASSERT_TRUE(folderNode.IsOk());
    EXPECT_EQ(mainWindow.cardTree->GetItemText(folderNode), ShownCardText(folder.substr(1)));
    ClearSent();
    List(CardText(folder));
    ASSERT_GE(SentFrames().size(), 2u);
    EXPECT_EQ(SentFrames()[1], "$_C8\r" + folder);
    ASSERT_EQ(Children(CardText(folder)).size(), 1u);
    EXPECT_EQ(CardBytes(CardNodeData(mainWindow.cardTree, Node(CardText(inner)))->path), inner);

    wxString question;
    SelectOnlyCardNode(fileNode);
    ClearSent();
    wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(wxYES, &question));
    EXPECT_EQ(question, wxString::FromUTF8("Czy skasować plik?\n") + ShownCardText(file.substr(1)));
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_U10\r" + file, "$_F0\r"}));
    EXPECT_FALSE(Node(CardText(file)).IsOk());
}
