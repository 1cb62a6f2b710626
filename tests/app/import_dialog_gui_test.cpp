// The import dialog: where it starts (the last import's folder and form, or
// the desktop's pictures folder and RAW), what it says of the selection from
// the card's listing, the folder prompt behind its browse button, and the
// import its controls describe.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "pictures/CardListing.h"
#include "pictures/FileDialogs.h"
#include "pictures/ImportDialog.h"
#include "support/GuiTest.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"

namespace fs = std::filesystem;

namespace {

wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// Sets an environment variable for the object's life.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

CardEntry Entry(const std::string& path, const std::string& name, char kind, int64_t size = -1)
{
    CardEntry e;
    e.path = path;
    e.name = name;
    e.kind = kind;
    e.size = size;
    return e;
}

// Answers the folder prompt with `reply` (none: cancelled) and keeps the folder it started in.
class FolderPrompt : public FilePrompt {
public:
    bool ChooseFile(const FilePromptRequest&, FilePromptAnswer&) override
    {
        ADD_FAILURE() << "a file prompt";
        return false;
    }
    bool ChooseFolder(wxWindow*, const wxString&, const wxString& start, wxString& folder) override
    {
        started = start;
        if (reply.empty())
            return false;
        folder = reply;
        return true;
    }
    wxString reply, started;
};

}  // namespace

class ImportDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The card as listed: the root, and /DCIM/ with a file of unknown
        // size and a folder not listed yet.
        cardListing.Reset();
        cardListing.Add("/", Entry("/DCIM/", "DCIM/", KIND_FOLDER));
        cardListing.Add("/", Entry("/NOTES.TXT", "NOTES.TXT", KIND_FILE, 100));
        cardListing.EndListing("/");
        cardListing.Add("/DCIM/", Entry("/DCIM/IMG00001.JPG", "IMG00001.JPG", KIND_FILE, 1000));
        cardListing.Add("/DCIM/", Entry("/DCIM/IMG00004.RAW", "IMG00004.RAW", KIND_FILE));
        cardListing.Add("/DCIM/", Entry("/DCIM/SUB/", "SUB/", KIND_FOLDER));
        cardListing.EndListing("/DCIM/");
        importChoices = ImportChoices();
    }
    void TearDown() override
    {
        cardListing.Reset();
        importChoices = ImportChoices();
        SetFilePromptForTests(nullptr);
    }

    ScopedWorkDir dir;
};

