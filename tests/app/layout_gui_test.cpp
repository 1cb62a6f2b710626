// The layout class: texts, initial control states, pictures, the window icon,
// and which control event reaches which of the thirty handlers.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "app/AppIcon.h"
#include "app/GUIFrame.h"
#include "app/ThemeColours.h"
#include "app/LayoutHelpers.h"
#include "app/SliderSettle.h"
#include "support/WindowControls.h"
#include "support/GuiTest.h"
#include "support/WindowTest.h"

namespace fs = std::filesystem;

namespace {

wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// The control of type T under `root` whose label is `label`, or null.
template <typename T>
T* FindLabelled(wxWindow* root, const wxString& label)
{
    for (T* t : FindWindows<T>(root))
        if (t->GetLabel() == label)
            return t;
    return nullptr;
}

// Records every handler call instead of passing the event on.
class RecordingFrame : public GUIFrame {
public:
    RecordingFrame() : GUIFrame(nullptr) {}
    std::vector<std::string> calls;
    std::vector<int> releasedAt;  // the slider value each release handler was given

    // When a slider bound to NoteChange took a new value (the settling
    // pause starts again there).
    std::vector<std::chrono::steady_clock::time_point> changedAt;
    void NoteChange(wxScrollEvent& event)
    {
        changedAt.push_back(std::chrono::steady_clock::now());
        event.Skip();
    }
    long LongestChangeGapMs() const
    {
        std::chrono::steady_clock::duration longest{};
        for (size_t i = 1; i < changedAt.size(); ++i)
            longest = std::max(longest, changedAt[i] - changedAt[i - 1]);
        return long(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count());
    }

#define RECORD(Handler, Event) \
    void Handler(Event&) override { calls.push_back(#Handler); }
    RECORD(OnActivate, wxActivateEvent)
    RECORD(OnClose, wxCloseEvent)
    RECORD(OnQuitMenu, wxCommandEvent)
    RECORD(OnInfoMenu, wxCommandEvent)
    RECORD(OnImportMenu, wxCommandEvent)
    RECORD(OnImportClick, wxCommandEvent)
    RECORD(OnNotebookPageChanged, wxBookCtrlEvent)
    RECORD(OnNotebookLeftDown, wxMouseEvent)
    RECORD(OnNotebookLeftUp, wxMouseEvent)
    RECORD(OnNotebookPageChanging, wxBookCtrlEvent)
    RECORD(OnCancelClick, wxCommandEvent)
    RECORD(OnSearchClick, wxCommandEvent)
    RECORD(OnAliasAcceptClick, wxCommandEvent)
    RECORD(OnUartSpeedAcceptClick, wxCommandEvent)
    RECORD(OnRtcSendClick, wxCommandEvent)
    RECORD(OnRestoreClick, wxCommandEvent)
    RECORD(OnFotoClick, wxCommandEvent)
    RECORD(OnTakePhotoClick, wxCommandEvent)
    RECORD(OnSaveFileClick, wxCommandEvent)
    RECORD(OnPreviousFileClick, wxCommandEvent)
    RECORD(OnOpenFileClick, wxCommandEvent)
    RECORD(OnNextFileClick, wxCommandEvent)
    RECORD(OnDeleteFileClick, wxCommandEvent)
    RECORD(OnPicturePanelSize, wxSizeEvent)
    RECORD(OnPicturePanelChar, wxKeyEvent)
    RECORD(OnCardTreeLeftDown, wxMouseEvent)
    RECORD(OnCardTreePaint, wxPaintEvent)
    RECORD(OnCardTreeItemActivated, wxTreeEvent)
    RECORD(OnCardTreeKeyDown, wxKeyEvent)
#define RECORD_RELEASE(Handler)                     \
    void Handler(wxScrollEvent& event) override     \
    {                                               \
        calls.push_back(#Handler);                  \
        releasedAt.push_back(event.GetPosition());  \
    }
    RECORD_RELEASE(OnBrightnessRelease)
    RECORD_RELEASE(OnContrastRelease)
    RECORD_RELEASE(OnColourRelease)
#undef RECORD_RELEASE
    RECORD(OnFlag1Click, wxCommandEvent)
    RECORD(OnFlag2Click, wxCommandEvent)
    RECORD(OnFlag5Click, wxCommandEvent)
    RECORD(OnFlag3Click, wxCommandEvent)
    RECORD(OnFlag4Click, wxCommandEvent)
    RECORD(OnFlag6Click, wxCommandEvent)
#undef RECORD

    struct Delivery {
        std::string handler;  // expected handler, empty for none
        std::function<void()> send;
        bool byToolkit = false;  // the toolkit delivers it later (paint cannot be made by hand)
    };

    // One event per handler, sent to the source the handler must listen on.
    std::vector<Delivery> Deliveries()
    {
        auto command = [](wxWindow* source, wxEventType type) {
            return [=] {
                wxCommandEvent e(type, source->GetId());
                e.SetEventObject(source);
                source->ProcessWindowEvent(e);
            };
        };
        auto menu = [this](wxMenuItem* item) {
            return [=] {
                wxCommandEvent e(wxEVT_MENU, item->GetId());
                e.SetEventObject(this);
                ProcessWindowEvent(e);
            };
        };
        auto mouse = [](wxWindow* source, wxEventType type) {
            return [=] {
                wxMouseEvent e(type);
                e.SetEventObject(source);
                source->ProcessWindowEvent(e);
            };
        };
        auto scroll = [](wxSlider* slider, wxEventType type) {
            return [=] {
                wxScrollEvent e(type, slider->GetId(), 60, wxHORIZONTAL);
                e.SetEventObject(slider);
                slider->ProcessWindowEvent(e);
            };
        };
        return {
            {"OnActivate", [this] { wxActivateEvent e(wxEVT_ACTIVATE, true, GetId()); e.SetEventObject(this); ProcessWindowEvent(e); }},
            {"OnClose", [this] { wxCloseEvent e(wxEVT_CLOSE_WINDOW, GetId()); e.SetEventObject(this); ProcessWindowEvent(e); }},
            {"OnQuitMenu", menu(m_quitMenuItem)},
            {"OnInfoMenu", menu(m_infoMenuItem)},
            {"OnImportMenu", menu(m_importMenuItem)},
            {"OnImportClick", command(m_importButton, wxEVT_BUTTON)},
            // Page changes by any means arrive as these (page_change_gui_test).
            {"OnNotebookPageChanged", [this] { wxBookCtrlEvent e(wxEVT_NOTEBOOK_PAGE_CHANGED, m_notebookCtrl->GetId()); e.SetEventObject(m_notebookCtrl); m_notebookCtrl->ProcessWindowEvent(e); }},
            {"OnNotebookLeftDown", mouse(m_notebookCtrl, wxEVT_LEFT_DOWN)},
            {"OnNotebookLeftUp", mouse(m_notebookCtrl, wxEVT_LEFT_UP)},
            {"OnNotebookPageChanging", [this] { wxBookCtrlEvent e(wxEVT_NOTEBOOK_PAGE_CHANGING, m_notebookCtrl->GetId()); e.SetEventObject(m_notebookCtrl); m_notebookCtrl->ProcessWindowEvent(e); }},
            {"OnCancelClick", command(m_cancelButton, wxEVT_BUTTON)},
            {"OnSearchClick", command(m_searchButton, wxEVT_BUTTON)},
            {"OnAliasAcceptClick", command(m_aliasAcceptButton, wxEVT_BUTTON)},
            {"OnUartSpeedAcceptClick", command(m_uartSpeedAcceptButton, wxEVT_BUTTON)},
            {"OnRtcSendClick", command(m_rtcSendButton, wxEVT_BUTTON)},
            {"OnRestoreClick", command(m_restoreButton, wxEVT_BUTTON)},
            {"OnFotoClick", command(m_fotoButton, wxEVT_BUTTON)},
            {"OnTakePhotoClick", command(m_takePhotoButton, wxEVT_BUTTON)},
            {"OnSaveFileClick", command(m_saveFileButton, wxEVT_BUTTON)},
            {"OnPreviousFileClick", command(m_previousFileButton, wxEVT_BUTTON)},
            {"OnOpenFileClick", command(m_openFileButton, wxEVT_BUTTON)},
            {"OnNextFileClick", command(m_nextFileButton, wxEVT_BUTTON)},
            {"OnDeleteFileClick", command(m_deleteFileButton, wxEVT_BUTTON)},
            {"OnPicturePanelSize", [this] { wxSizeEvent e(wxSize(10, 10), m_picturePanel->GetId()); e.SetEventObject(m_picturePanel); m_picturePanel->ProcessWindowEvent(e); }},
            {"OnPicturePanelChar", [this] { wxKeyEvent e(wxEVT_CHAR); e.SetEventObject(m_picturePanel); m_picturePanel->ProcessWindowEvent(e); }},
            {"OnCardTreeLeftDown", mouse(m_cardTree, wxEVT_LEFT_DOWN)},
            {"OnCardTreePaint", [this] { m_notebookCtrl->SetSelection(1); m_cardTree->Refresh(); }, true},
            {"OnCardTreeItemActivated", [this] { wxTreeEvent e(wxEVT_TREE_ITEM_ACTIVATED, m_cardTree, wxTreeItemId()); m_cardTree->ProcessWindowEvent(e); }},
            {"OnCardTreeKeyDown", [this] { wxKeyEvent e(wxEVT_KEY_DOWN); e.SetEventObject(m_cardTree); m_cardTree->ProcessWindowEvent(e); }},
            {"OnBrightnessRelease", scroll(m_brightnessSlider, wxEVT_SCROLL_THUMBRELEASE)},
            {"OnContrastRelease", scroll(m_contrastSlider, wxEVT_SCROLL_THUMBRELEASE)},
            {"OnColourRelease", scroll(m_colourSlider, wxEVT_SCROLL_THUMBRELEASE)},
            {"OnFlag1Click", command(m_flagCheck1, wxEVT_CHECKBOX)},
            {"OnFlag2Click", command(m_flagCheck2, wxEVT_CHECKBOX)},
            {"OnFlag5Click", command(m_flagCheck5, wxEVT_CHECKBOX)},
            {"OnFlag3Click", command(m_flagCheck3, wxEVT_CHECKBOX)},
            {"OnFlag4Click", command(m_flagCheck4, wxEVT_CHECKBOX)},
            {"OnFlag6Click", command(m_flagCheck6, wxEVT_CHECKBOX)},
            // Moving a slider without releasing a dragged thumb calls nothing at once.
            {"", scroll(m_brightnessSlider, wxEVT_SCROLL_LINEDOWN)},
            {"", scroll(m_contrastSlider, wxEVT_SCROLL_PAGEUP)},
            {"", scroll(m_colourSlider, wxEVT_SCROLL_THUMBTRACK)},
            {"", scroll(m_colourSlider, wxEVT_SCROLL_CHANGED)},
        };
    }
    bool Called(const std::string& handler) const
    {
        return std::find(calls.begin(), calls.end(), handler) != calls.end();
    }
    wxSlider* BrightnessSlider() const { return m_brightnessSlider; }
};

// Counts the warnings and errors logged while it is the active log target.
class CountingLog : public wxLog {
public:
    int problems = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        problems += level <= wxLOG_Warning;
    }
};

// The Ikony folder the build draws beside the program: <build>/tests/app/<exe> -> <build>/Ikony.
fs::path BuiltPictures()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / ".." / ".." / "Ikony";
}

class LayoutTest : public WindowTest {
protected:
    template <typename F = GUIFrame>
    F* Open()
    {
        F* frame;
        if constexpr (std::is_same_v<F, GUIFrame>)
            frame = new GUIFrame(nullptr);
        else
            frame = new F();
        frames.push_back(frame);
        frame->Show();
        Pump(50);
        return frame;
    }
    void TearDown() override
    {
        for (wxFrame* f : frames)
            f->Destroy();
        Pump(50);
    }

