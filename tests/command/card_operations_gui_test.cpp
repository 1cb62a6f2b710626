// Photo, listing, fetching and deleting against the simulated camera, driven
// through the real window as the user drives it.
#include <filesystem>
#include <string>
#include <vector>

#include <wx/textctrl.h>

#include "CardFixture.h"
#include "app/MainWindowParts.h"
#include "command/CardText.h"
#include "link/SharedState.h"
#include "pictures/CardListing.h"
#include "pictures/PicturePanelView.h"

using Z = ZmienneStatyczne;
using Frames = std::vector<std::string>;

namespace {

std::string SizeTextOf(size_t bytes)
{
    return std::to_string(bytes / 1000) + "k" + std::to_string(bytes % 1000 / 100);
}

// Bytes that look like answer forms and line ends, to make sure a data packet
// is taken by its length alone.
std::string TrickyBytes(size_t n)
{
    const std::string pattern("$E1\r2\r$B1\r9\r$A1D\0\xff", 16);
    std::string out;
    while (out.size() < n)
        out += pattern;
    out.resize(n);
    return out;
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

// The whole exchange of a photo in mode 2, frame by frame, and the picture in
// the buffer afterwards.
TEST_F(PhotoTest, PhotoInModeTwoSendsTheFiveFramesAndFillsTheBuffer)
{
    Open();
    mainWindow.photoModeChoice->SetSelection(1);
    ASSERT_NE(mainWindow.photoModeChoice->GetString(1).Find("(2)"), wxNOT_FOUND);
    Click(PhotoButton(0));
    ASSERT_TRUE(WaitDone());

    EXPECT_EQ(SentToCamera(), (Frames{"$1F0\r", "$2P1\r2", "$3D22\r/DCIM/IMG00005.JPG -MJ",
                                      "$4D0\r", "$5F0\r"}));
    EXPECT_EQ(Z::bufferFolder.utf8_string(), "/DCIM/");
    EXPECT_EQ(Z::bufferFileName.utf8_string(), "IMG00005.JPG");
    EXPECT_EQ(pictureState.bufferSize, 900);
    EXPECT_EQ(Buffer(), CardFile("/DCIM/IMG00005.JPG"));
    EXPECT_EQ(mainWindow.bufferedSizeCtrl->GetValue().utf8_string(), "900");
    EXPECT_EQ(mainWindow.transferSizeCtrl->GetValue().utf8_string(), "0");
    EXPECT_FALSE(mainWindow.rawImportRadio->IsEnabled());
}

// An error answer to the photo request ends the list at once (no closing
// frame) and leaves the status text on the picture panel.
TEST_F(PhotoTest, ErrorAnswerToPhotoEndsAtOnceAndKeepsTheStatusText)
{
    Open();
    camera->ErrorFor("P", 7, 1);
    wxString text;
    wxTEST_DIALOG(Click(PhotoButton(0)); ASSERT_TRUE(WaitDone()),
                  ExpectMessageBox(wxOK, &text));
    EXPECT_TRUE(text.StartsWith(wxString::FromUTF8("Odebrany komunikat błędu:\n  (7)  \nbłąd przesłanego parametru (błędny string lub zakres)"))) << text.utf8_string();
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_P1\r1"}));

    // Dark pixels of the status text in the panel's top-left corner.
    const wxImage shown = PicturePanelImage().ConvertToImage();
    int dark = 0;
    for (int y = 10; y < 26 && y < shown.GetHeight(); ++y)
        for (int x = 10; x < 200 && x < shown.GetWidth(); ++x)
            dark += shown.GetRed(x, y) < 80 && shown.GetGreen(x, y) < 80;
    EXPECT_GT(dark, 50);
}

// Listing builds the tree with card paths and node texts, sorted; listing
// again shows every entry once, and re-listing a parent drops deeper levels.
TEST_F(CardFrameTest, ListingBuildsTheTreeAndRelistingReplacesChildren)
{
    ASSERT_TRUE(Launch());
    WriteCardFile("/AAA.TXT", "abc");  // sent after the folders, sorted before them
    ASSERT_TRUE(Search());
    Click(FindButton("FOTO"));
    ASSERT_TRUE(WaitDone());
    ClearSent();

    List("/");
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_C1\r/", "$_C0\r", "$_C0\r", "$_C0\r", "$_C0\r",
                                    "$_F0\r"}));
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
    // The engine's listing keeps the order the camera sent (here its folders first; the
    // tree sorts them among the files) and the exact fields.
    const CardFolder* model = cardListing.Folder("/");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->listed);
    std::vector<std::string> order;
    for (const CardEntry& entry : model->entries)
        order.push_back(entry.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/DCIM/", "/EMPTY/", "/AAA.TXT", "/NOTES.TXT"}));
    const CardEntry& notes = model->entries[3];
    EXPECT_EQ(notes.size, int64_t(CardFile("/NOTES.TXT").size()));
    EXPECT_EQ(notes.date + " " + notes.time, "2009-05-11 08:00:00");
    EXPECT_EQ(model->entries[0].size, -1);  // a folder has no size

    ClearSent();
    List("/DCIM/");
    EXPECT_EQ(SentFrames()[1], "$_C6\r/DCIM/");
    List("/DCIM/");
    const std::vector<Child> dcim = Children("/DCIM/");
    ASSERT_EQ(dcim.size(), 4u);
    EXPECT_EQ(dcim[0].text, "IMG00001.JPG  2009-06-10 13:22:24  " +
                                SizeTextOf(CardFile("/DCIM/IMG00001.JPG").size()));
    EXPECT_EQ(dcim[0].path, "/DCIM/IMG00001.JPG");
    EXPECT_EQ(dcim[3].path, "/DCIM/IMG00004.RAW");

    List("/");
    EXPECT_EQ(Children("/").size(), 4u);
    EXPECT_TRUE(Children("/DCIM/").empty());
    // Listed anew, the root knows its folders again, but not their contents.
    ASSERT_NE(cardListing.Folder("/DCIM/"), nullptr);
    EXPECT_TRUE(cardListing.Folder("/DCIM/")->entries.empty());
    EXPECT_FALSE(cardListing.Folder("/DCIM/")->listed);
}

