// The import of card entries into a folder, started as the import dialog's
// OK starts it: the requests on the line, the files written (whole, under
// their names, nothing else left in the folder), the card after a delete
// after the import, a stop asked for while a file is on the line, and the
// summary the view is told with its text.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CardEngine.h"
#include "support/DiskFiles.h"
#include "command/CardImport.h"
#include "command/TransferCancel.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> DCIM_FILES = {"/DCIM/IMG00001.JPG", "/DCIM/IMG00002.JPG", "/DCIM/IMG00003.JPG",
                                             "/DCIM/IMG00004.RAW"};

// The frames that open a list step with a path: what was listed, fetched or
// deleted, in order ("$_C6\r/DCIM/", "$_D17\rDCIM/IMG00001.JPG", ...).
Frames Opened(const Frames& frames)
{
    Frames out;
    for (const std::string& f : frames)
        if (f != "$_F0\r" && f != "$_C0\r" && f != "$_D0\r")
            out.push_back(f);
    return out;
}

std::string Fetched(const std::string& path, const std::string& suffix = "")
{
    const std::string payload = path.substr(1) + suffix;
    return "$_D" + std::to_string(payload.size()) + "\r" + payload;
}

class ImportEngineTest : public CardEngineTest {
protected:
    // The window's state before its import: the card's root listed, /DCIM/ not yet.
    void SetUp() override
    {
        CardEngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(List("/"));
        ClearSent();
    }

    // /DCIM/ with its sub-folders into `into`, as the dialog asks for it.
    static ImportRequest DcimInto(const std::string& into, int rawForm = RAW_IMPORT_RAW, bool deleteAfter = false)
    {
        ImportRequest request;
        request.selection.cardPaths = {"/DCIM/"};
        request.selection.subfolders = true;
        request.destination = wxString::FromUTF8(into);
        request.rawForm = rawForm;
        request.deleteAfter = deleteAfter;
        return request;
    }

    bool Ended() { return Until([] { return !ImportRunning() && Idle(); }) && view.importEnded; }

    wxString SummaryText() const { return ImportSummaryText(view.importSummary); }
};

// Every byte at the line rate, 500 bytes a packet (about 45 ms), so that a
// stop comes while a file is on the line.
class ImportAtLineRateTest : public ImportEngineTest {
protected:
    static constexpr int PACKET = 500;

    ImportAtLineRateTest()
    {
        simOptions.packetSize = PACKET;
        simOptions.paceBytes = true;
    }
};

}  // namespace

// A folder not listed yet is listed first; then each file is fetched once,
// the RAW file as it is, and arrives byte for byte under the folder's name.
// Nothing is asked, and the summary counts the files and their bytes.
TEST_F(ImportEngineTest, AFolderNotListedYetIsListedThenArrivesByteForByte)
{
    const std::string into = Folder() + "/zdjęcia";
    ASSERT_TRUE(StartImport(DcimInto(into)));
    ASSERT_TRUE(Ended()) << Calls();

    EXPECT_EQ(Opened(SentFrames()), (Frames{"$_C6\r/DCIM/", Fetched(DCIM_FILES[0]), Fetched(DCIM_FILES[1]),
                                            Fetched(DCIM_FILES[2]), Fetched(DCIM_FILES[3], " -RAW")}));
    std::set<std::string> expected;
    int64_t bytes = 0;
    for (const std::string& file : DCIM_FILES) {
        expected.insert(file.substr(1));
        EXPECT_TRUE(ReadAll(into + file) == CardFile(file)) << file;
        bytes += int64_t(CardFile(file).size());
    }
    EXPECT_EQ(FilesUnder(into), expected);
    EXPECT_TRUE(view.asked.empty()) << Calls();
    EXPECT_GE(view.Find("ImportBegun 4 " + std::to_string(bytes) + " 0"), 0) << Calls();

    const ImportSummary& summary = view.importSummary;
    EXPECT_EQ(summary.end, ImportEnd::Completed);
    EXPECT_EQ(summary.imported, 4);
    EXPECT_EQ(summary.importedBytes, bytes);
    EXPECT_EQ(summary.skipped, 0);
    EXPECT_EQ(summary.deleted, 0);
    EXPECT_EQ(summary.notTried, 0);
    EXPECT_TRUE(summary.failures.empty());
    const wxString text = SummaryText();
    EXPECT_TRUE(text.StartsWith(wxString::FromUTF8(("Import zakończony.\nZaimportowano plików: 4 (" +
                                                    std::to_string(bytes) + " B)\nPominięto, już na dysku: 0\n")
                                                       .c_str())))
        << text;
    EXPECT_FALSE(text.Contains(wxString::FromUTF8("Usunięto z karty"))) << text;
}

