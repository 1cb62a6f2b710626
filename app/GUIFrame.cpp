#include "app/GUIFrame.h"

#include <string>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/LayoutHelpers.h"

using namespace layout;

namespace {

// At most this many frames are awaited for the photo page to settle.
constexpr int PHOTO_PAGE_FRAMES = 10;

// The best size and the size of every window under `window`, as text.
std::string MeasuredLook(wxWindow* window)
{
    std::string look;
    for (wxWindow* child : window->GetChildren()) {
        const wxSize best = child->GetBestSize();
        const wxSize size = child->GetSize();
        look += std::to_string(best.x) + "x" + std::to_string(best.y) + " " + std::to_string(size.x) +
                "x" + std::to_string(size.y) + "\n" + MeasuredLook(child);
    }
    return look;
}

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
    m_notebookCtrl->AddPage(NewPhotoPage(), T("Foto"), false);
    root->Add(m_notebookCtrl, 1, wxEXPAND | wxALL, 5);

    SetSizer(root);
    ForgetBestSizes(this);
    Layout();
    Centre(wxBOTH);
    Bind(wxEVT_SHOW, &GUIFrame::OnFirstShow, this);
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
    // Alt+K, Alt+I open the menus; Ctrl+Q quits from anywhere in the window.
    m_quitMenuItem = new wxMenuItem(m_endMenu, wxID_ANY, Mnemonic(T("Zakończ")) + "\tCtrl+Q",
                                    wxEmptyString, wxITEM_NORMAL);
    m_endMenu->Append(m_quitMenuItem);
    m_menuBar->Append(m_endMenu, Mnemonic(T("Koniec")));
    m_infoMenu = new wxMenu();
    m_infoMenuItem = new wxMenuItem(m_infoMenu, wxID_ANY, Mnemonic(T("Info")), wxEmptyString, wxITEM_NORMAL);
    m_infoMenu->Append(m_infoMenuItem);
    m_menuBar->Append(m_infoMenu, Mnemonic(T("Info")));
    // Appended after the others: scripts and users reach "Koniec" with F10.
    m_cardMenu = new wxMenu();
    m_importMenuItem = new wxMenuItem(m_cardMenu, wxID_ANY,
                                      Mnemonic(T("Importuj zaznaczone do folderu…")) + "\tCtrl+I",
                                      wxEmptyString, wxITEM_NORMAL);
    m_cardMenu->Append(m_importMenuItem);
    m_refreshMenuItem = new wxMenuItem(m_cardMenu, wxID_ANY, Mnemonic(T("Odśwież")) + "\tF5", wxEmptyString,
                                       wxITEM_NORMAL);
    m_cardMenu->Append(m_refreshMenuItem);
    // "Koniec" has K already: Alt+K keeps opening it.
    m_menuBar->Append(m_cardMenu, MnemonicAvoiding(T("Karta"), {T("Koniec"), T("Info")}));
    SetMenuBar(m_menuBar);
}

void GUIFrame::FitToContents(const wxSize& wanted)
{
    ForgetBestSizes(this);
    InvalidateBestSize();
    FitToMeasuredContents(wanted);
}

void GUIFrame::FitToMeasuredContents(const wxSize& wanted)
{
    // Below this a button is squeezed or cut off, more so with larger text.
    const wxSize smallest = GetBestSize();
    SetMinSize(smallest);
    // A maximised window keeps its size: one set now would become the size
    // it goes back to when no longer maximised.
    if (!IsMaximized()) {
        wxSize start = wanted;
        start.IncTo(smallest);
        SetSize(start);
    }
    Layout();
    OnFittedToContents();
}

bool GUIFrame::Show(bool show)
{
    if (show && !IsShown() && !m_shownFitted)
        m_sizeBeforeShow = GetSize();
    return wxFrame::Show(show);
}

void GUIFrame::OnFirstShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    Unbind(wxEVT_SHOW, &GUIFrame::OnFirstShow, this);
    // GTK measures texts and the menu bar right only once the window is on
    // the screen; until then the sizes are estimates. The size is the one
    // asked for before the show: under a window manager the window reports
    // a few pixels from the show until the manager has placed it.
    CallAfter([this] {
        FitToContents(m_sizeBeforeShow);
        m_shownFitted = true;
    });
    m_servicePage->Bind(wxEVT_PAINT, &GUIFrame::OnFirstPaint, this);
}