// Fetched files are byte-for-byte the card's, for packet sizes up to the
// ring's limit, one byte packets of 7 and sizes that are a multiple of the
// packet (no empty packet is asked for then).
TEST_F(CardFrameTest, FetchedFilesEqualTheCardFiles)
{
    ASSERT_TRUE(Launch());
    WriteCardFile("/TRICKY.DAT", TrickyBytes(2040));
    ASSERT_TRUE(Search());
    Click(FindButton("FOTO"));
    ASSERT_TRUE(WaitDone());
    List("/");
    List("/DCIM/");

    struct Case {
        int packet;
        std::string path, payload;
    };
    const Case cases[] = {
        {1000, "/DCIM/IMG00001.JPG", "DCIM/IMG00001.JPG"},
        {1020, "/DCIM/IMG00002.JPG", "DCIM/IMG00002.JPG"},
        {7, "/NOTES.TXT", "NOTES.TXT"},      // 119 bytes: 17 packets of 7
        {1020, "/TRICKY.DAT", "TRICKY.DAT"}, // 2 packets of 1020 filling the ring
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " in packets of " + std::to_string(c.packet));
        const std::string card = CardFile(c.path);
        ASSERT_FALSE(card.empty());
        camera->SetPacketSize(c.packet);
        ClearSent();
        if (Buffer().empty()) {
            Activate(Node(c.path));
        } else {  // the file before goes: it was not saved
            wxTEST_DIALOG(Activate(Node(c.path)), ExpectMessageBox(wxYES, nullptr));
        }
        ASSERT_TRUE(WaitDone(30000));

        EXPECT_EQ(Buffer(), card);
        EXPECT_EQ(Z::bufferFileName.utf8_string(), c.path.substr(c.path.rfind('/') + 1));
        EXPECT_EQ(mainWindow.transferSizeCtrl->GetValue().utf8_string(), "0");
        const Frames sent = SentFrames();
        ASSERT_GE(sent.size(), 3u);
        EXPECT_EQ(sent[1], "$_D" + std::to_string(c.payload.size()) + "\r" + c.payload);
        const size_t packets = (card.size() + c.packet - 1) / c.packet;
        EXPECT_EQ(sent.size(), packets + 3);
        EXPECT_EQ(sent.back(), "$_F0\r");
    }
}

// A RAW file fetched while "BMP" is chosen carries the suffix and comes back
// as the BMP the header names.
TEST_F(CardFrameTest, RawFileWithBmpChosenIsRequestedWithSuffix)
{
    Open();
    List("/");
    List("/DCIM/");
    const wxTreeItemId raw = Node("/DCIM/IMG00004.RAW");
    SelectOnlyCardNode(raw);
    mainWindow.cardTree->Refresh();
    ASSERT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 3000));
    mainWindow.rawImportRadio->SetSelection(2);
    ClearSent();
    Activate(raw);
    ASSERT_TRUE(WaitDone());

    EXPECT_EQ(SentFrames()[1], "$_D22\rDCIM/IMG00004.RAW -BMP");
    EXPECT_EQ(Z::bufferFileName.utf8_string(), "IMG00004.BMP");
    EXPECT_EQ(Buffer().substr(0, 2), "BM");
}