// The file already on disk is skipped and stays on the card; each file the
// import wrote is deleted from the card once it is on disk, and only those,
// without a question. The RAW file comes in the form asked for.
TEST_F(ImportEngineTest, DeleteAfterRemovesExactlyTheFilesWritten)
{
    const std::string into = Folder() + "/kopia";
    std::map<std::string, std::string> before;
    for (const std::string& file : DCIM_FILES)
        before[file] = CardFile(file);
    fs::create_directories(into + "/DCIM");
    std::ofstream(into + "/DCIM/IMG00002.JPG", std::ios::binary) << before["/DCIM/IMG00002.JPG"];

    ASSERT_TRUE(StartImport(DcimInto(into, RAW_IMPORT_MINI_JPG, true)));
    ASSERT_TRUE(Ended()) << Calls();

    // Each delete follows its file's write; the skipped file is neither fetched nor deleted.
    EXPECT_EQ(Opened(SentFrames()),
              (Frames{"$_C6\r/DCIM/", Fetched("/DCIM/IMG00001.JPG"), "$_U18\r/DCIM/IMG00001.JPG",
                      Fetched("/DCIM/IMG00003.JPG"), "$_U18\r/DCIM/IMG00003.JPG", Fetched("/DCIM/IMG00004.RAW", " -MJ"),
                      "$_U18\r/DCIM/IMG00004.RAW"}));
    EXPECT_TRUE(view.asked.empty()) << Calls();
    for (const char* gone : {"/DCIM/IMG00001.JPG", "/DCIM/IMG00003.JPG", "/DCIM/IMG00004.RAW"}) {
        EXPECT_TRUE(CardFile(gone).empty()) << gone;
        EXPECT_EQ(view.Count(std::string("CardEntryRemoved ") + gone), 1) << gone;
    }
    EXPECT_TRUE(CardFile("/DCIM/IMG00002.JPG") == before["/DCIM/IMG00002.JPG"]);
    EXPECT_EQ(view.Find("CardEntryRemoved /DCIM/IMG00002.JPG"), -1);
    EXPECT_FALSE(CardFile("/NOTES.TXT").empty());
    EXPECT_EQ(Listed("/DCIM/"), std::vector<std::string>{"/DCIM/IMG00002.JPG"});

    EXPECT_EQ(FilesUnder(into), (std::set<std::string>{"DCIM/IMG00001.JPG", "DCIM/IMG00002.JPG",
                                                       "DCIM/IMG00003.JPG", "DCIM/IMG00004-mini.jpg"}));
    EXPECT_TRUE(ReadAll(into + "/DCIM/IMG00001.JPG") == before["/DCIM/IMG00001.JPG"]);
    EXPECT_TRUE(ReadAll(into + "/DCIM/IMG00003.JPG") == before["/DCIM/IMG00003.JPG"]);
    EXPECT_EQ(ReadAll(into + "/DCIM/IMG00004-mini.jpg").substr(0, 2), "\xFF\xD8");  // a JPEG

    const ImportSummary& summary = view.importSummary;
    EXPECT_EQ(summary.end, ImportEnd::Completed);
    EXPECT_EQ(summary.imported, 3);
    EXPECT_EQ(summary.skipped, 1);
    EXPECT_EQ(summary.deleted, 3);
    EXPECT_TRUE(summary.failures.empty());
    const wxString text = SummaryText();
    for (const char* line : {"Import zakończony.\n", "\nZaimportowano plików: 3 (",
                             "\nPominięto, już na dysku: 1\n", "\nUsunięto z karty: 3\n"})
        EXPECT_TRUE(text.Contains(wxString::FromUTF8(line))) << line << " in " << text;
}

// Eight packets a file: a stop asked for (Esc,
// "Przerwij", Yes to the question before a page change) while the second
// file is on the line ends the import after the packet on the line with the
// closing frame. The first file stays whole, nothing of the second is left,
// and the summary says it was stopped.
TEST_F(ImportAtLineRateTest, AStopDuringTheSecondFileEndsAfterThePacketOnTheLine)
{
    for (size_t i = 0; i < DCIM_FILES.size(); ++i)
        WriteCardFile(DCIM_FILES[i], std::string(8 * PACKET, char('a' + i)));
    const std::string into = Folder() + "/przerwany";
    const Frames second = {"$_F0\r", Fetched(DCIM_FILES[1])};

    ASSERT_TRUE(StartImport(DcimInto(into)));
    // The second file's second packet is on the line.
    size_t from = 0;
    ASSERT_TRUE(Until([&] {
        const Frames sent = SentFrames();
        const auto at = std::search(sent.begin(), sent.end(), second.begin(), second.end());
        from = size_t(at - sent.begin());
        return at != sent.end() && sent.end() - at >= 4;
    })) << Calls();
    const ImportProgress progress = view.lastImportProgress;
    EXPECT_EQ(progress.fileIndex, 2);
    EXPECT_EQ(progress.fileCount, 4);
    EXPECT_TRUE(ImportProgressText(progress).StartsWith("plik 2 z 4")) << ImportProgressText(progress);
    RequestCardOperationStop();
    ASSERT_TRUE(Ended()) << Calls();
    RunFor(500);  // nothing more goes out

    const Frames sent = SentFrames();
    Frames expected = second;
    const size_t packets = sent.size() - from - 3;
    expected.insert(expected.end(), packets, "$_D0\r");
    expected.push_back("$_F0\r");
    EXPECT_EQ(Frames(sent.begin() + long(from), sent.end()), expected);
    EXPECT_GE(packets, 2u);
    EXPECT_LT(packets, 8u);
    EXPECT_TRUE(view.asked.empty()) << Calls();

    EXPECT_EQ(FilesUnder(into), std::set<std::string>{"DCIM/IMG00001.JPG"});
    EXPECT_TRUE(ReadAll(into + DCIM_FILES[0]) == CardFile(DCIM_FILES[0]));

    const ImportSummary& summary = view.importSummary;
    EXPECT_EQ(summary.end, ImportEnd::Stopped);
    EXPECT_EQ(summary.endReason, wxString::FromUTF8("Import przerwany przez użytkownika"));
    EXPECT_EQ(summary.imported, 1);
    EXPECT_EQ(summary.notTried, 3);
    const wxString text = SummaryText();
    EXPECT_TRUE(text.StartsWith(wxString::FromUTF8(
        "Import przerwany: Import przerwany przez użytkownika\nZaimportowano plików: 1 (4000 B)\n")))
        << text;
    EXPECT_TRUE(text.Contains(wxString::FromUTF8("\nNie pobrano po przerwaniu: 3\n"))) << text;
}
