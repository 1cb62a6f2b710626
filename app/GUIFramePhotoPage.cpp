// Page "Foto": tool row, picture, card tree and photo settings.
#include "app/GUIFrame.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/AccessibleNames.h"
#include "app/LayoutHelpers.h"

using namespace layout;

namespace {

// Both sides share this floor, so a sash position that would leave either narrower is moved back.
constexpr int MIN_PANE_WIDTH = 100;  // pixels either side of the sash keeps at least

}  // namespace

// Creates the bare page only. The notebook is its parent, so m_notebookCtrl has to exist first;
// the constructor makes it just before. PhotoPageBuilt() stays false after this, because it tests
// the splitter and not the page.
wxPanel* GUIFrame::NewPhotoPage()
{
    m_photoPage = new wxPanel(m_notebookCtrl, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL);
    m_photoPage->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // Set while the page is still empty: wxWidgets hands a parent's font to children as they are
    // created. Controls that need another size set their own afterwards.
    m_photoPage->SetFont(Tahoma(10, true));
    return m_photoPage;
}

// Must run once only, since it overwrites every control pointer of the page; EnsurePhotoPage
// guards it. PhotoPageBuilt() turns true as soon as the splitter is assigned, while the panes are
// still being built, so nothing called from the builders may take it to mean that the controls
// exist.
void GUIFrame::FillPhotoPage()
{
    auto* page = new wxBoxSizer(wxVERTICAL);
    // The border of 5 counts only together with wxALL or a side flag, so the row reaches the
    // page's edges.
    page->Add(BuildToolRow(), 0, wxEXPAND, 5);

    // The sash between picture and card tree lets the tree be widened to read
    // long names and sizes; the picture takes what the window gains.
    m_photoSplitter = new wxSplitterWindow(m_photoPage, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxSP_LIVE_UPDATE | wxSP_3DSASH | wxSP_NOBORDER);
    // Both panes become children of the splitter here but are not yet placed side by side; that
    // waits for SplitPhotoPage, when the card side can be measured.
    m_pictureSide = Pane(m_photoSplitter, &GUIFrame::BuildPictureColumn);
    m_cardSide = Pane(m_photoSplitter, &GUIFrame::BuildCardColumn);
    // Gravity 1.0 gives the left pane the whole change in width: when the page grows from 900 to
    // 1000 pixels the sash moves 100 to the right and the card side stays as wide as it was.
    m_photoSplitter->SetSashGravity(1.0);
    // A minimum above zero also keeps the user from dragging a pane away altogether, which would
    // unsplit the window.
    m_photoSplitter->SetMinimumPaneSize(MIN_PANE_WIDTH);
    page->Add(m_photoSplitter, 1, wxEXPAND, 5);

    m_photoPage->SetSizer(page);
}

// Needs both panes filled. A negative sash position is counted from the right edge, so a wanted
// width of 320 is passed as -320 and the left pane gets the rest.
void GUIFrame::SplitPhotoPage()
{
    // The card side starts at the width its contents ask for, or was given.
    m_photoSplitter->SplitVertically(m_pictureSide, m_cardSide, -WantedCardSideWidth());
}

int GUIFrame::WantedCardSideWidth() const
{
    // Zero or less means that no width was asked for. With 0 stored and contents needing 340 the
    // result is 340; with 400 stored it is 400. The first case reads m_cardSide, so the panes must
    // exist by then.
    return m_cardSideWidth > 0 ? m_cardSideWidth : m_cardSide->GetBestSize().x;
}

int GUIFrame::CardSideWidth() const
{
    // The inverse of the negative sash position: with a client width of 880 and the sash at 560
    // the result is 320, and setting 320 puts the sash back at 560.
    const int page = m_photoSplitter ? m_photoSplitter->GetClientSize().x : 0;
    // Before the split, or while the page has no width, the sash position says nothing useful, so
    // the stored request is returned instead.
    if (page > 0 && m_photoSplitter->IsSplit())
        return page - m_photoSplitter->GetSashPosition();
    return m_cardSideWidth;
}

