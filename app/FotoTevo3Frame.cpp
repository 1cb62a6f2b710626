#include "app/FotoTevo3Frame.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cursor.h>
#include <wx/panel.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "app/BuildInfo.h"
#include "app/CardTreeMemory.h"
#include "app/MainWindowParts.h"
#include "app/SettingsFile.h"
#include "command/CardImport.h"
#include "command/CardText.h"
#include "command/CommandState.h"
#include "command/TransferCancel.h"
#include "command/TrybPolecen.h"
#include "engine/OperationGate.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardTreeData.h"
#include "pictures/FullScreenPicture.h"
#include "pictures/ImportDialog.h"
#include "pictures/PictureKeys.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureZoom.h"
#include "pictures/PictureState.h"
#include "pictures/PanelNote.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/ShownPicture.h"
#include "pictures/UnsavedPicture.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/TrybSerwisowy.h"

namespace {

// The register level for the slider's position within the register's range.
int32_t SliderLevel(const wxSlider* slider, int32_t min, int32_t max)
{
    return LevelFromSlider(slider->GetValue(), slider->GetMax(), min, max);
}

}  // namespace

FotoTevo3Frame::FotoTevo3Frame(wxWindow* parent, PhotoPageBuild build)
    : GUIFrame(parent, wxID_ANY, T("fotoTEVO3"), wxDefaultPosition, wxSize(900, 610),
               wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))  // registered once per process
        wxInitAllImageHandlers();
    PublishControls();
    shownPicture.Reset();
    // Not connected, no list running, no picture; tells this window from now on.
    m_engine = std::make_unique<CameraEngine>(m_view);
    // The photo page stays usable for files; its card parts are locked when
    // it is built (OnPhotoPageBuilt).
    mainWindow.settingsPanel->Disable();
    mainWindow.restorePanel->Disable();
    Bind(wxEVT_CHAR_HOOK, &FotoTevo3Frame::OnCharHook, this);
    Bind(wxEVT_UPDATE_UI, &FotoTevo3Frame::OnImportUpdateUI, this, m_importMenuItem->GetId());
    Bind(wxEVT_UPDATE_UI, &FotoTevo3Frame::OnRefreshUpdateUI, this, m_refreshMenuItem->GetId());
    m_relistTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &FotoTevo3Frame::OnRelistTimer, this, m_relistTimer.GetId());
    mainWindow.relistTimer = &m_relistTimer;
    ReadSettings();
    // Where the window was at the last close; the page shown stays "Ustawienia".
    m_place = std::make_unique<FramePlace>(this, RememberedWindow());
    if (const std::optional<int> width = RememberedWindow().cardSideWidth)
        SetCardSideWidth(*width);
    if (build == PhotoPageBuild::WithWindow)
        EnsurePhotoPage();
}

void FotoTevo3Frame::OnPhotoPageBuilt()
{
    PublishPhotoControls();
    m_rawImportRadio->SetSelection(pictureState.rawImportSetting);
    EnableCardParts(false);  // built before the first search: no camera yet
    InstallPicturePanelPainter(m_picturePanel);
    InstallPictureZoom(m_picturePanel);
    m_cancelButton->Bind(wxEVT_UPDATE_UI, &FotoTevo3Frame::OnCancelUpdateUI, this);
    m_importButton->Bind(wxEVT_UPDATE_UI, &FotoTevo3Frame::OnImportUpdateUI, this);
    for (wxWindow* button : {m_saveFileButton, m_previousFileButton, m_openFileButton, m_nextFileButton})
        button->Bind(wxEVT_UPDATE_UI, &FotoTevo3Frame::OnFileButtonUpdateUI, this);
}

void FotoTevo3Frame::OnFittedToContents()
{
    // Larger text may have made the window larger than it was remembered.
    m_place->Fitted();
}

void FotoTevo3Frame::OnFirstDrawn() { m_place->Drawn(); }

FotoTevo3Frame::~FotoTevo3Frame()
{
    m_deleteQueue.Clear();
    m_relistTimer.Stop();
    cardTreeMemory.Reset();
    // The engine goes first: nothing may reach the controls once they are gone.
    m_engine.reset();
    mainWindow.Reset();
}

