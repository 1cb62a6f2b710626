// Photo, listing, fetching and deleting against the simulated camera, started
// as the window's handlers start them: the frames on the line, the listing,
// the picture buffer and the card afterwards.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CardEngine.h"

using Z = ZmienneStatyczne;

namespace {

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

class PhotoTest : public CardEngineTest {
protected:
    PhotoTest()
    {
        simOptions.nextPictureNumber = 5;
        simOptions.pictureBytes = 900;
        simOptions.packetSize = 1000;
    }
};

}  // namespace

// The whole exchange of a photo in mode 2, frame by frame, and the picture in
// the buffer afterwards.
TEST_F(PhotoTest, PhotoInModeTwoSendsTheFiveFramesAndFillsTheBuffer)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const wxArrayString& modes = view.photoSettings.back().modes;
    ASSERT_GE(modes.size(), 2u);
    ASSERT_NE(modes[1].Find("(2)"), wxNOT_FOUND);
    const size_t from = view.lines.size();
    TrybPolecen().TakePhoto(modes[1], RAW_IMPORT_MINI_JPG);
    ASSERT_TRUE(Done()) << Calls();

    EXPECT_EQ(SentToCamera(), (Frames{"$1F0\r", "$2P1\r2", "$3D22\r/DCIM/IMG00005.JPG -MJ",
                                      "$4D0\r", "$5F0\r"}));
    EXPECT_EQ(Z::bufferFolder.utf8_string(), "/DCIM/");
    EXPECT_EQ(Z::bufferFileName.utf8_string(), "IMG00005.JPG");
    EXPECT_EQ(pictureState.bufferSize, 900);
    EXPECT_EQ(Buffer(), CardFile("/DCIM/IMG00005.JPG"));
    EXPECT_EQ(view.Find("TransferBegun 1", from), int(from)) << Calls();
    EXPECT_GE(view.Find("FileArrived", from), 0) << Calls();
    EXPECT_TRUE(view.asked.empty()) << Calls();
}

// An error answer to the photo request ends the list at once (no closing
// frame), and the camera's code is told in words.
TEST_F(PhotoTest, ErrorAnswerToPhotoEndsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    camera->ErrorFor("P", 7, 1);
    TrybPolecen().TakePhoto(view.photoSettings.back().modes[0], RAW_IMPORT_MINI_JPG);
    ASSERT_TRUE(Until([&] { return !view.asked.empty() && Idle(); })) << Calls();
    RunFor(500);
    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_DEVICE_ERROR});
    EXPECT_TRUE(LastAsked().StartsWith(wxString::FromUTF8(
        "Odebrany komunikat błędu:\n  (7)  \nbłąd przesłanego parametru (błędny string lub zakres)")))
        << LastAsked();
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_P1\r1"}));
    EXPECT_FALSE(engineTimers.replyTimer->IsRunning());
}

// Listing keeps the entries in the order the camera sent them (here its
// folders first) with their exact fields; listing a folder again starts it
// from nothing, and re-listing a parent forgets what was below it.
TEST_F(CardEngineTest, ListingFillsTheModelAndRelistingReplacesIt)
{
    ASSERT_NO_FATAL_FAILURE(MakeCard());
    WriteCardFile("/AAA.TXT", "abc");
    ASSERT_NO_FATAL_FAILURE(Open());

    ASSERT_NO_FATAL_FAILURE(List("/"));
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_C1\r/", "$_C0\r", "$_C0\r", "$_C0\r", "$_C0\r",
                                    "$_F0\r"}));
    const CardFolder* model = cardListing.Folder("/");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->listed);
    EXPECT_EQ(Listed("/"), (std::vector<std::string>{"/DCIM/", "/EMPTY/", "/AAA.TXT", "/NOTES.TXT"}));
    ASSERT_EQ(model->entries.size(), 4u);
    EXPECT_EQ(model->entries[0].name, "DCIM/");
    EXPECT_EQ(model->entries[0].kind, KIND_FOLDER);
    EXPECT_EQ(model->entries[0].size, -1);  // a folder has no size
    const CardEntry& notes = model->entries[3];
    EXPECT_EQ(notes.name, "NOTES.TXT");
    EXPECT_EQ(notes.kind, KIND_FILE);
    EXPECT_EQ(notes.size, int64_t(CardFile("/NOTES.TXT").size()));
    EXPECT_EQ(notes.date + " " + notes.time, "2009-05-11 08:00:00");
    EXPECT_EQ(view.Count("CardListingEnded / 1"), 1);

    ClearSent();
    ASSERT_NO_FATAL_FAILURE(List("/DCIM/"));
    EXPECT_EQ(SentFrames()[1], "$_C6\r/DCIM/");
    const int again = int(view.lines.size());
    ASSERT_NO_FATAL_FAILURE(List("/DCIM/"));
    EXPECT_EQ(view.Find("CardFolderCleared /DCIM/", again), again) << Calls();
    EXPECT_EQ(Listed("/DCIM/"), (std::vector<std::string>{"/DCIM/IMG00001.JPG", "/DCIM/IMG00002.JPG",
                                                          "/DCIM/IMG00003.JPG", "/DCIM/IMG00004.RAW"}));
    const CardEntry& first = cardListing.Folder("/DCIM/")->entries[0];
    EXPECT_EQ(first.date + " " + first.time, "2009-06-10 13:22:24");
    EXPECT_EQ(first.size, int64_t(CardFile("/DCIM/IMG00001.JPG").size()));

    ASSERT_NO_FATAL_FAILURE(List("/"));
    EXPECT_EQ(Listed("/").size(), 4u);
    // Listed anew, the root knows its folders again, but not their contents.
    ASSERT_NE(cardListing.Folder("/DCIM/"), nullptr);
    EXPECT_TRUE(cardListing.Folder("/DCIM/")->entries.empty());
    EXPECT_FALSE(cardListing.Folder("/DCIM/")->listed);
}