void GUIFrame::SetCardSideWidth(int width)
{
    // Stored before the sash is moved, because WantedCardSideWidth reads it. Before the page is
    // built this is all that happens, and SplitPhotoPage uses the value later; 0 goes back to the
    // width of the contents.
    m_cardSideWidth = width;
    if (m_photoSplitter)
        m_photoSplitter->SetSashPosition(-WantedCardSideWidth());
}

// The builder gets the new pane as parent for its controls and returns the column without
// installing it. The sizer has to belong to the window whose children it lays out, so it is set
// here on the same pane.
wxPanel* GUIFrame::Pane(wxSplitterWindow* splitter, wxBoxSizer* (GUIFrame::*build)(wxWindow*))
{
    auto* pane = new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    pane->SetSizer((this->*build)(pane));
    return pane;
}

wxBoxSizer* GUIFrame::BuildToolRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The field is taken by reference to its pointer, so the member itself is set. wxTRANSLATE at
    // the calls only marks a text for the catalogue; what arrives here is still the untranslated
    // literal.
    auto button = [&](wxBitmapButton*& member, const char* path, const char* description) {
        member = PictureButton(m_photoPage, path);
        Describe(member, description);
        row->Add(member, 0, wxALL, 5);
    };
    auto separator = [&](wxStaticLine*& member) {
        member = Separator(m_photoPage, false);
        row->Add(member, 0, wxEXPAND | wxALL, 5);
    };
    button(m_takePhotoButton, "Ikony/wykonaj_zdjecie48.bmp", wxTRANSLATE("Wykonaj zdjęcie"));
    separator(m_separator4);
    button(m_saveFileButton, "Ikony/zapis_pliku48.bmp", wxTRANSLATE("Zapisz plik z bufora na dysku"));
    separator(m_separator5);
    button(m_previousFileButton, "Ikony/odczyt_pliku_pop48.bmp", wxTRANSLATE("Otwórz poprzedni plik z folderu"));
    button(m_openFileButton, "Ikony/odczyt_pliku48.bmp", wxTRANSLATE("Otwórz plik z dysku"));
    button(m_nextFileButton, "Ikony/odczyt_pliku_nast48.bmp", wxTRANSLATE("Otwórz następny plik z folderu"));
    separator(m_separator6);
    // The only stretching item of the row: it takes all spare width and pushes the import and
    // delete buttons to the right edge.
    row->Add(0, 0, 1, wxEXPAND, 5);
    // The card's buttons: import and delete work on the entries selected in the tree.
    m_importButton = new wxButton(m_photoPage, wxID_ANY, T("Importuj…"));
    m_importButton->SetToolTip(T("Importuj zaznaczone do folderu…"));
    row->Add(m_importButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    button(m_deleteFileButton, "Ikony/trash_foto_48.bmp",
           wxTRANSLATE("Usuń z karty zaznaczony plik lub zawartość folderu"));
    return row;
}