// No folder remembered: the desktop's pictures folder (XDG_PICTURES_DIR of
// user-dirs.dirs), or home when that names none or one that is not there.
TEST_F(ImportDialogTest, DefaultFolderIsTheDesktopsPicturesFolder)
{
    const std::string home = dir.Path() + "/home";
    const std::string config = dir.Path() + "/config";
    fs::create_directories(home);
    fs::create_directories(config);
    ScopedEnv homeEnv("HOME", home);
    ScopedEnv configEnv("XDG_CONFIG_HOME", config);

    EXPECT_EQ(DefaultImportFolder(), U(home.c_str()));
    std::ofstream(config + "/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n"
                                              << "XDG_PICTURES_DIR=\"$HOME/Obrazy\"\n";
    EXPECT_EQ(DefaultImportFolder(), U(home.c_str()));  // not made yet
    fs::create_directories(home + "/Obrazy");
    EXPECT_EQ(DefaultImportFolder(), U((home + "/Obrazy").c_str()));
}

// The controls start with the remembered folder and form (or the defaults),
// sub-folders on and the card kept; the line under them counts the files the
// listing knows for the selection and names the folders it has not read.
TEST_F(ImportDialogTest, StartsWithTheRememberedChoicesAndCountsTheSelection)
{
    const ScopedEnv homeEnv("HOME", dir.Path());
    const ScopedEnv configEnv("XDG_CONFIG_HOME", dir.Path() + "/none");
    const std::vector<std::string> selected{"/DCIM/", "/NOTES.TXT"};
    {
        ImportDialog dialog(nullptr, selected, importChoices);
        EXPECT_EQ(dialog.FolderCtrl()->GetValue(), DefaultImportFolder());
        ASSERT_EQ(dialog.RawFormBox()->GetCount(), 4u);
        const char* forms[] = {"mini-JPG", "JPG", "BMP", "RAW"};  // in the order of RAW_IMPORT_
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(dialog.RawFormBox()->GetString(i), forms[i]);
        EXPECT_EQ(dialog.RawFormBox()->GetSelection(), RAW_IMPORT_RAW);
        EXPECT_TRUE(dialog.SubfoldersBox()->GetValue());
        EXPECT_FALSE(dialog.DeleteAfterBox()->GetValue());
        EXPECT_EQ(dialog.SelectionLine()->GetLabel(),
                  U("Plików: 3, łącznie 1.1 kB (bez plików o nieznanym rozmiarze: 1)\n"
                    "Katalogi jeszcze nieodczytane: 1 (ich pliki zostaną odczytane przy imporcie)"));

        // Without sub-folders the folder not read is not needed.
        dialog.SubfoldersBox()->SetValue(false);
        wxCommandEvent toggled(wxEVT_CHECKBOX, dialog.SubfoldersBox()->GetId());
        toggled.SetEventObject(dialog.SubfoldersBox());
        dialog.SubfoldersBox()->ProcessWindowEvent(toggled);
        EXPECT_EQ(dialog.SelectionLine()->GetLabel(),
                  U("Plików: 3, łącznie 1.1 kB (bez plików o nieznanym rozmiarze: 1)"));
    }
    importChoices.folder = "/mnt/zdjecia";
    importChoices.rawForm = RAW_IMPORT_MINI_JPG;
    ImportDialog dialog(nullptr, {"/NOTES.TXT"}, importChoices);
    EXPECT_EQ(dialog.FolderCtrl()->GetValue(), "/mnt/zdjecia");
    EXPECT_EQ(dialog.RawFormBox()->GetSelection(), RAW_IMPORT_MINI_JPG);
    EXPECT_EQ(dialog.SelectionLine()->GetLabel(), U("Plików: 1, łącznie 100 B"));
}

// The browse button opens the folder prompt at the folder in the field and
// puts the chosen one there; a cancel leaves it.
TEST_F(ImportDialogTest, BrowseButtonChoosesTheFolder)
{
    FolderPrompt prompt;
    SetFilePromptForTests(&prompt);
    importChoices.folder = "/start";
    ImportDialog dialog(nullptr, {"/DCIM/"}, importChoices);
    wxButton* browse = FindPlainButton(&dialog, U("Wybierz…"));
    ASSERT_NE(browse, nullptr);

    prompt.reply = "/chosen/folder";
    ClickButton(browse);
    EXPECT_EQ(prompt.started, "/start");
    EXPECT_EQ(dialog.FolderCtrl()->GetValue(), "/chosen/folder");

    prompt.reply.clear();
    ClickButton(browse);
    EXPECT_EQ(prompt.started, "/chosen/folder");
    EXPECT_EQ(dialog.FolderCtrl()->GetValue(), "/chosen/folder");
}

// The import the controls describe: the selection as given, the folder made
// absolute from the working folder, the form and both choices; OK only with
// a folder to write into.
TEST_F(ImportDialogTest, RequestIsWhatTheControlsSay)
{
    ImportDialog dialog(nullptr, {"/DCIM/", "/NOTES.TXT"}, importChoices);
    dialog.FolderCtrl()->ChangeValue("  kopie/karta ");
    dialog.RawFormBox()->SetSelection(RAW_IMPORT_BMP);
    dialog.SubfoldersBox()->SetValue(false);
    dialog.DeleteAfterBox()->SetValue(true);
    const ImportRequest request = dialog.Request();
    EXPECT_EQ(request.selection.cardPaths, (std::vector<std::string>{"/DCIM/", "/NOTES.TXT"}));
    EXPECT_FALSE(request.selection.subfolders);
    EXPECT_EQ(request.destination, wxGetCwd() + "/kopie/karta");
    EXPECT_EQ(request.rawForm, RAW_IMPORT_BMP);
    EXPECT_TRUE(request.deleteAfter);

    wxWindow* ok = dialog.FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(ok->IsEnabled());
    dialog.FolderCtrl()->ChangeValue(" ");
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(ok->IsEnabled());
}