void GUIFrame::OnFirstPaint(wxPaintEvent& event)
{
    event.Skip();
    m_servicePage->Unbind(wxEVT_PAINT, &GUIFrame::OnFirstPaint, this);
    // After this paint, not in it: the window is drawn whole first.
    CallAfter([this] {
        if (IsBeingDeleted())
            return;
        EnsurePhotoPage();
        OnFirstDrawn();
    });
}

void GUIFrame::EnsurePhotoPage()
{
    if (PhotoPageBuilt())
        return;
    FillPhotoPage();
    SplitPhotoPage();
    m_photoPage->Layout();
    WirePhotoHandlers(true);
    OnPhotoPageBuilt();
    // The window is fitted to the page too: by its first show, or when it is
    // on the screen already, once GTK has styled the new controls.
    if (IsShown())
        FitPhotoPageOnceStyled();
}

void GUIFrame::FitPhotoPageOnceStyled()
{
    m_photoPageFitPending = true;
    m_photoPageLook.clear();
    m_photoPageFrames = 0;
    AwaitPhotoPageDraw();
}

void GUIFrame::AwaitPhotoPageDraw()
{
    for (wxWindow* page : {m_servicePage, m_photoPage}) {
        page->Bind(wxEVT_PAINT, &GUIFrame::OnPhotoPageFrame, this);
        page->Refresh();
    }
}

void GUIFrame::OnPhotoPageFrame(wxPaintEvent& event)
{
    event.Skip();
    for (wxWindow* page : {m_servicePage, m_photoPage})
        page->Unbind(wxEVT_PAINT, &GUIFrame::OnPhotoPageFrame, this);
    CallAfter([this] {
        if (!IsBeingDeleted())
            FitPhotoPageIfSettled();
    });
}