// Deleting a file removes its node; deleting a folder's contents empties the
// node and keeps it; answering No sends nothing.
TEST_F(CardFrameTest, DeletingUpdatesTheTreeAndTheCard)
{
    Open();
    List("/");
    List("/DCIM/");
    wxString question;

    SelectOnlyCardNode(Node("/DCIM/IMG00002.JPG"));
    ClearSent();
    wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(wxYES, &question));
    EXPECT_EQ(question.utf8_string(), std::string("Czy skasować plik?\nIMG00002.JPG"));
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_U18\r/DCIM/IMG00002.JPG", "$_F0\r"}));
    EXPECT_FALSE(Node("/DCIM/IMG00002.JPG").IsOk());
    EXPECT_EQ(Children("/DCIM/").size(), 3u);
    EXPECT_EQ(cardListing.FileCount("/DCIM/"), 3);
    EXPECT_TRUE(CardFile("/DCIM/IMG00002.JPG").empty());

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
    EXPECT_TRUE(cardListing.Folder("/DCIM/")->entries.empty());
    EXPECT_EQ(cardListing.FileCount("/DCIM/"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(camera->CardDir() + "/DCIM"));
}

// A card written by another device may hold names that are no UTF-8 (here
// Latin-2, 0xB3 is "ł"). Such a name is listed, shown, and then fetched,
// listed and deleted by the bytes the camera listed: it used to be sent
// re-encoded as UTF-8 (0xC2 0xB3), which names no file on the card.
TEST_F(CardFrameTest, NamesThatAreNoUtf8AreRequestedByTheirOwnBytes)
{
    const std::string file = "/D\xB3UGI.TXT";  // name bytes: 9
    const std::string folder = "/ALBUM\xB3/";
    const std::string inner = folder + "A.TXT";
    ASSERT_TRUE(Launch());
    WriteCardFile(file, TrickyBytes(1500));
    std::filesystem::create_directory(camera->CardDir() + folder);
    WriteCardFile(inner, "abc");
    ASSERT_TRUE(Search());
    Click(FindButton("FOTO"));
    ASSERT_TRUE(WaitDone());
    List("/");

    const wxTreeItemId fileNode = Node(CardText(file));
    ASSERT_TRUE(fileNode.IsOk());
    EXPECT_EQ(CardBytes(CardNodeData(mainWindow.cardTree, fileNode)->path), file);
    EXPECT_TRUE(mainWindow.cardTree->GetItemText(fileNode).StartsWith(
        ShownCardText(file.substr(1)) + "  "));
    const wxTreeItemId folderNode = Node(CardText(folder));
    ASSERT_TRUE(folderNode.IsOk());
    EXPECT_EQ(mainWindow.cardTree->GetItemText(folderNode), ShownCardText(folder.substr(1)));

    // Fetch: the D frame names the file by its bytes, the buffer is the file.
    ClearSent();
    Activate(fileNode);
    ASSERT_TRUE(WaitDone());
    ASSERT_GE(SentFrames().size(), 3u);
    EXPECT_EQ(SentFrames()[1], "$_D9\r" + file.substr(1));
    EXPECT_EQ(Buffer(), CardFile(file));
    EXPECT_EQ(CardBytes(Z::bufferFileName), file.substr(1));

    // Listing the folder sends its bytes and finds them again in the answers.
    ClearSent();
    List(CardText(folder));
    ASSERT_GE(SentFrames().size(), 2u);
    EXPECT_EQ(SentFrames()[1], "$_C8\r" + folder);
    const std::vector<Child> inside = Children(CardText(folder));
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(CardBytes(CardNodeData(mainWindow.cardTree, Node(CardText(inner)))->path), inner);

    // Deleting the file and then the folder's contents.
    wxString question;
    SelectOnlyCardNode(fileNode);
    ClearSent();
    wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(wxYES, &question));
    EXPECT_EQ(question, wxString::FromUTF8("Czy skasować plik?\n") + ShownCardText(file.substr(1)));
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_U10\r" + file, "$_F0\r"}));
    EXPECT_FALSE(std::filesystem::exists(camera->CardDir() + file));
    EXPECT_FALSE(Node(CardText(file)).IsOk());

    SelectOnlyCardNode(Node(CardText(folder)));
    ClearSent();
    wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(wxYES, nullptr));
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(SentFrames()[1], "$_U8\r" + folder);
    EXPECT_TRUE(std::filesystem::is_empty(camera->CardDir() + folder));
    EXPECT_TRUE(Children(CardText(folder)).empty());
}