wxBoxSizer* GUIFrame::BuildPictureColumn(wxWindow* pane)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_picturePanel = new wxPanel(pane, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_RAISED | wxTAB_TRAVERSAL);
    // It takes the keyboard's focus, so a screen reader says what it is.
    accessible::SetName(m_picturePanel, T("Obraz"));
    // The only item of this column with a proportion, so the picture gets all spare height and the
    // rows below keep their own.
    left->Add(m_picturePanel, 1, wxALL | wxEXPAND, 5);

    auto* progressRow = new wxBoxSizer(wxHORIZONTAL);
    // The range is 100, so progress has to be scaled to 0–100 before it is set.
    m_transferGauge = new wxGauge(pane, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize,
                                  wxGA_HORIZONTAL | wxGA_SMOOTH);
    Describe(m_transferGauge, "Postęp przesyłania z urządzenia");
    progressRow->Add(m_transferGauge, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_cancelButton = new wxButton(pane, wxID_ANY, T("Przerwij"));
    m_cancelButton->SetToolTip(T("Przerwij przesyłanie z urządzenia (Esc)"));
    // Starts disabled, so OnCancelClick cannot be reached by a click until the button is enabled.
    m_cancelButton->Disable();
    progressRow->Add(m_cancelButton, 0, wxALL, 5);
    left->Add(progressRow, 0, wxEXPAND, 5);
    // A new text neither resizes this label nor shifts the layout; one that is too long is cut
    // with an ellipsis.
    m_transferProgressLabel = new wxStaticText(pane, wxID_ANY, " ", wxDefaultPosition, wxDefaultSize,
                                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_transferProgressLabel->SetFont(Tahoma(8, false));
    left->Add(m_transferProgressLabel, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
    m_fileSourceLabel = Label(pane, "źródło pliku:");
    m_fileSourceLabel->SetFont(Tahoma(8, false));
    left->Add(m_fileSourceLabel, 0, wxALL | wxEXPAND, 5);

    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    // The label is made before NameByLabel, which needs both controls. Each box has proportion 1,
    // so the two fields share the spare width equally.
    auto sizeBox = [&](wxTextCtrl*& field, wxStaticText*& label, const char* text) {
        auto* box = new wxBoxSizer(wxVERTICAL);
        field = ReadOnlyField(pane);
        box->Add(field, 0, wxALL | wxEXPAND, 5);
        label = Label(pane, text);
        label->SetFont(Tahoma(8, false));
        accessible::NameByLabel(field, label);
        box->Add(label, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
        inner->Add(box, 1, wxEXPAND, 5);
    };
    sizeBox(m_bufferedSizeCtrl, m_bufferedSizeLabel, wxTRANSLATE("rozmiar pliku w buforze"));
    sizeBox(m_transferSizeCtrl, m_transferSizeLabel, wxTRANSLATE("rozmiar pliku do przesłania"));

    // The order is the selection index, from 0 for mini-JPG to 3 for RAW; code that reads the
    // selection depends on it.
    const wxString kinds[] = {T("mini-JPG"), T("JPG"), T("BMP"), T("RAW")};
    // One row at most, so the four choices stand side by side.
    m_rawImportRadio = new wxRadioBox(pane, wxID_ANY, T("import pliku RAW z urządzenia jako:"),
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

wxBoxSizer* GUIFrame::BuildCardColumn(wxWindow* pane)
{
    auto* right = new wxBoxSizer(wxVERTICAL);
    m_cardTreeLabel = Label(pane, "katalog karty pamięci urządzenia");
    right->Add(m_cardTreeLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // The width of 300 acts as the tree's minimum; with a border of 5 on each side the pane asks
    // for at least 310, which feeds WantedCardSideWidth. With wxTR_MULTIPLE the selection must be
    // read through GetSelections, not GetSelection.
    m_cardTree = new wxTreeCtrl(pane, wxID_ANY, wxDefaultPosition, wxSize(300, -1),
                                wxTR_DEFAULT_STYLE | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE);
    m_cardTree->SetFont(Tahoma(9, true));
    accessible::NameByLabel(m_cardTree, m_cardTreeLabel);
    right->Add(m_cardTree, 1, wxALL | wxEXPAND, 5);
    right->Add(0, 10, 0, wxEXPAND, 5);

    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    // Created without items; OnPhotoPageBuilt is the first hook at which the finished page can be
    // filled.
    m_photoModeChoice = new wxChoice(pane, wxID_ANY);
    modeRow->Add(m_photoModeChoice, 1, wxALL | wxEXPAND, 5);
    m_photoModeLabel = Label(pane, "wybór trybu foto");
    modeRow->Add(m_photoModeLabel, 0, wxALL, 5);
    accessible::NameByLabel(m_photoModeChoice, m_photoModeLabel);
    right->Add(modeRow, 0, wxEXPAND, 5);
    right->Add(0, 10, 0, wxEXPAND, 5);

    AddSliderRows(pane, right);
    right->Add(0, 10, 0, wxEXPAND, 5);
    AddFlagGrid(pane, right);
    return right;
}

void GUIFrame::AddSliderRows(wxWindow* pane, wxBoxSizer* column)
{
    struct Setting {
        const char* name;  // the slider's description
        const char* less;  // its left picture's
        const char* more;  // its right picture's
    };
    // Fills three fields per call, and the order of creation gives the order on the row: less,
    // slider, more. The sliders must be set before WireSliders attaches to them.
    auto add = [&](wxBoxSizer* row, wxStaticBitmap*& minus, const char* minusPath, wxSlider*& slider,
                   wxStaticBitmap*& plus, const char* plusPath, const Setting& setting) {
        minus = PictureLabel(pane, minusPath);
        Describe(minus, setting.less);
        row->Add(minus, 0, wxALL, 5);
        slider = PhotoSlider(pane);
        Describe(slider, setting.name);
        row->Add(slider, 0, wxALL, 5);
        plus = PictureLabel(pane, plusPath);
        Describe(plus, setting.more);
        row->Add(plus, 0, wxALL, 5);
    };
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    add(first, m_brightnessMinusBitmap, "Ikony/jasnosc_minus_16.bmp", m_brightnessSlider,
        m_brightnessPlusBitmap, "Ikony/jasnosc_plus_16.bmp",
        {wxTRANSLATE("Jasność zdjęcia"), wxTRANSLATE("Jasność: ciemniej"), wxTRANSLATE("Jasność: jaśniej")});
    first->Add(0, 0, 1, wxEXPAND, 5);
    add(first, m_contrastMinusBitmap, "Ikony/contrast__minus_16.bmp", m_contrastSlider,
        m_contrastPlusBitmap, "Ikony/contrast__plus_16.bmp",
        {wxTRANSLATE("Kontrast zdjęcia"), wxTRANSLATE("Kontrast: mniejszy"), wxTRANSLATE("Kontrast: większy")});
    column->Add(first, 0, 0, 5);

    auto* second = new wxBoxSizer(wxHORIZONTAL);
    add(second, m_colourMinusBitmap, "Ikony/color_minus_16.bmp", m_colourSlider,
        m_colourPlusBitmap, "Ikony/color_plus_16.bmp",
        {wxTRANSLATE("Nasycenie kolorów zdjęcia"), wxTRANSLATE("Kolory: słabsze"), wxTRANSLATE("Kolory: mocniejsze")});
    column->Add(second, 0, wxEXPAND, 5);
}

void GUIFrame::AddFlagGrid(wxWindow* pane, wxBoxSizer* column)
{
    // Zero rows lets the grid work out their number from two equally wide columns.
    auto* grid = new wxGridSizer(0, 2, 0, 0);
    auto flagColumn = [&](wxCheckBox*& a, const char* la, wxCheckBox*& b, const char* lb,
                          wxCheckBox*& c, const char* lc) {
        auto* box = new wxBoxSizer(wxVERTICAL);
        // The pairs hold addresses of the member pointers, so although each pair is copied,
        // writing through `member` still sets the frame's field.
        for (auto [member, label] : {std::pair{&a, la}, std::pair{&b, lb}, std::pair{&c, lc}}) {
            *member = new wxCheckBox(pane, wxID_ANY, T(label));
            box->Add(*member, 0, wxALL | wxEXPAND, 5);
        }
        grid->Add(box, 1, wxEXPAND, 5);
    };
    // A grid fills row by row, so each call adds one cell holding a whole column: flags 1, 2, 5 on
    // the left and 3, 4, 6 on the right. The Tab key follows the same order of creation.
    flagColumn(m_flagCheck1, wxTRANSLATE("flaga1"), m_flagCheck2, wxTRANSLATE("flaga2"), m_flagCheck5, wxTRANSLATE("flaga5"));
    flagColumn(m_flagCheck3, wxTRANSLATE("flaga3"), m_flagCheck4, wxTRANSLATE("flaga4"), m_flagCheck6, wxTRANSLATE("flaga6"));
    column->Add(grid, 0, wxEXPAND, 5);
}