// Fetched files are byte-for-byte the card's, for packet sizes up to the
// ring's limit, one byte packets of 7 and sizes that are a multiple of the
// packet (no empty packet is asked for then).
TEST_F(CardEngineTest, FetchedFilesEqualTheCardFiles)
{
    ASSERT_NO_FATAL_FAILURE(MakeCard());
    WriteCardFile("/TRICKY.DAT", TrickyBytes(2040));
    ASSERT_NO_FATAL_FAILURE(OpenWithDcimListed());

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
        const size_t asked = view.asked.size();
        const bool unsaved = pictureState.unsaved;
        Fetch(c.path);
        ASSERT_TRUE(Done()) << Calls();

        // The file before goes only after the user's Yes: it was not saved.
        EXPECT_EQ(view.CodesAsked(asked),
                  unsaved ? std::vector<unsigned>{MSG_CONFIRM_DISCARD_PICTURE} : std::vector<unsigned>{});
        EXPECT_EQ(Buffer(), card);
        EXPECT_EQ(Z::bufferFileName.utf8_string(), c.path.substr(c.path.rfind('/') + 1));
        ASSERT_FALSE(view.ended.empty());
        EXPECT_EQ(view.ended.back().outcome, TransferOutcome::Done);
        EXPECT_EQ(view.ended.back().received, int64_t(card.size()));
        const Frames sent = SentFrames();
        ASSERT_GE(sent.size(), 3u);
        EXPECT_EQ(sent[1], "$_D" + std::to_string(c.payload.size()) + "\r" + c.payload);
        const size_t packets = (card.size() + c.packet - 1) / c.packet;
        EXPECT_EQ(sent.size(), packets + 3);
        EXPECT_EQ(sent.back(), "$_F0\r");
    }
}

// A RAW file fetched in the BMP form carries the suffix and comes back as
// the BMP the header names.
TEST_F(CardEngineTest, RawFileFetchedAsBmpIsRequestedWithSuffix)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithDcimListed());
    Fetch("/DCIM/IMG00004.RAW", RAW_IMPORT_BMP);
    ASSERT_TRUE(Done()) << Calls();

    EXPECT_EQ(SentFrames()[1], "$_D22\rDCIM/IMG00004.RAW -BMP");
    EXPECT_EQ(Z::bufferFileName.utf8_string(), "IMG00004.BMP");
    EXPECT_EQ(pictureState.bufferRawForm, RAW_IMPORT_BMP);
    EXPECT_EQ(Buffer().substr(0, 2), "BM");
}

