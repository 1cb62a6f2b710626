// The real GTK open dialog, without a camera: it starts on "Wszystkie obrazy",
// whose filter lets through every picture type the program shows, in either
// case, and nothing else; a picture chosen in it and accepted with Enter is
// shown, and the choice of filter is remembered. Guards against the dialog
// that started on the BMP filter, so that a folder of JPGs looked empty.
#include <chrono>
#include <dlfcn.h>
#include <string>
#include <vector>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "pictures/PictureWindowFixture.h"
#include "pictures/RealSaveDialog.h"
#include "pictures/ShownPicture.h"

namespace {

using Z = ZmienneStatyczne;

// What GTK's own filter of the chooser says, read through GTK (the program
// is not built against GTK's headers; the toolkit has loaded the library).
struct ChooserFilter {
    std::string name;                 // the filter's name as the dialog shows it
    std::vector<std::string> shown;   // of the names asked about, those it lets through
};

ChooserFilter ReadChooserFilter(void* chooser, const std::vector<std::string>& names)
{
    // GtkFileFilterInfo, as GTK 3 declares it.
    struct FilterInfo {
        int contains;
        const char* filename;
        const char* uri;
        const char* displayName;
        const char* mimeType;
    };
    constexpr int DISPLAY_NAME = 1 << 2;
    using GetFilter = void* (*)(void*);
    using GetName = const char* (*)(void*);
    using Filter = int (*)(void*, const FilterInfo*);
    static const auto getFilter = reinterpret_cast<GetFilter>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filter"));
    static const auto getName = reinterpret_cast<GetName>(dlsym(RTLD_DEFAULT, "gtk_file_filter_get_name"));
    static const auto filter = reinterpret_cast<Filter>(dlsym(RTLD_DEFAULT, "gtk_file_filter_filter"));
    ChooserFilter read;
    void* current = getFilter && chooser ? getFilter(chooser) : nullptr;
    if (!current || !getName || !filter)
        return read;
    const char* name = getName(current);
    read.name = name ? name : "";
    for (const std::string& n : names) {
        const FilterInfo info{DISPLAY_NAME, nullptr, nullptr, n.c_str(), nullptr};
        if (filter(current, &info))
            read.shown.push_back(n);
    }
    return read;
}

bool SelectInChooser(void* chooser, const std::string& path)
{
    using Select = int (*)(void*, const char*);
    static const auto select = reinterpret_cast<Select>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_select_filename"));
    return select && chooser && select(chooser, path.c_str());
}

// The toolkit's real open dialog: once it is up it reads the chooser's filter,
// selects `pick` and presses Enter, as a person choosing the file would.
class RealOpenDialogPrompt : public FilePrompt, private wxModalDialogHook {
public:
    std::string pick;                 // the file to choose
    bool typed = false;               // typed into the location field (Ctrl+L) instead of selected
    std::vector<std::string> names;   // names to ask the shown filter about
    ChooserFilter seen;               // the filter the dialog showed
    int enterPresses = 0;

    RealOpenDialogPrompt() { Register(); }
    ~RealOpenDialogPrompt() override { Unregister(); }

    bool ChooseFolder(wxWindow*, const wxString&, const wxString&, wxString&) override { return false; }

    bool ChooseFile(const FilePromptRequest& request, FilePromptAnswer& answer) override
    {
        using Clock = std::chrono::steady_clock;
        Clock::time_point seenAt{}, pressed{};
        bool pointed = false;
        int presses = 0;
        wxTimer driver;
        driver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!dialog_ || ScreenRectOfNative(dialog_->GetHandle()).IsEmpty())
                return;
            const Clock::time_point now = Clock::now();
            if (seenAt == Clock::time_point{})
                seenAt = now;
            // Let the chooser map, place itself and load its folder first.
            if (now - seenAt < std::chrono::milliseconds(700))
                return;
            if (presses > 0 && now - pressed < std::chrono::seconds(2))
                return;
            if (presses == 5) {
                ADD_FAILURE() << "the open dialog did not close on Enter";
                dialog_->EndModal(wxID_CANCEL);
                return;
            }
            if (!pointed) {
                // Without a window manager the keyboard goes where the pointer is.
                const wxRect at = ScreenRectOfNative(dialog_->GetHandle());
                wxUIActionSimulator().MouseMove(at.x + at.width / 2, at.y + at.height / 2);
                seen = ReadChooserFilter(dialog_->GetHandle(), names);
                if (typed) {
                    wxUIActionSimulator().Char('l', wxMOD_CONTROL);
                    wxUIActionSimulator().Text(pick.c_str());
                } else {
                    SelectInChooser(dialog_->GetHandle(), pick);
                }
                pointed = true;
                pressed = now;
                return;
            }
            if (now - pressed < std::chrono::milliseconds(700))
                return;  // the typed path reaches the field
            wxUIActionSimulator().Char(WXK_RETURN);
            ++presses;
            pressed = now;
        });
        driver.Start(100);
        const bool confirmed = ToolkitFilePrompt().ChooseFile(request, answer);
        driver.Stop();
        EXPECT_GT(presses, 0) << "the real open dialog never came up";
        enterPresses = presses;
        return confirmed;
    }