void FotoTevo3Frame::PublishControls()
{
    mainWindow.notebookCtrl = m_notebookCtrl;
    mainWindow.logCtrl = m_logCtrl;
    mainWindow.portCtrl = m_portCtrl;
    mainWindow.speedCtrl = m_speedCtrl;
    mainWindow.aliasCtrl = m_aliasCtrl;
    mainWindow.uartSpeedChoice = m_uartSpeedChoice;
    mainWindow.rtcDateCtrl = m_rtcDateCtrl;
    mainWindow.rtcTimeCtrl = m_rtcTimeCtrl;
    mainWindow.rtcWeekdayCtrl = m_rtcWeekdayCtrl;
    mainWindow.settingsPanel = m_settingsPanel;
    mainWindow.restorePanel = m_restorePanel;
    mainWindow.servicePage = m_servicePage;
    mainWindow.photoPage = m_photoPage;
    mainWindow.restoreInfoLabel = m_restoreInfoLabel;
}

WindowGeometry FotoTevo3Frame::PlaceToRemember() const
{
    WindowGeometry geometry = m_place->Current();
    if (const int width = CardSideWidth(); width > 0)
        geometry.cardSideWidth = width;
    return geometry;
}

void FotoTevo3Frame::PublishPhotoControls()
{
    mainWindow.fileSourceLabel = m_fileSourceLabel;
    mainWindow.bufferedSizeCtrl = m_bufferedSizeCtrl;
    mainWindow.transferSizeCtrl = m_transferSizeCtrl;
    mainWindow.takePhotoButton = m_takePhotoButton;
    mainWindow.deleteFileButton = m_deleteFileButton;
    mainWindow.cardSide = m_cardSide;
    mainWindow.cardTree = m_cardTree;
    mainWindow.photoModeChoice = m_photoModeChoice;
    mainWindow.brightnessSlider = m_brightnessSlider;
    mainWindow.contrastSlider = m_contrastSlider;
    mainWindow.colourSlider = m_colourSlider;
    mainWindow.flagCheck1 = m_flagCheck1;
    mainWindow.flagCheck2 = m_flagCheck2;
    mainWindow.flagCheck3 = m_flagCheck3;
    mainWindow.flagCheck4 = m_flagCheck4;
    mainWindow.flagCheck5 = m_flagCheck5;
    mainWindow.flagCheck6 = m_flagCheck6;
    mainWindow.rawImportRadio = m_rawImportRadio;
    mainWindow.picturePanel = m_picturePanel;
    mainWindow.transferGauge = m_transferGauge;
    mainWindow.transferProgressLabel = m_transferProgressLabel;
}

// ---- Frame and menus ---------------------------------------------------------

void FotoTevo3Frame::OnActivate(wxActivateEvent&) {}

void FotoTevo3Frame::OnClose(wxCloseEvent& event)
{
    // A close that cannot be refused (the session ending) asks nothing.
    if (event.CanVeto() && !MayDiscardPicture()) {
        event.Veto();
        return;
    }
    m_engine->Stop();
    WriteSettings(PlaceToRemember());
    Destroy();
}

// As the close box: the user may still keep an unsaved picture.
void FotoTevo3Frame::OnQuitMenu(wxCommandEvent&) { Close(); }

void FotoTevo3Frame::OnInfoMenu(wxCommandEvent&)
{
    ProceduryOgolne().ShowMessage(MSG_ABOUT, FOTOTEVO3_VERSION);  // one version: the build's
}

void FotoTevo3Frame::OnImportMenu(wxCommandEvent&) { ImportSelected(); }

bool FotoTevo3Frame::ListingMayStart() const
{
    return m_cardTree && m_cardTree->IsEnabled() && linkState.cameraReady && CardWorkMayStart() &&
           m_notebookCtrl->GetSelection() == 1;
}

void FotoTevo3Frame::OnRefreshUpdateUI(wxUpdateUIEvent& event) { event.Enable(ListingMayStart()); }

void FotoTevo3Frame::OnRefreshMenu(wxCommandEvent&)
{
    // F5 comes here also when the menu item has not been updated yet.
    if (!ListingMayStart())
        return;
    const wxString path = FolderToRefresh(m_cardTree);
    if (path.empty())
        return;
    // An open folder stays open with its new listing.
    const wxTreeItemId node = FindCardNode(m_cardTree, path);
    if (node.IsOk() && (m_cardTree->IsExpanded(node) || node == m_cardTree->GetRootItem()))
        ExpandWhenListed(path);
    TrybPolecen().ListCardFolder(path);
}

void FotoTevo3Frame::OnRelistTimer(wxTimerEvent&)
{
    if (cardTreeMemory.relist.empty() || linkState.connectionState == STATE_NOT_CONNECTED) {
        cardTreeMemory.relist.clear();
        m_relistTimer.Stop();
        return;
    }
    if (!ListingMayStart())
        return;
    const wxString path = NextRemembered(m_cardTree);
    if (path.empty())
        m_relistTimer.Stop();
    else
        TrybPolecen().ListCardFolder(path);
}
void FotoTevo3Frame::OnImportClick(wxCommandEvent&) { ImportSelected(); }

