// The window's side of an import against the simulated camera: the menu
// item and the button that follow the selection, Ctrl+I or the button and
// the dialog whose choices start it, the progress on the transfer bar, Esc,
// "Przerwij" and a page change that stop it, the summary box at its end, the
// tree after the delete after the import, and the choices remembered. What
// the import itself does (requests, files, card, summary and its text) is
// in import_engine_test.cpp.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "CardFixture.h"
#include "support/DiskFiles.h"
#include "app/MainWindowParts.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "pictures/ImportDialog.h"

namespace fs = std::filesystem;

namespace {

const char* const DCIM_FILES[] = {"/DCIM/IMG00001.JPG", "/DCIM/IMG00002.JPG", "/DCIM/IMG00003.JPG",
                                  "/DCIM/IMG00004.RAW"};

// Takes the import dialog: `choose` sets its controls, then it is accepted.
class ExpectImportDialog : public wxExpectModalBase<ImportDialog, ExpectImportDialog> {
public:
    explicit ExpectImportDialog(std::function<void(ImportDialog*)> choose) : choose_(std::move(choose)) {}

protected:
    int OnInvoked(ImportDialog* dialog) const override
    {
        choose_(dialog);
        return wxID_OK;
    }

private:
    std::function<void(ImportDialog*)> choose_;
};

wxString ProgressLine() { return mainWindow.transferProgressLabel->GetLabel(); }

}  // namespace

class ImportTest : public CardFrameTest {
protected:
    void SetUp() override
    {
        CardFrameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Open());
        List("/");
        frame->Raise();
        Pump(100);
    }

    std::string Destination(const std::string& name) const { return workDir->Path() + "/" + name; }

    // Selects exactly `paths` in the tree.
    static void Select(const std::vector<std::string>& paths)
    {
        SelectOnlyCardNode(Node(wxString::FromUTF8(paths.front())));
        for (size_t i = 1; i < paths.size(); ++i)
            mainWindow.cardTree->SelectItem(Node(wxString::FromUTF8(paths[i])));
        Pump(100);  // the menu item and the button follow at idle time
    }

    static void PressCtrlI()
    {
        mainWindow.cardTree->SetFocus();
        Pump(30);
        wxUIActionSimulator().Char('I', wxMOD_CONTROL);
    }

    // The dialog's choice of the folder `folder`, the rest as it starts.
    static std::function<void(ImportDialog*)> Into(const std::string& folder)
    {
        return [folder](ImportDialog* dialog) { dialog->FolderCtrl()->ChangeValue(wxString::FromUTF8(folder)); };
    }

    // Starts the import with `start` (Ctrl+I or the button), has the dialog
    // take `choose`, runs `during` while it runs and returns the summary box's
    // text once it has been shown.
    static wxString RunImport(const std::function<void()>& start, const std::function<void(ImportDialog*)>& choose,
                              const std::function<void()>& during = {})
    {
        wxString summary;
        bool shown = false;
        wxTEST_DIALOG((start(), during ? during() : void(), WaitFor([&] { return shown; }, 30000)),
                      ExpectImportDialog(choose), ExpectMessageBox(wxOK, &summary, [&] { shown = true; }));
        EXPECT_TRUE(shown) << "no summary";
        return summary;
    }

    std::string Settings() const { return ReadAll(workDir->Path() + "/tevoset.ini"); }
};

