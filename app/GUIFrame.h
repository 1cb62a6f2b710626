// Layout of the main window: the menu bar, the notebook with the pages
// "Ustawienia" and "Foto", every control on them, and thirty virtual event
// handlers that let the event pass on. FotoTevo3Frame supplies the behaviour.
#pragma once

#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/treebase.h>

#include <memory>
#include <string>

#include "app/SliderSettle.h"

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxGauge;
class wxChoice;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class wxNotebook;
class wxPanel;
class wxRadioBox;
class wxSlider;
class wxSplitterWindow;
class wxStaticBitmap;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;

class GUIFrame : public wxFrame {
public:
    GUIFrame(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 610),
             long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
    ~GUIFrame() override;

    // Notes the size asked for until the first show, which fits the window
    // to its contents from it.
    bool Show(bool show = true) override;

    // Builds the controls of the "Foto" page unless they exist. The page is
    // hidden at the start, so the window is shown without them and builds
    // them once it has first been drawn; whatever needs them sooner (a page
    // change, the search for the camera) calls this first.
    void EnsurePhotoPage();
    bool PhotoPageBuilt() const { return m_photoSplitter != nullptr; }
    // The window is on the screen with both pages built and has been fitted
    // to them: it changes its size and the sash no more by itself.
    bool Fitted() const { return m_shownFitted && PhotoPageBuilt() && !m_photoPageFitPending; }

    // The width of the card tree's side of the sash on the "Foto" page, from
    // the sash to the page's right edge: as it is now, or the width asked
    // for while the page has no size yet; 0 when neither is known.
    int CardSideWidth() const;
    // Makes the card side `width` pixels wide (within what the sash allows),
    // now and when the page is fitted, instead of the width its contents ask for.
    void SetCardSideWidth(int width);

protected:
    // Called once, right after the controls of the "Foto" page were built.
    virtual void OnPhotoPageBuilt() {}
    // Called after the window was fitted to its contents (on its first show,
    // and once the photo page has settled), which may have made it larger.
    virtual void OnFittedToContents() {}
    // Called once, after the window was first drawn: it is on the screen, so
    // a window manager has taken it in.
    virtual void OnFirstDrawn() {}

    // Menus.
    wxMenuBar* m_menuBar;
    wxMenu* m_endMenu;
    wxMenu* m_infoMenu;
    wxMenu* m_cardMenu;  // last: the first menu stays "Koniec" (F10 opens it)
    wxMenuItem* m_quitMenuItem;
    wxMenuItem* m_infoMenuItem;
    wxMenuItem* m_importMenuItem;
    wxMenuItem* m_refreshMenuItem;

    wxNotebook* m_notebookCtrl;

    // Page "Ustawienia", first column: search, port, speed, device log.
    wxPanel* m_servicePage;
    wxPanel* m_connectionPanel;
    wxBitmapButton* m_searchButton;
    wxStaticText* m_searchLabel;
    wxPanel* m_portPanel;
    wxTextCtrl* m_portCtrl;
    wxStaticText* m_portLabel;
    wxPanel* m_speedPanel;
    wxTextCtrl* m_speedCtrl;
    wxStaticText* m_speedLabel;
    wxStaticText* m_logLabel;
    wxTextCtrl* m_logCtrl;

    // Second column: alias, serial speed of the device, clock.
    wxPanel* m_settingsPanel;
    wxStaticText* m_aliasLabel;
    wxTextCtrl* m_aliasCtrl;
    wxStaticBitmap* m_aliasBitmap;
    wxButton* m_aliasAcceptButton;
    wxStaticLine* m_separator1;
    wxStaticText* m_uartSpeedLabel;
    wxChoice* m_uartSpeedChoice;
    wxStaticBitmap* m_uartSpeedBitmap;
    wxButton* m_uartSpeedAcceptButton;
    wxStaticLine* m_separator2;
    wxStaticText* m_rtcLabel;
    wxTextCtrl* m_rtcDateCtrl;
    wxTextCtrl* m_rtcTimeCtrl;
    wxTextCtrl* m_rtcWeekdayCtrl;
    wxStaticBitmap* m_rtcBitmap;
    wxButton* m_rtcSendButton;

