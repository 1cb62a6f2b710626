// The main window: the layout of GUIFrame plus the behaviour of its thirty
// handlers, the camera engine it is the view of, and the start-up and
// shutdown order.
#pragma once

#include <memory>

#include <wx/timer.h>

#include "app/CardSelection.h"
#include "app/FramePlace.h"
#include "app/GUIFrame.h"
#include "app/WindowView.h"
#include "engine/CameraEngine.h"

// When the controls of the hidden "Foto" page are built: with the window,
// or once it has first been drawn (the program's start; it shows sooner).
enum class PhotoPageBuild { WithWindow, OnceDrawn };

class FotoTevo3Frame : public GUIFrame {
public:
    explicit FotoTevo3Frame(wxWindow* parent, PhotoPageBuild build = PhotoPageBuild::WithWindow);
    ~FotoTevo3Frame() override;

    // Turns to the page "Foto" and shows the picture file `path` (absolute),
    // camera or not; the browse buttons then go through its folder.
    void ShowPictureFile(const wxString& path);

protected:
    void OnPhotoPageBuilt() override;
    void OnFittedToContents() override;
    void OnFirstDrawn() override;
    void OnActivate(wxActivateEvent& event) override;
    void OnClose(wxCloseEvent& event) override;
    void OnQuitMenu(wxCommandEvent& event) override;
    void OnInfoMenu(wxCommandEvent& event) override;
    void OnImportMenu(wxCommandEvent& event) override;
    // F5, "Karta" > "Odśwież": the chosen folder listed again.
    void OnRefreshMenu(wxCommandEvent& event) override;
    void OnImportClick(wxCommandEvent& event) override;
    void OnNotebookPageChanged(wxBookCtrlEvent& event) override;
    void OnNotebookLeftDown(wxMouseEvent& event) override;
    void OnNotebookLeftUp(wxMouseEvent& event) override;
    void OnNotebookPageChanging(wxBookCtrlEvent& event) override;
    void OnCancelClick(wxCommandEvent& event) override;
    void OnSearchClick(wxCommandEvent& event) override;
    void OnAliasAcceptClick(wxCommandEvent& event) override;
    void OnUartSpeedAcceptClick(wxCommandEvent& event) override;
    void OnRtcSendClick(wxCommandEvent& event) override;
    void OnRestoreClick(wxCommandEvent& event) override;
    void OnFotoClick(wxCommandEvent& event) override;
    void OnTakePhotoClick(wxCommandEvent& event) override;
    void OnSaveFileClick(wxCommandEvent& event) override;
    void OnPreviousFileClick(wxCommandEvent& event) override;
    void OnOpenFileClick(wxCommandEvent& event) override;
    void OnNextFileClick(wxCommandEvent& event) override;
    void OnDeleteFileClick(wxCommandEvent& event) override;
    void OnPicturePanelSize(wxSizeEvent& event) override;
    void OnPicturePanelChar(wxKeyEvent& event) override;
    void OnCardTreeLeftDown(wxMouseEvent& event) override;
    void OnCardTreePaint(wxPaintEvent& event) override;
    void OnCardTreeItemActivated(wxTreeEvent& event) override;
    void OnCardTreeKeyDown(wxKeyEvent& event) override;
    // A file node's size in bytes and its time, as its tooltip.
    void OnCardTreeToolTip(wxTreeEvent& event) override;
    void OnBrightnessRelease(wxScrollEvent& event) override;
    void OnContrastRelease(wxScrollEvent& event) override;
    void OnColourRelease(wxScrollEvent& event) override;
    void OnFlag1Click(wxCommandEvent& event) override;
    void OnFlag2Click(wxCommandEvent& event) override;
    void OnFlag5Click(wxCommandEvent& event) override;
    void OnFlag3Click(wxCommandEvent& event) override;
    void OnFlag4Click(wxCommandEvent& event) override;
    void OnFlag6Click(wxCommandEvent& event) override;

private:
    void PublishControls();
    void PublishPhotoControls();
    // The window's place, maximised state and sash as the settings file keeps them.
    WindowGeometry PlaceToRemember() const;
    void FlagClicked(int n, wxCheckBox* box);
    // True when no card operation runs, or the user agreed to stop it.
    bool ConfirmStopTransfer();
    // Runs the logic of showing page `page` (0 settings, 1 photo).
    void ShowPage(int page);
    // A card operation, an import or a row of deletes is under way.
    bool CardWorkRunning() const;
    // Nothing runs: a handler of the photo page may start an operation. The
    // lists of a row of deletes follow one another, and nothing may start
    // between them.
    bool CardWorkMayStart() const;
    // Stops the running card operation or import; deletes still waiting are dropped.
    void StopCardWork();
    // Esc: stops the card work when some runs (true), else leaves the key to others.
    bool StopCardWorkOnEscape();
    // The import of the selected entries: the camera ready, nothing running, something selected.
    bool ImportMayStart() const;
    // Asks for the folder and the forms, then starts the import.
    void ImportSelected();
    void OnImportUpdateUI(wxUpdateUIEvent& event);
    // A card folder may be listed now.
    bool ListingMayStart() const;
    void OnRefreshUpdateUI(wxUpdateUIEvent& event);
    // Lists the next folder remembered open across a reconnection, when its
    // turn has come (the camera back, the photo page shown, nothing running).
    void OnRelistTimer(wxTimerEvent& event);
    // Save, Open and the browse arrows wait while an import holds the picture buffer aside.
    void OnFileButtonUpdateUI(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // The "Przerwij" button and the busy pointer over the picture follow
    // whether a card operation runs.
    void OnCancelUpdateUI(wxUpdateUIEvent& event);

    WindowView m_view;
    std::unique_ptr<FramePlace> m_place;  // where the window was put and has been since
    CardDeleteQueue m_deleteQueue;  // the selected entries a delete of several goes through
    wxTimer m_relistTimer;           // see OnRelistTimer
    std::unique_ptr<CameraEngine> m_engine;  // made after the controls it reports to
    bool m_keepPage = false;  // a page change the user refused is being undone
    unsigned m_pageChanges = 0;         // page changes acted on so far
    unsigned m_pageChangesAtPress = 0;  // m_pageChanges when the notebook was last pressed
};
