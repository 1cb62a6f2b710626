#include "app/GUIFrame.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace {

// Screen text: the UTF-8 source literal through the translation lookup.
wxString T(const char* utf8)
{
    return wxGetTranslation(wxString::FromUTF8(utf8));
}

wxFont Tahoma(int points, bool bold)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, wxT("Tahoma"));
}

// A picture of the Ikony folder, or no picture when the file is missing or
// unreadable; the window is built either way, without a log box.
wxBitmap Picture(const char* path)
{
    const wxString name = wxString::FromUTF8(path);
    if (!wxFileExists(name))
        return wxNullBitmap;
    wxLogNull quiet;
    wxBitmap bitmap;
    if (!bitmap.LoadFile(name, wxBITMAP_TYPE_ANY))
        return wxNullBitmap;
    return bitmap;
}

wxBitmapButton* PictureButton(wxWindow* parent, const char* path, const wxSize& size = wxDefaultSize)
{
    return new wxBitmapButton(parent, wxID_ANY, Picture(path), wxDefaultPosition, size,
                              wxBU_AUTODRAW);
}

wxStaticBitmap* PictureLabel(wxWindow* parent, const char* path)
{
    return new wxStaticBitmap(parent, wxID_ANY, Picture(path));
}

wxStaticText* Label(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, T(text));
}

wxTextCtrl* ReadOnlyField(wxWindow* parent, long extraStyle = 0)
{
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY | extraStyle);
}

wxButton* ColouredButton(wxWindow* parent, const char* text, const wxColour& colour)
{
    auto* button = new wxButton(parent, wxID_ANY, T(text));
    button->SetForegroundColour(colour);
    return button;
}

wxStaticLine* Separator(wxWindow* parent, bool horizontal)
{
    return new wxStaticLine(parent, wxID_ANY, wxDefaultPosition,
                            horizontal ? wxSize(-1, 3) : wxSize(4, -1),
                            horizontal ? wxLI_HORIZONTAL : wxLI_VERTICAL);
}

wxSlider* PhotoSlider(wxWindow* parent)
{
    return new wxSlider(parent, wxID_ANY, 50, 0, 100, wxDefaultPosition, wxDefaultSize,
                        wxSL_HORIZONTAL);
}

wxPanel* Column(wxWindow* page)
{
    auto* panel = new wxPanel(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxBORDER_THEME | wxTAB_TRAVERSAL);
    panel->SetFont(Tahoma(10, false));
    return panel;
}

// GTK measures a control with the font it had when it was created, so labels
// that took a page font or got their own afterwards would be cut short.
void ForgetBestSizes(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        child->InvalidateBestSize();
        ForgetBestSizes(child);
    }
}

const wxColour ACCEPT_BLUE(128, 128, 255);
const wxColour WARNING_PINK(255, 0, 128);
const wxColour ALIAS_GREEN(0, 128, 0);

}  // namespace

GUIFrame::GUIFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    BuildMenuBar();

    auto* root = new wxBoxSizer(wxVERTICAL);
    m_notebookCtrl = new wxNotebook(this, wxID_ANY);
    m_notebookCtrl->AddPage(BuildServicePage(), T("Ustawienia"), true);
    m_notebookCtrl->AddPage(BuildPhotoPage(), T("Foto"), false);
    root->Add(m_notebookCtrl, 1, wxEXPAND | wxALL, 5);

    SetSizer(root);
    ForgetBestSizes(this);
    Layout();
    Centre(wxBOTH);
    WireHandlers(true);
}

GUIFrame::~GUIFrame()
{
    WireHandlers(false);
}

void GUIFrame::BuildMenuBar()
{
    m_menuBar = new wxMenuBar(0);
    m_endMenu = new wxMenu();
    m_quitMenuItem = new wxMenuItem(m_endMenu, wxID_ANY, T("Zakończ"), wxEmptyString, wxITEM_NORMAL);
    m_endMenu->Append(m_quitMenuItem);
    m_menuBar->Append(m_endMenu, T("Koniec"));
    m_infoMenu = new wxMenu();
    m_infoMenuItem = new wxMenuItem(m_infoMenu, wxID_ANY, T("Info"), wxEmptyString, wxITEM_NORMAL);
    m_infoMenu->Append(m_infoMenuItem);
    m_menuBar->Append(m_infoMenu, T("Info"));
    SetMenuBar(m_menuBar);
}

// ---- Page "Ustawienia" ----