// Ctrl+I with the dialog's defaults: the selected folder goes into the folder
// chosen, the summary box comes, the bar is cleared, and the folder and form
// are remembered. Nothing selected, nothing to import.
TEST_F(ImportTest, CtrlIImportsTheSelectionIntoTheFolderChosen)
{
    wxButton* button = FindButton(wxString::FromUTF8("Importuj…"));
    ASSERT_NE(button, nullptr);
    mainWindow.cardTree->UnselectAll();
    Pump(100);
    EXPECT_FALSE(button->IsEnabled());

    Select({"/DCIM/"});
    EXPECT_TRUE(button->IsEnabled());
    const std::string into = Destination("zdjęcia");
    const wxString summary = RunImport(PressCtrlI, [&](ImportDialog* dialog) {
        EXPECT_EQ(dialog->RawFormBox()->GetSelection(), RAW_IMPORT_RAW);
        EXPECT_TRUE(dialog->SubfoldersBox()->GetValue());
        EXPECT_FALSE(dialog->DeleteAfterBox()->GetValue());
        Into(into)(dialog);
    });

    EXPECT_TRUE(summary.StartsWith(wxString::FromUTF8("Import zakończony.\nZaimportowano plików: 4 ("))) << summary;
    std::set<std::string> expected;
    for (const char* file : DCIM_FILES)
        expected.insert(std::string(file).substr(1));
    EXPECT_EQ(FilesUnder(into), expected);
    EXPECT_EQ(ProgressLine(), "");
    EXPECT_EQ(mainWindow.transferGauge->GetValue(), 0);
    const std::string settings = Settings();
    EXPECT_NE(settings.find(">sciezka_import " + into + "\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find(">raw_import_form 3\n"), std::string::npos) << settings;
    EXPECT_TRUE(WaitFor([&] { return button->IsEnabled(); }, 2000));  // ready for the next
}

// The button with the dialog's delete after the import and another RAW
// form: the nodes of the files deleted from the card leave the tree, the
// node of the one skipped (on disk already) stays, and the form is
// remembered.
TEST_F(ImportTest, TheButtonImportsWithTheDialogsDeleteAndRawForm)
{
    const std::string into = Destination("kopia");
    fs::create_directories(into + "/DCIM");
    std::ofstream(into + "/DCIM/IMG00002.JPG", std::ios::binary) << CardFile("/DCIM/IMG00002.JPG");

    Select({"/DCIM/"});
    RunImport([this] { Click(FindButton(wxString::FromUTF8("Importuj…"))); }, [&](ImportDialog* dialog) {
        Into(into)(dialog);
        dialog->DeleteAfterBox()->SetValue(true);
        dialog->RawFormBox()->SetSelection(RAW_IMPORT_MINI_JPG);
    });
    ASSERT_TRUE(WaitDone());

    for (const char* gone : {"/DCIM/IMG00001.JPG", "/DCIM/IMG00003.JPG", "/DCIM/IMG00004.RAW"})
        EXPECT_FALSE(Node(gone).IsOk()) << gone;
    EXPECT_TRUE(Node("/DCIM/IMG00002.JPG").IsOk());
    EXPECT_EQ(FilesUnder(into), (std::set<std::string>{"DCIM/IMG00001.JPG", "DCIM/IMG00002.JPG",
                                                       "DCIM/IMG00003.JPG", "DCIM/IMG00004-mini.jpg"}));
    EXPECT_NE(Settings().find(">raw_import_form 0\n"), std::string::npos);
}

// At the line's own pace: the bar and its line follow the files and bytes,
// "Przerwij" is usable and the buffer's Open and Save wait while the import
// runs. Esc, "Przerwij" and Yes to the question a page change asks stop it:
// the summary box says it was stopped. No to the question lets it run to
// its end.
class PacedImportTest : public ImportTest {
protected:
    PacedImportTest()
    {
        simOptions.packetSize = 500;
        simOptions.paceBytes = true;  // about 45 ms a packet
    }

    void SetUp() override
    {
        ImportTest::SetUp();
        // Eight packets a file: the stop comes while the second is on the line.
        for (size_t i = 0; i < std::size(DCIM_FILES); ++i)
            WriteCardFile(DCIM_FILES[i], std::string(4000, char('a' + i)));
    }
};

TEST_F(PacedImportTest, EscPrzerwijOrAPageChangeStopIt)
{
    const wxString question = MessageText(*FindMessage(MSG_CONFIRM_STOP_TRANSFER), wxEmptyString);
    const auto pageChange = [] {
        mainWindow.notebookCtrl->SetFocus();
        Pump(20);
        wxUIActionSimulator().Char(WXK_PAGEUP, wxMOD_CONTROL);
    };
    const struct Way {
        const char* name;
        std::function<void()> act;
        int answer;  // to the question; 0: none asked
    } ways[] = {
        {"Esc", [] { mainWindow.cardTree->SetFocus(); Pump(20); wxUIActionSimulator().Char(WXK_ESCAPE); }, 0},
        {"Przerwij", [this] { Click(FindButton("Przerwij")); }, 0},
        {"page change, No", pageChange, wxNO},
        {"page change, Yes", pageChange, wxYES},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Select({"/DCIM/"});
        const std::string into = Destination(way.name);
        bool sawProgress = false, buttonsWaited = false;
        const auto during = [&] {
            ASSERT_TRUE(WaitFor([] { return ProgressLine().StartsWith("plik 2 z 4"); }, 15000))
                << ProgressLine().utf8_string();
            sawProgress = mainWindow.transferGauge->GetValue() > 0;
            buttonsWaited = WaitFor(
                [&] {
                    return FindButton("Przerwij")->IsEnabled() && !PhotoButton(1)->IsEnabled() &&
                           !PhotoButton(3)->IsEnabled() && mainWindow.picturePanel->GetCursor().IsOk();
                },
                2000);
            way.act();
        };
        wxString summary, asked;
        bool shown = false;
        if (way.answer) {
            wxTEST_DIALOG((PressCtrlI(), during(), WaitFor([&] { return shown; }, 30000)),
                          ExpectImportDialog(Into(into)), ExpectMessageBox(way.answer, &asked),
                          ExpectMessageBox(wxOK, &summary, [&] { shown = true; }));
            EXPECT_EQ(asked, question);
        } else {
            wxTEST_DIALOG((PressCtrlI(), during(), WaitFor([&] { return shown; }, 30000)),
                          ExpectImportDialog(Into(into)), ExpectMessageBox(wxOK, &summary, [&] { shown = true; }));
        }
        ASSERT_TRUE(shown);
        EXPECT_TRUE(sawProgress);
        EXPECT_TRUE(buttonsWaited);

        if (way.answer == wxNO) {
            EXPECT_TRUE(summary.StartsWith(wxString::FromUTF8("Import zakończony."))) << summary;
            EXPECT_EQ(mainWindow.notebookCtrl->GetSelection(), 1);
        } else {
            EXPECT_TRUE(summary.StartsWith(wxString::FromUTF8("Import przerwany: Import przerwany przez użytkownika")))
                << summary;
        }
        EXPECT_EQ(ProgressLine(), "");
        if (mainWindow.notebookCtrl->GetSelection() == 1) {  // updated while shown
            EXPECT_TRUE(WaitFor(
                [this] { return PhotoButton(1)->IsEnabled() && !FindButton("Przerwij")->IsEnabled(); }, 2000));
        }
        ASSERT_TRUE(WaitDone());
    }
    EXPECT_EQ(mainWindow.notebookCtrl->GetSelection(), 0);  // the last way changed the page
}
