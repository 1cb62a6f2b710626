// A RAW picture of the card fetched through the real window: the choice of
// the form it is imported in lasts from one run to the next, and the source
// line and the proposed file name tell which form the buffer holds.
#include <fstream>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "command/CardFixture.h"
#include "app/MainWindowParts.h"
#include "pictures/PictureWindowFixture.h"
#include "sim/SimPictures.h"

namespace {

using Z = ZmienneStatyczne;

// A card that holds IMG00021.RAW, a 640 x 480 picture of 614 kB.
class RawImportTest : public CardFrameTest {
protected:
    RawImportTest()
    {
        rememberCamera = false;
        simOptions.packetSize = 1020;
    }

    void SetUp() override
    {
        CardFrameTest::SetUp();
        SetFilePromptForTests(&prompt);
    }

    void TearDown() override
    {
        SetFilePromptForTests(nullptr);
        CardFrameTest::TearDown();
    }

    // Starts the window with `settings` in tevoset.ini (after the lines that
    // lead the search to the camera), puts the RAW picture on the card and
    // selects its row.
    void OpenWithRawRow(const std::string& settings)
    {
        std::ofstream("tevoset.ini") << ">com 1\n>baud 7\n" << settings;
        Open();
        WriteCardFile("/DCIM/IMG00021.RAW", tevo3sim::EncodeRaw(tevo3sim::DrawScene(640, 480, 1)));
        ASSERT_EQ(CardFile("/DCIM/IMG00021.RAW").size(), 614464u);
        List("/");
        List("/DCIM/");
        SelectRow("/DCIM/IMG00021.RAW");
        ASSERT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 3000));
    }

    static void SelectRow(const wxString& path)
    {
        SelectOnlyCardNode(Node(path));
        mainWindow.cardTree->Refresh();
    }

    // Double-clicks the row and waits for the file to be shown.
    void Fetch(const wxString& path)
    {
        ClearSent();
        Activate(Node(path));
        ASSERT_TRUE(WaitDone(60000)) << path.utf8_string();
    }

    // Presses save and picks `folder`; returns the name the file prompt
    // proposed (the prompt's answer is queued by the caller).
    std::string SaveProposal(const wxString& folder)
    {
        prompt.fileRequests.clear();
        prompt.folderReplies.push_back(folder);
        Click(PhotoButton(1));
        Pump(20);
        if (prompt.fileRequests.empty())
            return std::string();
        return prompt.fileRequests.back().defaultName.utf8_string();
    }

    static std::string SourceLine()
    {
        return mainWindow.fileSourceLabel->GetLabelText().utf8_string();
    }

    ScriptedPrompt prompt;
};

// The choice used to start at "mini-JPG" at every start: a file that names
// another one now starts with it, the download asks for it, and the choice
// made last is what the next run starts with.
TEST_F(RawImportTest, ChoiceLastsFromOneRunToTheNext)
{
    OpenWithRawRow(">raw_import 2\n");
    EXPECT_EQ(mainWindow.rawImportRadio->GetSelection(), 2);
    Fetch("/DCIM/IMG00021.RAW");
    EXPECT_EQ(SentFrames()[1], "$_D22\rDCIM/IMG00021.RAW -BMP");

    mainWindow.rawImportRadio->SetSelection(1);
    frame->Close(true);
    Pump(100);
    frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(50);
    EXPECT_EQ(mainWindow.rawImportRadio->GetSelection(), 1);

    // A value that is no choice of the box leaves the start one.
    frame->Close(true);
    Pump(100);
    std::ofstream("tevoset.ini") << ">com 1\n>baud 7\n>raw_import 4\n";
    frame = new FotoTevo3Frame(nullptr);
    frame->Show();
    Pump(50);
    EXPECT_EQ(mainWindow.rawImportRadio->GetSelection(), 0);
}

// Each form the picture can be imported in: the source line under the
// picture says which one and its pixel size, and the proposed name says it
// too (a mini-JPG used to be proposed as IMG00021.jpg, like the full JPG).
// Accepting the proposal writes the buffer's bytes unchanged.
TEST_F(RawImportTest, SourceLineAndProposedNameTellTheForm)
{
    OpenWithRawRow("");
    const struct {
        int choice;
        const char* shown;
        const char* proposed;
    } cases[] = {
        {0, "DCIM/IMG00021.JPG (plik RAW pobrany jako mini-JPG, 160×120 px)", "IMG00021-mini.jpg"},
        {1, "DCIM/IMG00021.JPG (plik RAW pobrany jako JPG, 640×480 px)", "IMG00021.jpg"},
        {2, "DCIM/IMG00021.BMP (plik RAW pobrany jako BMP, 640×480 px)", "IMG00021.bmp"},
        {3, "DCIM/IMG00021.RAW (plik RAW pobrany jako RAW, 640×480 px)", "IMG00021.raw"},
    };
    const wxString folder = wxString::FromUTF8(workDir->Path());
    for (const auto& c : cases) {
        SelectRow("/DCIM/IMG00021.RAW");
        mainWindow.rawImportRadio->SetSelection(c.choice);
        Fetch("/DCIM/IMG00021.RAW");
        EXPECT_EQ(SourceLine(), std::string("źródło pliku: ") + c.shown);

        const wxString target = folder + "/" + c.proposed;
        prompt.fileReplies.push_back({true, ScriptedPrompt::For(target)});
        EXPECT_EQ(SaveProposal(folder), c.proposed);
        EXPECT_EQ(ReadBytes(target), Buffer()) << c.proposed;
    }

    // A file that is no RAW picture is told as before: nothing stays of the
    // RAW import.
    SelectRow("/DCIM/IMG00001.JPG");
    ASSERT_TRUE(WaitFor([] { return !mainWindow.rawImportRadio->IsEnabled(); }, 3000));
    Fetch("/DCIM/IMG00001.JPG");
    EXPECT_EQ(SourceLine(), "źródło pliku: DCIM/IMG00001.JPG");
    prompt.fileReplies.push_back({false, FilePromptAnswer()});
    EXPECT_EQ(SaveProposal(folder), "IMG00001.jpg");

    // The photo comes as the camera's mini-JPG, and is named for it: it used
    // to be proposed under the full picture's name.
    mainWindow.photoModeChoice->SetSelection(1);
    ClearSent();
    bool done = false;
    // The JPG fetched before was not saved.
    wxTEST_DIALOG(Click(PhotoButton(0)); done = WaitDone(), ExpectMessageBox(wxYES, nullptr));
    ASSERT_TRUE(done);
    ASSERT_GE(SentFrames().size(), 3u);
    const std::string photo = SentFrames()[2];
    ASSERT_EQ(photo.substr(photo.size() - 4), " -MJ") << photo;
    const std::string name = (Z::bufferFolder + Z::bufferFileName).utf8_string();
    EXPECT_EQ(photo.substr(photo.find('\r') + 1), name + " -MJ");
    EXPECT_EQ(SourceLine(), "źródło pliku: " + name + " (mini-JPG)");
    const std::string stem = Z::bufferFileName.BeforeLast('.').utf8_string();
    prompt.fileReplies.push_back({false, FilePromptAnswer()});
    EXPECT_EQ(SaveProposal(folder), stem + "-mini.jpg");
}

}  // namespace