bool FotoTevo3Frame::ImportMayStart() const
{
    return m_cardTree && m_cardTree->IsEnabled() && linkState.cameraReady && CardWorkMayStart() &&
           !SelectedCardPaths(m_cardTree).empty();
}

void FotoTevo3Frame::ImportSelected()
{
    // Ctrl+I comes here also when the menu item has not been updated yet.
    if (!ImportMayStart())
        return;
    ImportDialog dialog(this, SelectedCardPaths(m_cardTree), importChoices);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const ImportRequest request = dialog.Request();
    importChoices.folder = request.destination;
    importChoices.rawForm = request.rawForm;
    // Before the import's lists: the idle camera confirms the port and speed too.
    WriteSettings(PlaceToRemember());
    StartImport(request);
}

void FotoTevo3Frame::OnImportUpdateUI(wxUpdateUIEvent& event) { event.Enable(ImportMayStart()); }

void FotoTevo3Frame::OnFileButtonUpdateUI(wxUpdateUIEvent& event) { event.Enable(!ImportRunning()); }

// ---- Page "Ustawienia" -------------------------------------------------------

void FotoTevo3Frame::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    // Only the notebook's own pages: the event also passes up from nested books.
    if (event.GetEventObject() != m_notebookCtrl || m_keepPage)
        return;
    ++m_pageChanges;
    ShowPage(event.GetSelection());
}

void FotoTevo3Frame::OnNotebookLeftDown(wxMouseEvent& event)
{
    event.Skip();
    m_pageChangesAtPress = m_pageChanges;
}

// A click on the tab already shown changes no page, yet it has always shown
// the page anew (the user's way to read the camera again); a click that
// changed the page was acted on by the page-changed event already.
void FotoTevo3Frame::OnNotebookLeftUp(wxMouseEvent& event)
{
    event.Skip();
    const int tab = m_notebookCtrl->HitTest(event.GetPosition());
    if (tab == wxNOT_FOUND || tab != m_notebookCtrl->GetSelection() || m_pageChanges != m_pageChangesAtPress)
        return;
    if (ConfirmStopTransfer())
        ShowPage(tab);
}

void FotoTevo3Frame::ShowPage(int page)
{
    // The clock read before is not now's: the fields wait for the new reading.
    if (page == 0)
        for (wxTextCtrl* field : {m_rtcDateCtrl, m_rtcTimeCtrl, m_rtcWeekdayCtrl})
            field->ChangeValue(wxEmptyString);
    ProceduryOgolne().OnPhotoPageShown(page);
}

void FotoTevo3Frame::OnNotebookPageChanging(wxBookCtrlEvent& event)
{
    event.Skip();
    EnsurePhotoPage();
    if (event.GetEventObject() != m_notebookCtrl || ConfirmStopTransfer())
        return;
    event.Veto();
    // GTK may switch the page all the same: the page stays as it was, and
    // the change is no page change to act on.
    m_keepPage = true;
    const int page = event.GetOldSelection();
    CallAfter([this, page] {
        if (page != wxNOT_FOUND && m_notebookCtrl->GetSelection() != page)
            m_notebookCtrl->ChangeSelection(page);
        m_keepPage = false;
    });
}

bool FotoTevo3Frame::ConfirmStopTransfer()
{
    if (!CardWorkRunning())
        return true;
    if (ProceduryOgolne().ShowMessage(MSG_CONFIRM_STOP_TRANSFER, wxEmptyString) != ANSWER_YES)
        return false;
    StopCardWork();
    return true;
}

// An import counts as a card operation from its start to its summary.
bool FotoTevo3Frame::CardWorkRunning() const { return CardOperationRunning() || m_deleteQueue.Pending(); }

bool FotoTevo3Frame::CardWorkMayStart() const { return OperationMayStart() && !m_deleteQueue.Pending(); }

void FotoTevo3Frame::StopCardWork()
{
    m_deleteQueue.Clear();
    RequestCardOperationStop();
}

void FotoTevo3Frame::OnCancelClick(wxCommandEvent&) { StopCardWork(); }

bool FotoTevo3Frame::StopCardWorkOnEscape()
{
    if (!CardWorkRunning())
        return false;
    StopCardWork();
    return true;
}

void FotoTevo3Frame::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE || !StopCardWorkOnEscape())
        event.Skip();
}