void GUIFrame::FitPhotoPageIfSettled()
{
    // GTK places controls added to a window on the screen in one frame, and
    // they take their final styles (and so their sizes) in a later one: the
    // page is measured after each frame until a frame changed nothing.
    ForgetBestSizes(m_photoPage);
    const std::string look = MeasuredLook(m_photoPage);
    if (look != m_photoPageLook && ++m_photoPageFrames < PHOTO_PAGE_FRAMES) {
        m_photoPageLook = look;
        AwaitPhotoPageDraw();
        return;
    }
    m_photoPage->InvalidateBestSize();
    FitToMeasuredContents(GetSize());
    // The card side as wide as measured now (the split guessed it), or as asked.
    m_photoSplitter->SetSashPosition(-WantedCardSideWidth());
    for (wxWindow* laidOut : std::initializer_list<wxWindow*>{m_photoPage, m_pictureSide, m_cardSide})
        laidOut->Layout();
    m_photoPageFitPending = false;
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

void GUIFrame::WireSliders(bool on)
{
    if (!on) {
        m_brightnessSettle.reset();
        m_contrastSettle.reset();
        m_colourSettle.reset();
        return;
    }
    auto settle = [this](wxSlider* slider, void (GUIFrame::*handler)(wxScrollEvent&)) {
        return std::make_unique<SliderSettle>(slider,
                                              [this, handler](wxScrollEvent& e) { (this->*handler)(e); });
    };
    m_brightnessSettle = settle(m_brightnessSlider, &GUIFrame::OnBrightnessRelease);
    m_contrastSettle = settle(m_contrastSlider, &GUIFrame::OnContrastRelease);
    m_colourSettle = settle(m_colourSlider, &GUIFrame::OnColourRelease);
}

void GUIFrame::WireHandlers(bool on)
{
    Wire(on, this, wxEVT_ACTIVATE, &GUIFrame::OnActivate, this);
    Wire(on, this, wxEVT_CLOSE_WINDOW, &GUIFrame::OnClose, this);
    Wire(on, this, wxEVT_MENU, &GUIFrame::OnQuitMenu, this, m_quitMenuItem->GetId());
    Wire(on, this, wxEVT_MENU, &GUIFrame::OnInfoMenu, this, m_infoMenuItem->GetId());
    Wire(on, this, wxEVT_MENU, &GUIFrame::OnImportMenu, this, m_importMenuItem->GetId());
    Wire(on, this, wxEVT_MENU, &GUIFrame::OnRefreshMenu, this, m_refreshMenuItem->GetId());
    Wire(on, m_notebookCtrl, wxEVT_NOTEBOOK_PAGE_CHANGED, &GUIFrame::OnNotebookPageChanged, this);
    Wire(on, m_notebookCtrl, wxEVT_LEFT_DOWN, &GUIFrame::OnNotebookLeftDown, this);
    Wire(on, m_notebookCtrl, wxEVT_LEFT_UP, &GUIFrame::OnNotebookLeftUp, this);
    Wire(on, m_notebookCtrl, wxEVT_NOTEBOOK_PAGE_CHANGING, &GUIFrame::OnNotebookPageChanging, this);
    Wire(on, m_searchButton, wxEVT_BUTTON, &GUIFrame::OnSearchClick, this);
    Wire(on, m_aliasAcceptButton, wxEVT_BUTTON, &GUIFrame::OnAliasAcceptClick, this);
    Wire(on, m_uartSpeedAcceptButton, wxEVT_BUTTON, &GUIFrame::OnUartSpeedAcceptClick, this);
    Wire(on, m_rtcSendButton, wxEVT_BUTTON, &GUIFrame::OnRtcSendClick, this);
    Wire(on, m_restoreButton, wxEVT_BUTTON, &GUIFrame::OnRestoreClick, this);
    Wire(on, m_fotoButton, wxEVT_BUTTON, &GUIFrame::OnFotoClick, this);
    if (PhotoPageBuilt())
        WirePhotoHandlers(on);
}

void GUIFrame::WirePhotoHandlers(bool on)
{
    Wire(on, m_cancelButton, wxEVT_BUTTON, &GUIFrame::OnCancelClick, this);
    Wire(on, m_takePhotoButton, wxEVT_BUTTON, &GUIFrame::OnTakePhotoClick, this);
    Wire(on, m_saveFileButton, wxEVT_BUTTON, &GUIFrame::OnSaveFileClick, this);
    Wire(on, m_previousFileButton, wxEVT_BUTTON, &GUIFrame::OnPreviousFileClick, this);
    Wire(on, m_openFileButton, wxEVT_BUTTON, &GUIFrame::OnOpenFileClick, this);
    Wire(on, m_nextFileButton, wxEVT_BUTTON, &GUIFrame::OnNextFileClick, this);
    Wire(on, m_importButton, wxEVT_BUTTON, &GUIFrame::OnImportClick, this);
    Wire(on, m_deleteFileButton, wxEVT_BUTTON, &GUIFrame::OnDeleteFileClick, this);
    Wire(on, m_picturePanel, wxEVT_SIZE, &GUIFrame::OnPicturePanelSize, this);
    Wire(on, m_picturePanel, wxEVT_CHAR, &GUIFrame::OnPicturePanelChar, this);
    Wire(on, m_cardTree, wxEVT_LEFT_DOWN, &GUIFrame::OnCardTreeLeftDown, this);
    Wire(on, m_cardTree, wxEVT_PAINT, &GUIFrame::OnCardTreePaint, this);
    Wire(on, m_cardTree, wxEVT_TREE_ITEM_ACTIVATED, &GUIFrame::OnCardTreeItemActivated, this);
    Wire(on, m_cardTree, wxEVT_KEY_DOWN, &GUIFrame::OnCardTreeKeyDown, this);
    Wire(on, m_cardTree, wxEVT_TREE_ITEM_GETTOOLTIP, &GUIFrame::OnCardTreeToolTip, this);
    WireSliders(on);
    Wire(on, m_flagCheck1, wxEVT_CHECKBOX, &GUIFrame::OnFlag1Click, this);
    Wire(on, m_flagCheck2, wxEVT_CHECKBOX, &GUIFrame::OnFlag2Click, this);
    Wire(on, m_flagCheck5, wxEVT_CHECKBOX, &GUIFrame::OnFlag5Click, this);
    Wire(on, m_flagCheck3, wxEVT_CHECKBOX, &GUIFrame::OnFlag3Click, this);
    Wire(on, m_flagCheck4, wxEVT_CHECKBOX, &GUIFrame::OnFlag4Click, this);
    Wire(on, m_flagCheck6, wxEVT_CHECKBOX, &GUIFrame::OnFlag6Click, this);
}