    ScopedWorkDir dir;  // no Ikony folder unless a test copies one in
    std::vector<wxFrame*> frames;
};

TEST_F(LayoutTest, MenusAndNotebookPages)
{
    GUIFrame* frame = Open();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // "Koniec" first (F10 opens it), "Karta" last.
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabelText(0), "Koniec");
    EXPECT_EQ(bar->GetMenuLabelText(1), "Info");
    EXPECT_EQ(bar->GetMenuLabelText(2), "Karta");
    ASSERT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 1u);
    EXPECT_EQ(bar->GetMenu(0)->FindItemByPosition(0)->GetItemLabelText(), U("Zakończ"));
    ASSERT_EQ(bar->GetMenu(1)->GetMenuItemCount(), 1u);
    EXPECT_EQ(bar->GetMenu(1)->FindItemByPosition(0)->GetItemLabelText(), "Info");
    ASSERT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 2u);
    EXPECT_EQ(bar->GetMenu(2)->FindItemByPosition(0)->GetItemLabelText(), U("Importuj zaznaczone do folderu…"));
    EXPECT_EQ(bar->GetMenu(2)->FindItemByPosition(1)->GetItemLabelText(), U("Odśwież"));
    // The same texts with keyboard mnemonics, each menu its own letter (Alt+K
    // stays "Koniec"), Ctrl+Q to quit, Ctrl+I to import and F5 to list again.
    EXPECT_EQ(bar->GetMenuLabel(0), "&Koniec");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Info");
    EXPECT_EQ(bar->GetMenuLabel(2), "K&arta");
    EXPECT_EQ(bar->GetMenu(0)->FindItemByPosition(0)->GetItemLabel(), U("&Zakończ\tCtrl+Q"));
    EXPECT_EQ(bar->GetMenu(1)->FindItemByPosition(0)->GetItemLabel(), "&Info");
    EXPECT_EQ(bar->GetMenu(2)->FindItemByPosition(0)->GetItemLabel(), U("&Importuj zaznaczone do folderu…\tCtrl+I"));
    EXPECT_EQ(bar->GetMenu(2)->FindItemByPosition(1)->GetItemLabel(), U("&Odśwież\tF5"));

    auto notebooks = FindWindows<wxNotebook>(frame);
    ASSERT_EQ(notebooks.size(), 1u);
    wxNotebook* nb = notebooks[0];
    ASSERT_EQ(nb->GetPageCount(), 2u);
    EXPECT_EQ(nb->GetPageText(0), "Ustawienia");
    EXPECT_EQ(nb->GetPageText(1), "Foto");
    EXPECT_EQ(nb->GetSelection(), 0);
    // 900×610, or larger when the contents need more (window_fit_gui_test).
    EXPECT_EQ(frame->GetSize(), wxSize(std::max(900, frame->GetMinSize().x), std::max(610, frame->GetMinSize().y)));
}