void FotoTevo3Frame::OnCancelUpdateUI(wxUpdateUIEvent& event)
{
    const bool running = CardWorkRunning();
    event.Enable(running);
    if (running != m_picturePanel->GetCursor().IsOk())
        m_picturePanel->SetCursor(running ? wxCursor(wxCURSOR_WAIT) : wxNullCursor);
}

void FotoTevo3Frame::OnSearchClick(wxCommandEvent&)
{
    EnsurePhotoPage();  // a connection fills in the photo settings
    ProceduryOgolne general;
    if (linkState.connectionState == STATE_SEARCHING)
        general.CancelDeviceSearch();
    else
        general.StartDeviceSearch();
}

// The settings buttons wait for a running list (the clock read every three
// seconds) to end rather than cut it short.
void FotoTevo3Frame::OnAliasAcceptClick(wxCommandEvent&)
{
    ChangeAliasWhenListEnds(m_aliasCtrl->GetLineText(0));
}

void FotoTevo3Frame::OnUartSpeedAcceptClick(wxCommandEvent&)
{
    ChangeUartSpeedWhenListEnds(m_uartSpeedChoice->GetSelection());
}

void FotoTevo3Frame::OnRtcSendClick(wxCommandEvent&) { StartWhenListEnds(WAITING_CLOCK_SYNC); }
void FotoTevo3Frame::OnRestoreClick(wxCommandEvent&) { StartWhenListEnds(WAITING_RESTORE); }

void FotoTevo3Frame::ShowPictureFile(const wxString& path)
{
    EnsurePhotoPage();
    m_notebookCtrl->SetSelection(1);
    ProceduryPlikow().OpenFileInFolder(path);
}

void FotoTevo3Frame::OnFotoClick(wxCommandEvent&)
{
    m_notebookCtrl->SetSelection(1);  // the page-changed event loads the page
}

// ---- Page "Foto": photo and files ----------------------------------------------

void FotoTevo3Frame::OnTakePhotoClick(wxCommandEvent&)
{
    // A photo would replace the file on its way: the user decides first. Yes
    // stops the transfer; the photo is taken with the next press.
    if (CardWorkRunning()) {
        ConfirmStopTransfer();
        return;
    }
    const int selection = m_photoModeChoice->GetSelection();
    if (selection == wxNOT_FOUND) {
        ProceduryOgolne().ShowMessage(MSG_DEVICE_ERROR,
                                      T(EXTRA_COMMAND_UNSUPPORTED));
        return;
    }
    TrybPolecen().TakePhoto(m_photoModeChoice->GetString(selection), RawImportSelection());
}

// Save waits only for a list that runs. One left at its step after an
// answer the user gave up on waits for nothing, and the picture the user
// chose to keep must still be saved then.
void FotoTevo3Frame::OnSaveFileClick(wxCommandEvent& event)
{
    if (ListRunning() || ImportRunning()) {
        event.Skip();
        return;
    }
    ProceduryPlikow().SaveBufferToFile(pictureState.pictureData.get(), pictureState.bufferSize);
}

// Opening a file blanks the panel with the buffer it replaces; the buffer an
// import holds aside comes back at its end, so nothing is opened meanwhile.
void FotoTevo3Frame::OnPreviousFileClick(wxCommandEvent&)
{
    if (!ImportRunning())
        ProceduryPlikow().BrowseLocalFiles(-1);
}

void FotoTevo3Frame::OnOpenFileClick(wxCommandEvent&)
{
    if (!ImportRunning())
        ProceduryPlikow().ChooseAndOpenFile();
}

void FotoTevo3Frame::OnNextFileClick(wxCommandEvent&)
{
    if (!ImportRunning())
        ProceduryPlikow().BrowseLocalFiles(1);
}

// One entry is asked about as always; several once, then deleted one by one.
void FotoTevo3Frame::OnDeleteFileClick(wxCommandEvent& event)
{
    event.Skip();
    if (!CardWorkMayStart())
        return;
    const std::vector<std::string> selected = SelectedCardPaths(m_cardTree);
    if (selected.size() == 1)
        TrybPolecen().DeleteCardEntry(CardText(selected.front()));
    else if (selected.size() > 1)
        m_deleteQueue.Start(AgreeToDeleteSeveral(selected));
}

void FotoTevo3Frame::OnPicturePanelSize(wxSizeEvent&)
{
    if (!pictureState.pictureData || m_notebookCtrl->GetSelection() != 1)
        return;
    // A note stands where no picture could be drawn: it is written again.
    if (!shownPicture.currentPicture.IsOk() && !PanelNoteText().empty()) {
        BlankPicturePanel();
        ShowPanelNote(PanelNoteText());
        return;
    }
    DrawShownPictureAgain();
}