private:
    int Enter(wxDialog* dialog) override
    {
        if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) {
            dialog_ = file;
            return wxID_NONE;
        }
        ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle().utf8_string();
        return wxID_CANCEL;
    }

    void Exit(wxDialog* dialog) override
    {
        if (dialog == dialog_)
            dialog_ = nullptr;
    }

    wxFileDialog* dialog_ = nullptr;
};

class RealOpenDialogTest : public PictureWindowTest {
protected:
    void SetUp() override
    {
        PictureWindowTest::SetUp();
        SetFilePromptForTests(&real);
    }

    RealOpenDialogPrompt real;
};

TEST_F(RealOpenDialogTest, StartsOnAllPicturesAndOpensAJpgOfAnyCase)
{
    const wxString jpg = SavePicture("IMG00001.JPG", Quadrants(40, 30), wxBITMAP_TYPE_JPEG);
    SavePicture("kwiat.png", Quadrants(10, 10), wxBITMAP_TYPE_PNG);
    Z::openFolder = wxString::FromUTF8(dir.Path());
    real.pick = jpg.utf8_string();
    real.names = {"IMG00001.JPG", "kwiat.png", "b.BMP", "c.bmp", "IMG00004.RAW", "d.Raw",
                  "notes.txt", "card.bin", "jpg"};

    Click(frame->m_openFileButton);

    EXPECT_EQ(real.seen.name, "Wszystkie obrazy");
    EXPECT_EQ(real.seen.shown, (std::vector<std::string>{"IMG00001.JPG", "kwiat.png", "b.BMP", "c.bmp",
                                                         "IMG00004.RAW", "d.Raw"}));
    EXPECT_EQ(real.enterPresses, 1);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, jpg);
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(40, 30));
    EXPECT_EQ(pictureState.openDialogFilter, 0);
}

// A file type chosen before is where the dialog starts the next time.
TEST_F(RealOpenDialogTest, StartsOnTheFilterLastChosen)
{
    const wxString png = SavePicture("kwiat.png", Quadrants(10, 10), wxBITMAP_TYPE_PNG);
    Z::openFolder = wxString::FromUTF8(dir.Path());
    pictureState.openDialogFilter = 2;  // PNG
    real.pick = png.utf8_string();
    real.names = {"kwiat.png", "KWIAT.PNG", "IMG00001.JPG"};

    Click(frame->m_openFileButton);

    EXPECT_EQ(real.seen.name, "obraz PNG (*.png)");
    EXPECT_EQ(real.seen.shown, (std::vector<std::string>{"kwiat.png", "KWIAT.PNG"}));
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, png);
    EXPECT_EQ(pictureState.openDialogFilter, 2);
    EXPECT_EQ(pictureState.openFilterIndex, FORMAT_PNG);
}

// A path typed into the dialog (Ctrl+L) while it shows another folder: the
// picture is shown, previous and next browse the pictures beside it, and its
// folder is the one remembered. The dialog's own folder used to be listed and
// remembered, so that previous and next did nothing.
TEST_F(RealOpenDialogTest, APathTypedForAnotherFolderBrowsesThatFolder)
{
    const wxString elsewhere = wxString::FromUTF8(dir.Path()) + "/inne";
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
    SavePicture("shown.png", Quadrants(10, 10), wxBITMAP_TYPE_PNG);
    const wxString first = SavePicture("inne/a.png", Quadrants(20, 10), wxBITMAP_TYPE_PNG);
    const wxString second = SavePicture("inne/b.png", Quadrants(30, 10), wxBITMAP_TYPE_PNG);
    Z::openFolder = wxString::FromUTF8(dir.Path());
    real.pick = first.utf8_string();
    real.typed = true;

    Click(frame->m_openFileButton);

    ASSERT_EQ(Z::bufferFolder + Z::bufferFileName, first);
    EXPECT_EQ(Z::openFolder, elsewhere);
    Click(frame->m_nextFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, second);
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(30, 10));
}

}  // namespace