// Every text on both pages, exactly, on the page it belongs to.
TEST_F(LayoutTest, TextsOfBothPages)
{
    GUIFrame* frame = Open();
    wxNotebook* nb = FindWindows<wxNotebook>(frame).at(0);
    wxWindow* service = nb->GetPage(0);
    wxWindow* photo = nb->GetPage(1);

    const char* serviceLabels[] = {
        "automatyczne wyszukiwanie \npodłączonego urządzenia", "port", "prędkość",
        "Log podłączonego urządzenia", "ALIAS\nedycja nazwy urządzenia",
        "PORT SZEREGOWY\nustawianie szybkości transmisji", "ZEGAR RTC\nprzesłanie systemowej daty i czasu",
        "PRZYWRACANIE USTAWIEŃ\nSTANDARDOWYCH",
        ("Przywracanie standardowych ustawień \nurządzenia.\n(UWAGA! po uruchomieniu tej opcji,\n"
         "wszystkie dotychczasowe ustawienia \nużytkownika zostaną utracone)"),
        "PRZEJŚCIE DO WYKONYWANIA I\n PRZEGLĄDANIA ZDJĘĆ"};
    for (const char* text : serviceLabels)
        EXPECT_NE(FindLabelled<wxStaticText>(service, U(text)), nullptr) << text;

    const char* serviceButtons[] = {"Przesłanie ustawień z komputera", "USTAWIENIA STANDARDOWE", "FOTO"};
    for (const char* text : serviceButtons)
        EXPECT_NE(FindLabelled<wxButton>(service, U(text)), nullptr) << text;
    int accepts = 0;
    for (wxButton* b : FindWindows<wxButton>(service))
        accepts += b->GetLabel() == U("Akceptacja nowego ustawienia");
    EXPECT_EQ(accepts, 2);

    const char* photoLabels[] = {"źródło pliku:", "rozmiar pliku w buforze", "rozmiar pliku do przesłania",
                                 "katalog karty pamięci urządzenia", "wybór trybu foto"};
    for (const char* text : photoLabels)
        EXPECT_NE(FindLabelled<wxStaticText>(photo, U(text)), nullptr) << text;
    for (const char* flag : {"flaga1", "flaga2", "flaga3", "flaga4", "flaga5", "flaga6"}) {
        wxCheckBox* box = FindLabelled<wxCheckBox>(photo, flag);
        ASSERT_NE(box, nullptr) << flag;
        EXPECT_FALSE(box->GetValue()) << flag;
    }
    wxButton* import = FindLabelled<wxButton>(photo, U("Importuj…"));
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->GetToolTipText(), U("Importuj zaznaczone do folderu…"));
    for (wxTextCtrl* field : FindWindows<wxTextCtrl>(frame))
        EXPECT_TRUE(field->IsEmpty());
}