    // Third column: standard settings and the way to the photo page.
    wxPanel* m_restorePanel;
    wxStaticText* m_restoreLabel;
    wxStaticBitmap* m_restoreBitmap;
    wxStaticText* m_restoreInfoLabel;
    wxButton* m_restoreButton;
    wxStaticLine* m_separator3;
    wxStaticText* m_fotoLabel;
    wxStaticBitmap* m_fotoBitmap;
    wxButton* m_fotoButton;

    // Page "Foto": the page itself exists from the start; the controls on it
    // only once EnsurePhotoPage has built them (null until then).
    wxPanel* m_photoPage = nullptr;

    // Tool row.
    wxBitmapButton* m_takePhotoButton = nullptr;
    wxStaticLine* m_separator4 = nullptr;
    wxBitmapButton* m_saveFileButton = nullptr;
    wxStaticLine* m_separator5 = nullptr;
    wxBitmapButton* m_previousFileButton = nullptr;
    wxBitmapButton* m_openFileButton = nullptr;
    wxBitmapButton* m_nextFileButton = nullptr;
    wxStaticLine* m_separator6 = nullptr;
    wxButton* m_importButton = nullptr;
    wxBitmapButton* m_deleteFileButton = nullptr;

    // Page "Foto": picture beside the card tree, the sash between them.
    wxSplitterWindow* m_photoSplitter = nullptr;
    wxPanel* m_pictureSide = nullptr;
    wxPanel* m_cardSide = nullptr;

    // Page "Foto": picture and transfer sizes.
    wxPanel* m_picturePanel = nullptr;
    wxStaticText* m_fileSourceLabel = nullptr;
    wxTextCtrl* m_bufferedSizeCtrl = nullptr;
    wxStaticText* m_bufferedSizeLabel = nullptr;
    wxTextCtrl* m_transferSizeCtrl = nullptr;
    wxStaticText* m_transferSizeLabel = nullptr;
    wxRadioBox* m_rawImportRadio = nullptr;
    wxGauge* m_transferGauge = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxStaticText* m_transferProgressLabel = nullptr;

    // Page "Foto": card tree and photo settings.
    wxStaticText* m_cardTreeLabel = nullptr;
    wxTreeCtrl* m_cardTree = nullptr;
    wxChoice* m_photoModeChoice = nullptr;
    wxStaticText* m_photoModeLabel = nullptr;
    wxStaticBitmap* m_brightnessMinusBitmap = nullptr;
    wxSlider* m_brightnessSlider = nullptr;
    wxStaticBitmap* m_brightnessPlusBitmap = nullptr;
    wxStaticBitmap* m_contrastMinusBitmap = nullptr;
    wxSlider* m_contrastSlider = nullptr;
    wxStaticBitmap* m_contrastPlusBitmap = nullptr;
    wxStaticBitmap* m_colourMinusBitmap = nullptr;
    wxSlider* m_colourSlider = nullptr;
    wxStaticBitmap* m_colourPlusBitmap = nullptr;
    wxCheckBox* m_flagCheck1 = nullptr;
    wxCheckBox* m_flagCheck2 = nullptr;
    wxCheckBox* m_flagCheck5 = nullptr;
    wxCheckBox* m_flagCheck3 = nullptr;
    wxCheckBox* m_flagCheck4 = nullptr;
    wxCheckBox* m_flagCheck6 = nullptr;