wxPanel* GUIFrame::BuildServicePage()
{
    m_servicePage = new wxPanel(m_notebookCtrl, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL);
    m_servicePage->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    auto* grid = new wxGridSizer(1, 3, 0, 0);
    grid->Add(BuildConnectionColumn(m_servicePage), 1, wxALL | wxEXPAND, 5);
    grid->Add(BuildSettingsColumn(m_servicePage), 1, wxALL | wxEXPAND, 5);
    grid->Add(BuildRestoreColumn(m_servicePage), 1, wxALL | wxEXPAND, 5);
    m_servicePage->SetSizer(grid);
    m_servicePage->Layout();
    grid->Fit(m_servicePage);
    return m_servicePage;
}

wxPanel* GUIFrame::BuildConnectionColumn(wxPanel* page)
{
    m_connectionPanel = Column(page);
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    m_searchButton = PictureButton(m_connectionPanel, "Ikony/satellite-connection.bmp", wxSize(56, 56));
    searchRow->Add(m_searchButton, 0, wxALL, 5);
    m_searchLabel = Label(m_connectionPanel, "automatyczne wyszukiwanie \npodłączonego urządzenia");
    searchRow->Add(m_searchLabel, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    column->Add(searchRow, 0, wxEXPAND, 5);

    auto* lower = new wxBoxSizer(wxVERTICAL);
    auto fieldRow = [&](wxPanel*& panel, wxTextCtrl*& field, wxStaticText*& label, const char* text) {
        panel = new wxPanel(m_connectionPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        field = ReadOnlyField(panel);
        field->SetFont(Tahoma(10, true));
        row->Add(field, 1, wxALL, 5);
        label = Label(panel, text);
        row->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        panel->SetSizer(row);
        panel->Layout();
        row->Fit(panel);
        lower->Add(panel, 0, wxALL | wxEXPAND, 5);
    };
    fieldRow(m_portPanel, m_portCtrl, m_portLabel, "port");
    fieldRow(m_speedPanel, m_speedCtrl, m_speedLabel, "prędkość");
    m_logLabel = Label(m_connectionPanel, "Log podłączonego urządzenia");
    lower->Add(m_logLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_logCtrl = ReadOnlyField(m_connectionPanel, wxTE_MULTILINE);
    m_logCtrl->SetFont(Tahoma(10, true));
    lower->Add(m_logCtrl, 1, wxALL | wxEXPAND, 5);
    column->Add(lower, 1, wxEXPAND, 5);

    m_connectionPanel->SetSizer(column);
    m_connectionPanel->Layout();
    column->Fit(m_connectionPanel);
    return m_connectionPanel;
}

// Spacer, line of height 3, spacer: the break between two settings groups.
static void AddGroupBreak(wxBoxSizer* column, wxStaticLine* line)
{
    column->Add(0, 10, 0, wxEXPAND, 5);
    column->Add(line, 0, wxEXPAND | wxALL, 10);
    column->Add(0, 10, 0, wxEXPAND, 5);
}

wxPanel* GUIFrame::BuildSettingsColumn(wxPanel* page)
{
    m_settingsPanel = Column(page);
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* aliasRow = new wxBoxSizer(wxHORIZONTAL);
    auto* aliasText = new wxBoxSizer(wxVERTICAL);
    m_aliasLabel = Label(m_settingsPanel, "ALIAS\nedycja nazwy urządzenia");
    aliasText->Add(m_aliasLabel, 0, wxALL | wxEXPAND, 5);
    m_aliasCtrl = new wxTextCtrl(m_settingsPanel, wxID_ANY, wxEmptyString);
    m_aliasCtrl->SetFont(Tahoma(12, true));
    m_aliasCtrl->SetForegroundColour(ALIAS_GREEN);
    aliasText->Add(m_aliasCtrl, 0, wxALL | wxEXPAND, 5);
    aliasRow->Add(aliasText, 1, wxEXPAND, 5);
    m_aliasBitmap = PictureLabel(m_settingsPanel, "Ikony/vcard.bmp");
    aliasRow->Add(m_aliasBitmap, 0, wxALL, 5);
    column->Add(aliasRow, 0, wxEXPAND, 5);
    m_aliasAcceptButton = ColouredButton(m_settingsPanel, "Akceptacja nowego ustawienia", ACCEPT_BLUE);
    column->Add(m_aliasAcceptButton, 0, wxALL | wxEXPAND, 5);

    m_separator1 = Separator(m_settingsPanel, true);
    AddGroupBreak(column, m_separator1);

    auto* speedRow = new wxBoxSizer(wxHORIZONTAL);
    auto* speedText = new wxBoxSizer(wxVERTICAL);
    m_uartSpeedLabel = Label(m_settingsPanel, "PORT SZEREGOWY\nustawianie szybkości transmisji");
    speedText->Add(m_uartSpeedLabel, 0, wxALL, 5);
    m_uartSpeedChoice = new wxChoice(m_settingsPanel, wxID_ANY);
    m_uartSpeedChoice->SetFont(Tahoma(10, true));
    speedText->Add(m_uartSpeedChoice, 0, wxALL | wxEXPAND, 5);
    speedRow->Add(speedText, 1, wxEXPAND, 5);
    m_uartSpeedBitmap = PictureLabel(m_settingsPanel, "Ikony/usb-stick.bmp");
    speedRow->Add(m_uartSpeedBitmap, 0, wxALL, 5);
    column->Add(speedRow, 0, wxEXPAND, 5);
    m_uartSpeedAcceptButton = ColouredButton(m_settingsPanel, "Akceptacja nowego ustawienia", ACCEPT_BLUE);
    column->Add(m_uartSpeedAcceptButton, 0, wxALL | wxEXPAND, 5);

    m_separator2 = Separator(m_settingsPanel, true);
    AddGroupBreak(column, m_separator2);

    column->Add(BuildRtcRow(m_settingsPanel), 0, wxEXPAND, 5);
    m_rtcSendButton = ColouredButton(m_settingsPanel, "Przesłanie ustawień z komputera", ACCEPT_BLUE);
    column->Add(m_rtcSendButton, 0, wxALL | wxEXPAND, 5);

    m_settingsPanel->SetSizer(column);
    m_settingsPanel->Layout();
    column->Fit(m_settingsPanel);
    return m_settingsPanel;
}

wxBoxSizer* GUIFrame::BuildRtcRow(wxPanel* column)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxBoxSizer(wxVERTICAL);
    m_rtcLabel = Label(column, "ZEGAR RTC\nprzesłanie systemowej daty i czasu");
    text->Add(m_rtcLabel, 0, wxALL | wxEXPAND, 5);

    auto* dateTime = new wxBoxSizer(wxHORIZONTAL);
    m_rtcDateCtrl = ReadOnlyField(column);
    m_rtcDateCtrl->SetFont(Tahoma(10, true));
    dateTime->Add(m_rtcDateCtrl, 1, wxALL | wxEXPAND, 5);
    m_rtcTimeCtrl = ReadOnlyField(column);
    m_rtcTimeCtrl->SetFont(Tahoma(10, true));
    dateTime->Add(m_rtcTimeCtrl, 1, wxALL | wxEXPAND, 5);
    text->Add(dateTime, 1, wxEXPAND, 5);

    // Expanding already fills the width, so no centring flags go with it.
    auto* weekday = new wxGridSizer(0, 1, 0, 0);
    m_rtcWeekdayCtrl = ReadOnlyField(column);
    m_rtcWeekdayCtrl->SetFont(Tahoma(10, true));
    weekday->Add(m_rtcWeekdayCtrl, 0, wxALL | wxEXPAND, 5);
    text->Add(weekday, 1, wxEXPAND, 5);

    row->Add(text, 1, wxEXPAND, 5);
    m_rtcBitmap = PictureLabel(column, "Ikony/clock.bmp");
    row->Add(m_rtcBitmap, 0, wxALL, 5);
    return row;
}

wxPanel* GUIFrame::BuildRestoreColumn(wxPanel* page)
{
    m_restorePanel = Column(page);
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    auto* title = new wxBoxSizer(wxVERTICAL);
    m_restoreLabel = Label(m_restorePanel, "PRZYWRACANIE USTAWIEŃ\nSTANDARDOWYCH");
    title->Add(m_restoreLabel, 0, wxALL, 5);
    titleRow->Add(title, 1, wxEXPAND, 5);
    m_restoreBitmap = PictureLabel(m_restorePanel, "Ikony/universal_binary.bmp");
    titleRow->Add(m_restoreBitmap, 0, wxALL, 5);
    column->Add(titleRow, 0, wxEXPAND, 5);

    m_restoreInfoLabel = Label(m_restorePanel,
                               "Przywracanie standardowych ustawień \nurządzenia.\n"
                               "(UWAGA! po uruchomieniu tej opcji,\nwszystkie dotychczasowe ustawienia \n"
                               "użytkownika zostaną utracone)");
    m_restoreInfoLabel->SetFont(Tahoma(9, true));
    m_restoreInfoLabel->SetForegroundColour(WARNING_PINK);
    column->Add(m_restoreInfoLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_restoreButton = ColouredButton(m_restorePanel, "USTAWIENIA STANDARDOWE", WARNING_PINK);
    column->Add(m_restoreButton, 0, wxALL | wxEXPAND, 5);
    m_separator3 = Separator(m_restorePanel, true);
    column->Add(m_separator3, 0, wxEXPAND | wxALL, 5);

    // A row ignores horizontal centring of its items; the label takes the room.
    auto* fotoRow = new wxBoxSizer(wxHORIZONTAL);
    m_fotoLabel = Label(m_restorePanel, "PRZEJŚCIE DO WYKONYWANIA I\n PRZEGLĄDANIA ZDJĘĆ");
    fotoRow->Add(m_fotoLabel, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_fotoBitmap = PictureLabel(m_restorePanel, "Ikony/folder_image.BMP");
    fotoRow->Add(m_fotoBitmap, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    column->Add(fotoRow, 0, wxEXPAND, 5);
    m_fotoButton = ColouredButton(m_restorePanel, "FOTO", ACCEPT_BLUE);
    m_fotoButton->SetFont(Tahoma(12, true));
    column->Add(m_fotoButton, 0, wxALL | wxEXPAND, 5);

    m_restorePanel->SetSizer(column);
    m_restorePanel->Layout();
    column->Fit(m_restorePanel);
    return m_restorePanel;
}

// ---- Page "Foto" ----

wxPanel* GUIFrame::BuildPhotoPage()
{
    m_photoPage = new wxPanel(m_notebookCtrl, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL);
    m_photoPage->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_photoPage->SetFont(Tahoma(10, true));
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(BuildToolRow(), 0, wxEXPAND, 5);

    auto* work = new wxBoxSizer(wxHORIZONTAL);
    work->Add(BuildPictureColumn(), 1, wxEXPAND, 5);
    work->Add(BuildCardColumn(), 0, wxEXPAND, 5);
    page->Add(work, 1, wxEXPAND, 5);

    m_photoPage->SetSizer(page);
    m_photoPage->Layout();
    page->Fit(m_photoPage);
    return m_photoPage;
}

wxBoxSizer* GUIFrame::BuildToolRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto button = [&](wxBitmapButton*& member, const char* path) {
        member = PictureButton(m_photoPage, path);
        row->Add(member, 0, wxALL, 5);
    };
    auto separator = [&](wxStaticLine*& member) {
        member = Separator(m_photoPage, false);
        row->Add(member, 0, wxEXPAND | wxALL, 5);
    };
    button(m_takePhotoButton, "Ikony/wykonaj_zdjecie48.bmp");
    separator(m_separator4);
    button(m_saveFileButton, "Ikony/zapis_pliku48.bmp");
    separator(m_separator5);
    button(m_previousFileButton, "Ikony/odczyt_pliku_pop48.bmp");
    button(m_openFileButton, "Ikony/odczyt_pliku48.bmp");
    button(m_nextFileButton, "Ikony/odczyt_pliku_nast48.bmp");
    separator(m_separator6);
    row->Add(0, 0, 1, wxEXPAND, 5);
    button(m_deleteFileButton, "Ikony/trash_foto_48.bmp");
    return row;
}

wxBoxSizer* GUIFrame::BuildPictureColumn()
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_picturePanel = new wxPanel(m_photoPage, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_RAISED | wxTAB_TRAVERSAL);
    left->Add(m_picturePanel, 1, wxALL | wxEXPAND, 5);
    m_fileSourceLabel = Label(m_photoPage, "źródło pliku:");
    m_fileSourceLabel->SetFont(Tahoma(8, false));
    left->Add(m_fileSourceLabel, 0, wxALL | wxEXPAND, 5);

    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    auto sizeBox = [&](wxTextCtrl*& field, wxStaticText*& label, const char* text) {
        auto* box = new wxBoxSizer(wxVERTICAL);
        field = ReadOnlyField(m_photoPage);
        box->Add(field, 0, wxALL | wxEXPAND, 5);
        label = Label(m_photoPage, text);
        label->SetFont(Tahoma(8, false));
        box->Add(label, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
        inner->Add(box, 1, wxEXPAND, 5);
    };
    sizeBox(m_bufferedSizeCtrl, m_bufferedSizeLabel, "rozmiar pliku w buforze");
    sizeBox(m_transferSizeCtrl, m_transferSizeLabel, "rozmiar pliku do przesłania");

    const wxString kinds[] = {T("mini-JPG"), T("JPG"), T("BMP"), T("RAW")};
    m_rawImportRadio = new wxRadioBox(m_photoPage, wxID_ANY, T("import pliku RAW z urządzenia jako:"),
                                      wxDefaultPosition, wxDefaultSize, WXSIZEOF(kinds), kinds, 1,
                                      wxRA_SPECIFY_ROWS);
    m_rawImportRadio->SetSelection(0);
    m_rawImportRadio->SetFont(Tahoma(8, false));
    m_rawImportRadio->Enable(false);
    inner->Add(m_rawImportRadio, 0, wxALL | wxEXPAND, 5);

    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(inner, 1, wxEXPAND, 5);
    left->Add(outer, 0, wxEXPAND, 5);
    return left;
}

wxBoxSizer* GUIFrame::BuildCardColumn()
{
    auto* right = new wxBoxSizer(wxVERTICAL);
    m_cardTreeLabel = Label(m_photoPage, "katalog karty pamięci urządzenia");
    right->Add(m_cardTreeLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_cardTree = new wxTreeCtrl(m_photoPage, wxID_ANY, wxDefaultPosition, wxSize(300, -1),
                                wxTR_DEFAULT_STYLE | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
    m_cardTree->SetFont(Tahoma(9, true));
    right->Add(m_cardTree, 1, wxALL | wxEXPAND, 5);
    right->Add(0, 10, 0, wxEXPAND, 5);

    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    m_photoModeChoice = new wxChoice(m_photoPage, wxID_ANY);
    modeRow->Add(m_photoModeChoice, 1, wxALL | wxEXPAND, 5);
    m_photoModeLabel = Label(m_photoPage, "wybór trybu foto");
    modeRow->Add(m_photoModeLabel, 0, wxALL, 5);
    right->Add(modeRow, 0, wxEXPAND, 5);
    right->Add(0, 10, 0, wxEXPAND, 5);

    AddSliderRows(right);
    right->Add(0, 10, 0, wxEXPAND, 5);
    AddFlagGrid(right);
    return right;
}

void GUIFrame::AddSliderRows(wxBoxSizer* column)
{
    auto add = [&](wxBoxSizer* row, wxStaticBitmap*& minus, const char* minusPath, wxSlider*& slider,
                   wxStaticBitmap*& plus, const char* plusPath) {
        minus = PictureLabel(m_photoPage, minusPath);
        row->Add(minus, 0, wxALL, 5);
        slider = PhotoSlider(m_photoPage);
        row->Add(slider, 0, wxALL, 5);
        plus = PictureLabel(m_photoPage, plusPath);
        row->Add(plus, 0, wxALL, 5);
    };
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    add(first, m_brightnessMinusBitmap, "Ikony/jasnosc_minus_16.bmp", m_brightnessSlider,
        m_brightnessPlusBitmap, "Ikony/jasnosc_plus_16.bmp");
    first->Add(0, 0, 1, wxEXPAND, 5);
    add(first, m_contrastMinusBitmap, "Ikony/contrast__minus_16.bmp", m_contrastSlider,
        m_contrastPlusBitmap, "Ikony/contrast__plus_16.bmp");
    column->Add(first, 0, 0, 5);

    auto* second = new wxBoxSizer(wxHORIZONTAL);
    add(second, m_colourMinusBitmap, "Ikony/color_minus_16.bmp", m_colourSlider,
        m_colourPlusBitmap, "Ikony/color_plus_16.bmp");
    column->Add(second, 0, wxEXPAND, 5);
}

void GUIFrame::AddFlagGrid(wxBoxSizer* column)
{
    auto* grid = new wxGridSizer(0, 2, 0, 0);
    auto flagColumn = [&](wxCheckBox*& a, const char* la, wxCheckBox*& b, const char* lb,
                          wxCheckBox*& c, const char* lc) {
        auto* box = new wxBoxSizer(wxVERTICAL);
        for (auto [member, label] : {std::pair{&a, la}, std::pair{&b, lb}, std::pair{&c, lc}}) {
            *member = new wxCheckBox(m_photoPage, wxID_ANY, T(label));
            box->Add(*member, 0, wxALL | wxEXPAND, 5);
        }
        grid->Add(box, 1, wxEXPAND, 5);
    };
    flagColumn(m_flagCheck1, "flaga1", m_flagCheck2, "flaga2", m_flagCheck5, "flaga5");
    flagColumn(m_flagCheck3, "flaga3", m_flagCheck4, "flaga4", m_flagCheck6, "flaga6");
    column->Add(grid, 0, wxEXPAND, 5);
}

// ---- Event wiring ----

namespace {

template <typename Tag, typename Event>
void Wire(bool on, wxEvtHandler* source, const Tag& type, void (GUIFrame::*handler)(Event&),
          GUIFrame* frame, int id = wxID_ANY)
{
    if (on)
        source->Bind(type, handler, frame, id);
    else
        source->Unbind(type, handler, frame, id);
}

}  // namespace

void GUIFrame::WireHandlers(bool on)
{
    Wire(on, this, wxEVT_ACTIVATE, &GUIFrame::OnActivate, this);
    Wire(on, this, wxEVT_CLOSE_WINDOW, &GUIFrame::OnClose, this);
    Wire(on, this, wxEVT_MENU, &GUIFrame::OnQuitMenu, this, m_quitMenuItem->GetId());
    Wire(on, this, wxEVT_MENU, &GUIFrame::OnInfoMenu, this, m_infoMenuItem->GetId());
    Wire(on, m_notebookCtrl, wxEVT_LEFT_UP, &GUIFrame::OnNotebookLeftUp, this);
    Wire(on, m_searchButton, wxEVT_BUTTON, &GUIFrame::OnSearchClick, this);
    Wire(on, m_aliasAcceptButton, wxEVT_BUTTON, &GUIFrame::OnAliasAcceptClick, this);
    Wire(on, m_uartSpeedAcceptButton, wxEVT_BUTTON, &GUIFrame::OnUartSpeedAcceptClick, this);
    Wire(on, m_rtcSendButton, wxEVT_BUTTON, &GUIFrame::OnRtcSendClick, this);
    Wire(on, m_restoreButton, wxEVT_BUTTON, &GUIFrame::OnRestoreClick, this);
    Wire(on, m_fotoButton, wxEVT_BUTTON, &GUIFrame::OnFotoClick, this);
    Wire(on, m_takePhotoButton, wxEVT_BUTTON, &GUIFrame::OnTakePhotoClick, this);
    Wire(on, m_saveFileButton, wxEVT_BUTTON, &GUIFrame::OnSaveFileClick, this);
    Wire(on, m_previousFileButton, wxEVT_BUTTON, &GUIFrame::OnPreviousFileClick, this);
    Wire(on, m_openFileButton, wxEVT_BUTTON, &GUIFrame::OnOpenFileClick, this);
    Wire(on, m_nextFileButton, wxEVT_BUTTON, &GUIFrame::OnNextFileClick, this);
    Wire(on, m_deleteFileButton, wxEVT_BUTTON, &GUIFrame::OnDeleteFileClick, this);
    Wire(on, m_picturePanel, wxEVT_SIZE, &GUIFrame::OnPicturePanelSize, this);
    Wire(on, m_cardTree, wxEVT_LEFT_DOWN, &GUIFrame::OnCardTreeLeftDown, this);
    Wire(on, m_cardTree, wxEVT_PAINT, &GUIFrame::OnCardTreePaint, this);
    Wire(on, m_cardTree, wxEVT_TREE_ITEM_ACTIVATED, &GUIFrame::OnCardTreeItemActivated, this);
    Wire(on, m_brightnessSlider, wxEVT_SCROLL_THUMBRELEASE, &GUIFrame::OnBrightnessRelease, this);
    Wire(on, m_contrastSlider, wxEVT_SCROLL_THUMBRELEASE, &GUIFrame::OnContrastRelease, this);
    Wire(on, m_colourSlider, wxEVT_SCROLL_THUMBRELEASE, &GUIFrame::OnColourRelease, this);
    Wire(on, m_flagCheck1, wxEVT_CHECKBOX, &GUIFrame::OnFlag1Click, this);
    Wire(on, m_flagCheck2, wxEVT_CHECKBOX, &GUIFrame::OnFlag2Click, this);
    Wire(on, m_flagCheck5, wxEVT_CHECKBOX, &GUIFrame::OnFlag5Click, this);
    Wire(on, m_flagCheck3, wxEVT_CHECKBOX, &GUIFrame::OnFlag3Click, this);
    Wire(on, m_flagCheck4, wxEVT_CHECKBOX, &GUIFrame::OnFlag4Click, this);
    Wire(on, m_flagCheck6, wxEVT_CHECKBOX, &GUIFrame::OnFlag6Click, this);
}