TEST_F(LayoutTest, InitialStatesOfThePhotoControls)
{
    GUIFrame* frame = Open();
    wxWindow* photo = FindWindows<wxNotebook>(frame).at(0)->GetPage(1);

    auto radios = FindWindows<wxRadioBox>(photo);
    ASSERT_EQ(radios.size(), 1u);
    wxRadioBox* radio = radios[0];
    EXPECT_EQ(radio->GetLabel(), U("import pliku RAW z urządzenia jako:"));
    ASSERT_EQ(radio->GetCount(), 4u);
    const char* kinds[] = {"mini-JPG", "JPG", "BMP", "RAW"};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(radio->GetString(i), kinds[i]);
    EXPECT_EQ(radio->GetRowCount(), 1u);
    EXPECT_EQ(radio->GetSelection(), 0);
    EXPECT_FALSE(radio->IsEnabled());

    auto sliders = FindWindows<wxSlider>(photo);
    ASSERT_EQ(sliders.size(), 3u);
    for (wxSlider* s : sliders) {
        EXPECT_EQ(s->GetMin(), 0);
        EXPECT_EQ(s->GetMax(), 100);
        EXPECT_EQ(s->GetValue(), 50);
        EXPECT_TRUE(s->HasFlag(wxSL_HORIZONTAL));
    }

    auto trees = FindWindows<wxTreeCtrl>(photo);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0]->GetMinSize().x, 300);
    EXPECT_TRUE(trees[0]->HasFlag(wxTR_HAS_BUTTONS));
    EXPECT_TRUE(trees[0]->HasFlag(wxTR_LINES_AT_ROOT));
    EXPECT_TRUE(trees[0]->HasFlag(wxTR_MULTIPLE));
    EXPECT_EQ(trees[0]->GetFont().GetPointSize(), 9);
    EXPECT_EQ(trees[0]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

    for (wxChoice* choice : FindWindows<wxChoice>(frame)) {
        EXPECT_EQ(choice->GetCount(), 0u);
        EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
    }
}