    // Event handlers; each lets the event pass on unless overridden.
    virtual void OnActivate(wxActivateEvent& event) { event.Skip(); }
    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnQuitMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnInfoMenu(wxCommandEvent& event) { event.Skip(); }
    // "Importuj zaznaczone do folderu…" from the menu "Karta" (Ctrl+I) or its
    // button beside the delete button.
    virtual void OnImportMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshMenu(wxCommandEvent& event) { event.Skip(); }
    virtual void OnImportClick(wxCommandEvent& event) { event.Skip(); }
    // A page was shown, whether by a click on its tab, by the keyboard
    // (Ctrl+PgDn/PgUp) or by the program: once per change.
    virtual void OnNotebookPageChanged(wxBookCtrlEvent& event) { event.Skip(); }
    // A click on the notebook (its tabs); with the press, it tells a click on
    // the tab already shown, which changes no page.
    virtual void OnNotebookLeftDown(wxMouseEvent& event) { event.Skip(); }
    virtual void OnNotebookLeftUp(wxMouseEvent& event) { event.Skip(); }
    // Before a page change, which may be vetoed.
    virtual void OnNotebookPageChanging(wxBookCtrlEvent& event) { event.Skip(); }
    virtual void OnCancelClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSearchClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAliasAcceptClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUartSpeedAcceptClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRtcSendClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRestoreClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFotoClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTakePhotoClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveFileClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPreviousFileClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenFileClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNextFileClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeleteFileClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPicturePanelSize(wxSizeEvent& event) { event.Skip(); }
    // A key pressed while the picture panel has the keyboard's focus.
    virtual void OnPicturePanelChar(wxKeyEvent& event) { event.Skip(); }
    virtual void OnCardTreeLeftDown(wxMouseEvent& event) { event.Skip(); }
    virtual void OnCardTreePaint(wxPaintEvent& event) { event.Skip(); }
    virtual void OnCardTreeItemActivated(wxTreeEvent& event) { event.Skip(); }
    virtual void OnCardTreeKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnCardTreeToolTip(wxTreeEvent& event) { event.Skip(); }
    virtual void OnBrightnessRelease(wxScrollEvent& event) { event.Skip(); }
    virtual void OnContrastRelease(wxScrollEvent& event) { event.Skip(); }
    virtual void OnColourRelease(wxScrollEvent& event) { event.Skip(); }
    virtual void OnFlag1Click(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFlag2Click(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFlag5Click(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFlag3Click(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFlag4Click(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFlag6Click(wxCommandEvent& event) { event.Skip(); }

private:
    void BuildMenuBar();
    wxPanel* BuildServicePage();
    wxPanel* BuildConnectionColumn(wxPanel* page);
    wxPanel* BuildSettingsColumn(wxPanel* page);
    wxBoxSizer* BuildRtcRow(wxPanel* column);
    wxPanel* BuildRestoreColumn(wxPanel* page);
    // The empty "Foto" page; FillPhotoPage puts its controls on it.
    wxPanel* NewPhotoPage();
    void FillPhotoPage();
    wxBoxSizer* BuildToolRow();
    // Once the best sizes are known: the picture left of the sash, the tree right.
    void SplitPhotoPage();
    // The card side's width: the one asked for, else what its contents ask for.
    int WantedCardSideWidth() const;
    // A pane of the splitter holding the column `build` lays out in it.
    wxPanel* Pane(wxSplitterWindow* splitter, wxBoxSizer* (GUIFrame::*build)(wxWindow*));
    wxBoxSizer* BuildPictureColumn(wxWindow* pane);
    wxBoxSizer* BuildCardColumn(wxWindow* pane);
    void AddSliderRows(wxWindow* pane, wxBoxSizer* column);
    void AddFlagGrid(wxWindow* pane, wxBoxSizer* column);
    // The frame's smallest size is what its contents need; it keeps
    // `wanted` (900×610 at the start) when that is enough.
    void FitToContents(const wxSize& wanted);
    // The same with the best sizes the controls have now.
    void FitToMeasuredContents(const wxSize& wanted);
    void OnFirstShow(wxShowEvent& event);
    void OnFirstPaint(wxPaintEvent& event);
    // Fits the window to the photo page once GTK has given the page's
    // controls their places and styles, a few frames after they were added.
    void FitPhotoPageOnceStyled();
    void AwaitPhotoPageDraw();
    void OnPhotoPageFrame(wxPaintEvent& event);
    void FitPhotoPageIfSettled();
    // Binds (on == true) or unbinds the handlers of the frame, the notebook
    // and the "Ustawienia" page, then those of the "Foto" page's controls, in
    // declaration order.
    void WireHandlers(bool on);
    void WirePhotoHandlers(bool on);
    // The three slider release handlers, through their SliderSettle.
    void WireSliders(bool on);

    // Each photo slider reports to its release handler when dragged and when
    // moved by keys or the wheel (after the pause).
    std::unique_ptr<SliderSettle> m_brightnessSettle;
    std::unique_ptr<SliderSettle> m_contrastSettle;
    std::unique_ptr<SliderSettle> m_colourSettle;

    int m_cardSideWidth = 0;  // pixels the card side was asked to take; 0 = what it needs
    wxSize m_sizeBeforeShow;             // the size asked for before the first show
    bool m_shownFitted = false;          // fitted to its contents once on the screen
    bool m_photoPageFitPending = false;  // the photo page's controls are awaited to settle

    // The photo page's measured look after the last frame, and the frames seen.
    std::string m_photoPageLook;
    int m_photoPageFrames = 0;
};