// Deleting a file takes it out of its folder; deleting a folder's contents
// empties the folder and keeps it; answering No sends nothing.
TEST_F(CardEngineTest, DeletingUpdatesTheListingAndTheCard)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithDcimListed());

    view.answers[MSG_CONFIRM_DELETE_FILE] = ANSWER_YES;
    TrybPolecen().DeleteCardEntry("/DCIM/IMG00002.JPG");
    ASSERT_TRUE(Done()) << Calls();
    EXPECT_EQ(view.TextsAsked(), std::vector<wxString>{wxString::FromUTF8("Czy skasować plik?\nIMG00002.JPG")});
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_U18\r/DCIM/IMG00002.JPG", "$_F0\r"}));
    EXPECT_EQ(view.Count("CardEntryRemoved /DCIM/IMG00002.JPG"), 1);
    EXPECT_EQ(Listed("/DCIM/").size(), 3u);
    EXPECT_EQ(cardListing.FileCount("/DCIM/"), 3);
    EXPECT_TRUE(CardFile("/DCIM/IMG00002.JPG").empty());

    ClearSent();
    view.answers[MSG_CONFIRM_DELETE_FOLDER] = ANSWER_NO;
    TrybPolecen().DeleteCardEntry("/DCIM/");
    RunFor(300);
    EXPECT_EQ(view.TextsAsked(1), std::vector<wxString>{wxString::FromUTF8(
                                      "Czy skasować zawartość podkatalogu?\n/DCIM/\nLiczba plików w katalogu: 3")});
    EXPECT_TRUE(SentToCamera().empty());
    EXPECT_EQ(Listed("/DCIM/").size(), 3u);

    view.answers[MSG_CONFIRM_DELETE_FOLDER] = ANSWER_YES;
    TrybPolecen().DeleteCardEntry("/DCIM/");
    ASSERT_TRUE(Done()) << Calls();
    EXPECT_EQ(view.CodesAsked(2), std::vector<unsigned>{MSG_CONFIRM_DELETE_FOLDER});
    EXPECT_EQ(SentFrames()[1], "$_U6\r/DCIM/");
    EXPECT_EQ(view.Count("CardEntryRemoved /DCIM/"), 1);
    ASSERT_NE(cardListing.Folder("/DCIM/"), nullptr);
    EXPECT_TRUE(cardListing.Folder("/DCIM/")->entries.empty());
    EXPECT_EQ(cardListing.FileCount("/DCIM/"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(CardDir() + "/DCIM"));
}

// A card written by another device may hold names that are no UTF-8 (here
// Latin-2, 0xB3 is "ł"). Such a name is listed, and then fetched, listed and
// deleted by the bytes the camera listed: it used to be sent re-encoded as
// UTF-8 (0xC2 0xB3), which names no file on the card.
TEST_F(CardEngineTest, NamesThatAreNoUtf8AreRequestedByTheirOwnBytes)
{
    const std::string file = "/D\xB3UGI.TXT";  // name bytes: 9
    const std::string folder = "/ALBUM\xB3/";
    const std::string inner = folder + "A.TXT";
    ASSERT_NO_FATAL_FAILURE(MakeCard());
    WriteCardFile(file, TrickyBytes(1500));
    std::filesystem::create_directory(CardDir() + folder);
    WriteCardFile(inner, "abc");
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(List("/"));
    const std::vector<std::string> root = Listed("/");
    EXPECT_NE(std::find(root.begin(), root.end(), file), root.end());
    EXPECT_NE(std::find(root.begin(), root.end(), folder), root.end());

    // Fetch: the D frame names the file by its bytes, the buffer is the file.
    ClearSent();
    Fetch(file);
    ASSERT_TRUE(Done()) << Calls();
    ASSERT_GE(SentFrames().size(), 3u);
    EXPECT_EQ(SentFrames()[1], "$_D9\r" + file.substr(1));
    EXPECT_EQ(Buffer(), CardFile(file));
    EXPECT_EQ(CardBytes(Z::bufferFileName), file.substr(1));

    // Listing the folder sends its bytes and finds them again in the answers.
    ClearSent();
    ASSERT_NO_FATAL_FAILURE(List(folder));
    ASSERT_GE(SentFrames().size(), 2u);
    EXPECT_EQ(SentFrames()[1], "$_C8\r" + folder);
    EXPECT_EQ(Listed(folder), std::vector<std::string>{inner});

    // Deleting the file, asked about by its name as shown, and then the
    // folder's contents.
    view.answers[MSG_CONFIRM_DELETE_FILE] = ANSWER_YES;
    view.answers[MSG_CONFIRM_DELETE_FOLDER] = ANSWER_YES;
    const size_t asked = view.asked.size();
    ClearSent();
    TrybPolecen().DeleteCardEntry(CardText(file));
    ASSERT_TRUE(Done()) << Calls();
    EXPECT_EQ(view.TextsAsked(asked),
              std::vector<wxString>{wxString::FromUTF8("Czy skasować plik?\n") + ShownCardText(file.substr(1))});
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_U10\r" + file, "$_F0\r"}));
    EXPECT_FALSE(std::filesystem::exists(CardDir() + file));
    EXPECT_EQ(view.Count("CardEntryRemoved " + file), 1);

    ClearSent();
    TrybPolecen().DeleteCardEntry(CardText(folder));
    ASSERT_TRUE(Done()) << Calls();
    EXPECT_EQ(SentFrames()[1], "$_U8\r" + folder);
    EXPECT_TRUE(std::filesystem::is_empty(CardDir() + folder));
    EXPECT_TRUE(Listed(folder).empty());
}