// Fonts and colours that carry meaning: the warning, the alias and the
// inherited page fonts (10 pt normal on the settings columns, bold on "Foto").
TEST_F(LayoutTest, FontsAndColours)
{
    GUIFrame* frame = Open();
    wxNotebook* nb = FindWindows<wxNotebook>(frame).at(0);
    wxWindow* service = nb->GetPage(0);
    wxWindow* photo = nb->GetPage(1);
    struct Case {
        wxWindow* control;
        int points;
        bool bold;
    };
    wxStaticText* warning = nullptr;
    for (wxStaticText* t : FindWindows<wxStaticText>(service))
        if (t->GetLabel().StartsWith("Przywracanie"))
            warning = t;
    ASSERT_NE(warning, nullptr);
    const Case cases[] = {
        {FindLabelled<wxStaticText>(service, "port"), 10, false},
        {warning, 9, true},
        {FindLabelled<wxButton>(service, "FOTO"), 12, true},
        {FindLabelled<wxStaticText>(photo, U("źródło pliku:")), 8, false},
        {FindLabelled<wxStaticText>(photo, U("wybór trybu foto")), 10, true},
        {FindLabelled<wxCheckBox>(photo, "flaga6"), 10, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->GetFont().GetPointSize(), c.points) << c.control->GetLabel().utf8_string();
        EXPECT_EQ(c.control->GetFont().GetWeight() == wxFONTWEIGHT_BOLD, c.bold) << c.control->GetLabel().utf8_string();
    }
    // The window's colours, made darker or lighter only as far as the theme's
    // background needs for them to be read.
    wxButton* restore = FindLabelled<wxButton>(service, "USTAWIENIA STANDARDOWE");
    EXPECT_EQ(warning->GetForegroundColour(), ReadableOn(wxColour(255, 0, 128), warning->GetBackgroundColour()));
    EXPECT_EQ(restore->GetForegroundColour(), ReadableOn(wxColour(255, 0, 128), restore->GetBackgroundColour()));

    wxTextCtrl* alias = nullptr;  // the one editable field
    for (wxTextCtrl* field : FindWindows<wxTextCtrl>(frame))
        if (field->IsEditable())
            alias = alias ? nullptr : field;
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->GetForegroundColour(), ReadableOn(wxColour(0, 128, 0), alias->GetBackgroundColour()));
    EXPECT_EQ(alias->GetFont().GetPointSize(), 12);
}