// The browse keys wait for a card operation: it may be filling the buffer.
void FotoTevo3Frame::OnPicturePanelChar(wxKeyEvent& event)
{
    const PictureKey key = PictureKeyOf(event.GetKeyCode(), event.GetModifiers());
    if (key == PictureKey::None)
        event.Skip();
    else if (key == PictureKey::FullScreen)
        ShowPictureFullScreen(this, [this] { return StopCardWorkOnEscape(); });
    else
        RunPictureKey(key, !CardWorkRunning());
}

// ---- Card tree -------------------------------------------------------------------

void FotoTevo3Frame::OnCardTreeLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (CardWorkMayStart())
        m_cardTree->Refresh(true);
}

// The RAW import box follows the focused node: the file Enter would fetch.
void FotoTevo3Frame::OnCardTreePaint(wxPaintEvent& event)
{
    event.Skip();
    const wxTreeItemId focused = FocusedCardNode(m_cardTree);
    if (!focused.IsOk()) {
        m_rawImportRadio->Disable();
        return;
    }
    const DrzewoKataloguDane* data = CardNodeData(m_cardTree, focused);
    const bool rawFile = data && data->kind == KIND_FILE && data->path.Contains(".RAW");
    m_rawImportRadio->Enable(rawFile && m_cardTree->IsEnabled());  // not without a camera
}

// Enter and a double-click: the node the toolkit names, the focused one.
void FotoTevo3Frame::OnCardTreeToolTip(wxTreeEvent& event)
{
    if (const DrzewoKataloguDane* data = CardNodeData(m_cardTree, event.GetItem()))
        event.SetToolTip(CardNodeToolTip(*data));
}

void FotoTevo3Frame::OnCardTreeItemActivated(wxTreeEvent& event)
{
    if (!CardWorkMayStart()) {
        event.Skip();
        return;
    }
    const wxTreeItemId item = event.GetItem().IsOk() ? event.GetItem() : FocusedCardNode(m_cardTree);
    const DrzewoKataloguDane* data = CardNodeData(m_cardTree, item);
    if (!data)
        return;
    if (data->kind == KIND_FILE) {
        TrybPolecen().FetchCardFile(data->path, RawImportChoiceFor(data->path));
    } else if (data->kind == KIND_FOLDER) {
        ExpandWhenListed(data->path);
        TrybPolecen().ListCardFolder(data->path);
    }
}

void FotoTevo3Frame::OnCardTreeKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == 'A' && event.GetModifiers() == wxMOD_CONTROL) {
        SelectFolderEntries(m_cardTree);
        return;
    }
    event.Skip();
}

// ---- Photo settings ----------------------------------------------------------------

void FotoTevo3Frame::OnBrightnessRelease(wxScrollEvent& event)
{
    if (!CardWorkMayStart())
        return event.Skip();
    TrybSerwisowy().SetBrightness(SliderLevel(m_brightnessSlider, serviceState.s400Min, serviceState.s400Max));
}

void FotoTevo3Frame::OnContrastRelease(wxScrollEvent& event)
{
    if (!CardWorkMayStart())
        return event.Skip();
    TrybSerwisowy().SetContrast(SliderLevel(m_contrastSlider, serviceState.s401Min, serviceState.s401Max));
}

void FotoTevo3Frame::OnColourRelease(wxScrollEvent& event)
{
    if (!CardWorkMayStart())
        return event.Skip();
    TrybSerwisowy().SetColour(SliderLevel(m_colourSlider, serviceState.s402Min, serviceState.s402Max));
}

void FotoTevo3Frame::FlagClicked(int n, wxCheckBox* box)
{
    if (CardWorkMayStart())
        TrybSerwisowy().SetPhotoFlag(n, box->GetValue());
}

void FotoTevo3Frame::OnFlag1Click(wxCommandEvent& event) { event.Skip(); FlagClicked(1, m_flagCheck1); }
void FotoTevo3Frame::OnFlag2Click(wxCommandEvent& event) { event.Skip(); FlagClicked(2, m_flagCheck2); }
void FotoTevo3Frame::OnFlag5Click(wxCommandEvent& event) { event.Skip(); FlagClicked(5, m_flagCheck5); }
void FotoTevo3Frame::OnFlag3Click(wxCommandEvent& event) { event.Skip(); FlagClicked(3, m_flagCheck3); }
void FotoTevo3Frame::OnFlag4Click(wxCommandEvent& event) { event.Skip(); FlagClicked(4, m_flagCheck4); }
void FotoTevo3Frame::OnFlag6Click(wxCommandEvent& event) { event.Skip(); FlagClicked(6, m_flagCheck6); }