// Buttons and slider ends that show only a picture say what they do, in a
// tooltip and as the window name a screen reader reads; no two say the same.
TEST_F(LayoutTest, PictureOnlyControlsAreDescribed)
{
    GUIFrame* frame = Open();
    wxWindow* photo = FindWindows<wxNotebook>(frame).at(0)->GetPage(1);
    std::vector<wxWindow*> controls;
    for (wxBitmapButton* b : FindWindows<wxBitmapButton>(frame))
        controls.push_back(b);
    for (wxSlider* s : FindWindows<wxSlider>(photo))
        controls.push_back(s);
    for (wxStaticBitmap* p : FindWindows<wxStaticBitmap>(photo))
        controls.push_back(p);
    ASSERT_EQ(controls.size(), 7u + 3u + 6u);
    std::vector<wxString> texts;
    for (wxWindow* c : controls) {
        const wxString tip = c->GetToolTipText();
        EXPECT_FALSE(tip.empty()) << c->GetClassInfo()->GetClassName();
        EXPECT_EQ(c->GetName(), tip);
        texts.push_back(tip);
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
    const char* some[] = {"Wyszukaj podłączone urządzenie", "Wykonaj zdjęcie", "Jasność zdjęcia"};
    for (const char* text : some)
        EXPECT_TRUE(std::binary_search(texts.begin(), texts.end(), U(text))) << text;
}

// Without the Ikony folder the window is built all the same (no assertion,
// no logged error) and the buttons are there without pictures.
TEST_F(LayoutTest, BuildsWithoutThePictureFolder)
{
    ASSERT_FALSE(fs::exists("Ikony"));
    CountingLog log;
    wxLog* previous = wxLog::SetActiveTarget(&log);
    GUIFrame* frame = Open();
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(log.problems, 0);  // each would become a log box in the program
    auto buttons = FindWindows<wxBitmapButton>(frame);
    auto pictures = FindWindows<wxStaticBitmap>(frame);
    EXPECT_EQ(buttons.size(), 7u);
    EXPECT_EQ(pictures.size(), 11u);
    for (wxBitmapButton* b : buttons)
        EXPECT_FALSE(b->GetBitmapLabel().IsOk());
    for (wxStaticBitmap* p : pictures)
        EXPECT_FALSE(p->GetBitmap().IsOk());
}

TEST_F(LayoutTest, LoadsEveryPictureFromTheWorkingDirectory)
{
    const fs::path source = BuiltPictures();
    ASSERT_TRUE(fs::exists(source / "satellite-connection.bmp"))
        << source << " is missing: build the 'icons' target";
    fs::copy(source, "Ikony", fs::copy_options::recursive);

    GUIFrame* frame = Open();
    auto buttons = FindWindows<wxBitmapButton>(frame);
    auto pictures = FindWindows<wxStaticBitmap>(frame);
    ASSERT_EQ(buttons.size(), 7u);
    ASSERT_EQ(pictures.size(), 11u);
    for (wxBitmapButton* b : buttons) {
        EXPECT_TRUE(b->GetBitmapLabel().IsOk());
        EXPECT_TRUE(b->HasFlag(wxBU_AUTODRAW));
    }
    for (wxStaticBitmap* p : pictures)
        EXPECT_TRUE(p->GetBitmap().IsOk());
    EXPECT_EQ(buttons[0]->GetSize(), wxSize(56, 56));  // the search button
    EXPECT_EQ(pictures.back()->GetBitmap().GetSize(), wxSize(16, 16));  // a slider end
}

// An installed program started in any folder: the pictures come from the
// picture base (the folder holding Ikony/), not from the working directory.
TEST_F(LayoutTest, LoadsEveryPictureFromThePictureBase)
{
    const fs::path base = fs::canonical(BuiltPictures()).parent_path();
    ASSERT_FALSE(fs::exists("Ikony"));
    layout::SetPictureBase(wxString::FromUTF8(base.string()));
    GUIFrame* frame = Open();
    layout::SetPictureBase(wxString());
    for (wxBitmapButton* b : FindWindows<wxBitmapButton>(frame))
        EXPECT_TRUE(b->GetBitmapLabel().IsOk());
    for (wxStaticBitmap* p : FindWindows<wxStaticBitmap>(frame))
        EXPECT_TRUE(p->GetBitmap().IsOk());
}

// Each event reaches exactly its own handler, once; a wrongly bound control
// (say flaga5 wired to OnFlag3Click) shows up here.
TEST_F(LayoutTest, EachEventReachesItsHandler)
{
    RecordingFrame* frame = Open<RecordingFrame>();
    for (const auto& d : frame->Deliveries()) {
        frame->calls.clear();
        d.send();
        if (d.byToolkit)
            EXPECT_TRUE(WaitFor([&] { return frame->Called(d.handler); }, 2000)) << d.handler;
        else if (d.handler.empty())
            EXPECT_TRUE(frame->calls.empty()) << frame->calls.front();
        else
            EXPECT_EQ(frame->calls, std::vector<std::string>{d.handler});
    }
}

// A dragged thumb calls the handler on release. Keys move the slider without
// a call at once; once the slider has been still for the pause, the handler
// runs once for the settled value, however many keys were pressed. A loaded
// machine may stretch the time between two presses past the pause, and that
// pause rightly reports its value: then only the final value's single,
// last release is checked.
TEST_F(LayoutTest, SliderHandlerRunsOnReleaseOrOnceAfterKeysPause)
{
    RecordingFrame* frame = Open<RecordingFrame>();
    FindWindows<wxNotebook>(frame).at(0)->SetSelection(1);
    Pump(100);
    wxSlider* slider = frame->BrightnessSlider();
    wxUIActionSimulator sim;

    // Paint and size events come and go meanwhile; only the slider handlers count.
    auto releases = [&] {
        std::vector<std::string> r;
        for (const std::string& c : frame->calls)
            if (c.find("Release") != std::string::npos)
                r.push_back(c);
        return r;
    };
    const std::vector<std::string> once{"OnBrightnessRelease"};
    slider->SetFocus();
    Pump(50);
    slider->Bind(wxEVT_SCROLL_CHANGED, &RecordingFrame::NoteChange, frame);
    frame->calls.clear();
    const int start = slider->GetValue();
    const int end = start + 3;
    for (int i = 0; i < 3; ++i) {
        sim.Char(WXK_RIGHT);
        Pump(SLIDER_SETTLE_MS / 4);
    }
    EXPECT_TRUE(WaitFor([&] { return !frame->releasedAt.empty() && frame->releasedAt.back() == end; },
                        SLIDER_SETTLE_MS * 4));
    Pump(SLIDER_SETTLE_MS * 2);
    EXPECT_EQ(slider->GetValue(), end);  // every key moved it
    const std::vector<int>& at = frame->releasedAt;
    EXPECT_EQ(std::count(at.begin(), at.end(), end), 1);
    if (frame->LongestChangeGapMs() < SLIDER_SETTLE_MS) {
        EXPECT_EQ(at, std::vector<int>{end});
    }

    // Drag the thumb from the middle to the right: the release reports at
    // once, and nothing follows after the pause.
    frame->calls.clear();
    const wxRect r = slider->GetScreenRect();
    const int valueBefore = slider->GetValue();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    Pump(50);
    sim.MouseDown();
    Pump(50);
    sim.MouseMove(r.x + r.width * 3 / 4, r.y + r.height / 2);
    Pump(50);
    sim.MouseUp();
    EXPECT_TRUE(WaitFor([&] { return !releases().empty(); }, 1000));
    Pump(SLIDER_SETTLE_MS * 2);
    EXPECT_EQ(releases(), once);
    EXPECT_NE(slider->GetValue(), valueBefore);
}

TEST(AppIcon, IsA32PixelCameraWithTransparentCorners)
{
    const wxIcon icon = MakeAppIcon();
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.GetHeight(), 32);
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    const wxImage image = bitmap.ConvertToImage();
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetAlpha(31, 31), 0);
    EXPECT_EQ(image.GetAlpha(16, 19), 255);
}

}  // namespace
