#include "app/FotoTevo3Frame.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cursor.h>
#include <wx/panel.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "app/OperationGate.h"
#include "app/ProcessState.h"
#include "app/SettingsFile.h"
#include "command/CommandState.h"
#include "command/TransferCancel.h"
#include "command/TrybPolecen.h"
#include "link/Display.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SearchProbe.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardTreeData.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/UnsavedPicture.h"
#include "serial/ReceiveThread.h"
#include "service/TrybSerwisowy.h"

namespace {

// How long closing waits for the receive thread to close the port and end.
constexpr int CLOSE_WAIT_MS = 500;

}  // namespace

FotoTevo3Frame::FotoTevo3Frame(wxWindow* parent, PhotoPageBuild build)
    : GUIFrame(parent, wxID_ANY, T("fotoTEVO3"), wxDefaultPosition, wxSize(900, 610),
               wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))  // registered once per process
        wxInitAllImageHandlers();
    ResetProcessState();  // not connected, no list running, no picture
    CreateTimers();
    PublishControls();
    // The photo page stays usable for files; its card parts are locked when
    // it is built (OnPhotoPageBuilt).
    mainWindow.settingsPanel->Disable();
    mainWindow.restorePanel->Disable();
    Bind(wxEVT_CHAR_HOOK, &FotoTevo3Frame::OnCharHook, this);
    ReadSettings();
    SetReceiveNotifier(&FotoTevo3Frame::NotifyDataArrived, this);
    if (build == PhotoPageBuild::WithWindow)
        EnsurePhotoPage();
}

void FotoTevo3Frame::OnPhotoPageBuilt()
{
    PublishPhotoControls();
    m_rawImportRadio->SetSelection(pictureState.rawImportSetting);
    EnableCardParts(false);  // built before the first search: no camera yet
    InstallPicturePanelPainter(m_picturePanel);
    m_cancelButton->Bind(wxEVT_UPDATE_UI, &FotoTevo3Frame::OnCancelUpdateUI, this);
}

FotoTevo3Frame::~FotoTevo3Frame()
{
    SetReceiveNotifier(nullptr, nullptr);
    AbandonSearchProbe();
    // The timers would otherwise outlive their owner; nothing may reach them
    // or the controls through the shared pointers once the window is gone.
    for (wxTimer* timer : {mainWindow.searchTimer, mainWindow.replyTimer, mainWindow.pollTimer,
                           mainWindow.followUpTimer})
        delete timer;
    mainWindow.Reset();
}

void FotoTevo3Frame::CreateTimers()
{
    mainWindow.searchTimer = new wxTimer(this, SEARCH_TIMER_ID);
    Bind(wxEVT_TIMER, &FotoTevo3Frame::OnSearchTimer, this, SEARCH_TIMER_ID);
    mainWindow.replyTimer = new wxTimer(this, REPLY_TIMER_ID);
    Bind(wxEVT_TIMER, &FotoTevo3Frame::OnReplyTimer, this, REPLY_TIMER_ID);
    mainWindow.pollTimer = new wxTimer(this, POLL_TIMER_ID);
    Bind(wxEVT_TIMER, &FotoTevo3Frame::OnPollTimer, this, POLL_TIMER_ID);
    mainWindow.followUpTimer = new wxTimer(this, FOLLOW_UP_TIMER_ID);
    Bind(wxEVT_TIMER, &FotoTevo3Frame::OnFollowUpTimer, this, FOLLOW_UP_TIMER_ID);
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

// ---- Timers ------------------------------------------------------------------

void FotoTevo3Frame::OnSearchTimer(wxTimerEvent&) { ProceduryOgolne().SearchTimerStep(); }
void FotoTevo3Frame::OnReplyTimer(wxTimerEvent&) { ProceduryOgolne().ReplyTimeoutStep(); }
void FotoTevo3Frame::OnPollTimer(wxTimerEvent&)
{
    ProceduryOgolne().PollStep();
    PollOnlyWhileAwaited();
}

void FotoTevo3Frame::PollOnlyWhileAwaited()
{
    // New bytes and a lost line wake the window by themselves; the poll is a
    // backstop while an answer is awaited, and it keeps looking at a lost
    // line that is told only once an open message box has been answered.
    const bool connected = linkState.connectionState != STATE_NOT_CONNECTED &&
                           linkState.connectionState != STATE_SEARCHING;
    const bool awaited =
        mainWindow.replyTimer->IsRunning() || (serialState.rxLineLost && connected);
    ProceduryOgolne general;
    if (awaited && !mainWindow.pollTimer->IsRunning())
        general.StartPollTimer(POLL_INTERVAL_MS);
    else if (!awaited && mainWindow.pollTimer->IsRunning())
        general.StopPollTimer();
}

void FotoTevo3Frame::NotifyDataArrived(void* frame)
{
    static_cast<FotoTevo3Frame*>(frame)->CallAfter(&FotoTevo3Frame::OnDataArrived);
}

void FotoTevo3Frame::OnDataArrived()
{
    ReceiveNotified();  // bytes that come while these are handled wake again
    if (IsBeingDeleted())
        return;
    ProceduryOgolne().PollStep();
    PollOnlyWhileAwaited();
}
void FotoTevo3Frame::OnFollowUpTimer(wxTimerEvent&) { ProceduryOgolne().FollowUpStep(); }

// ---- Frame and menus ---------------------------------------------------------

void FotoTevo3Frame::OnActivate(wxActivateEvent&) {}

void FotoTevo3Frame::OnClose(wxCloseEvent& event)
{
    // A close that cannot be refused (the session ending) asks nothing.
    if (event.CanVeto() && !MayDiscardPicture()) {
        event.Veto();
        return;
    }
    ProceduryOgolne general;
    general.StopSearchTimer();
    general.StopPollTimer();
    general.StopReplyTimer();
    general.StopFollowUpTimer();
    AbandonSearchProbe();
    StopReceiver();
    WaitReceiverStopped(CLOSE_WAIT_MS);
    ReleasePictureBuffer();
    WriteSettings();
    Destroy();
}

// As the close box: the user may still keep an unsaved picture.
void FotoTevo3Frame::OnQuitMenu(wxCommandEvent&) { Close(); }

void FotoTevo3Frame::OnInfoMenu(wxCommandEvent&)
{
    ProceduryOgolne().ShowMessage(MSG_ABOUT, wxEmptyString);
}

// ---- Page "Ustawienia" -------------------------------------------------------

void FotoTevo3Frame::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    // Only the notebook's own pages: the event also passes up from nested books.
    if (event.GetEventObject() != m_notebookCtrl || m_keepPage)
        return;
    ++m_pageChanges;
    ProceduryOgolne().OnPhotoPageShown(event.GetSelection());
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
        ProceduryOgolne().OnPhotoPageShown(tab);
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
    if (!CardOperationRunning())
        return true;
    if (ProceduryOgolne().ShowMessage(MSG_CONFIRM_STOP_TRANSFER, wxEmptyString) != ANSWER_YES)
        return false;
    RequestCardOperationStop();
    return true;
}

void FotoTevo3Frame::OnCancelClick(wxCommandEvent&) { RequestCardOperationStop(); }

void FotoTevo3Frame::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE && CardOperationRunning()) {
        RequestCardOperationStop();
        return;
    }
    event.Skip();
}

void FotoTevo3Frame::OnCancelUpdateUI(wxUpdateUIEvent& event)
{
    const bool running = CardOperationRunning();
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
void FotoTevo3Frame::OnAliasAcceptClick(wxCommandEvent&) { StartWhenListEnds(WAITING_ALIAS); }
void FotoTevo3Frame::OnUartSpeedAcceptClick(wxCommandEvent&) { StartWhenListEnds(WAITING_UART_SPEED); }
void FotoTevo3Frame::OnRtcSendClick(wxCommandEvent&) { StartWhenListEnds(WAITING_CLOCK_SYNC); }
void FotoTevo3Frame::OnRestoreClick(wxCommandEvent&) { StartWhenListEnds(WAITING_RESTORE); }

void FotoTevo3Frame::OnFotoClick(wxCommandEvent&)
{
    m_notebookCtrl->SetSelection(1);  // the page-changed event loads the page
}

// ---- Page "Foto": photo and files ----------------------------------------------

void FotoTevo3Frame::OnTakePhotoClick(wxCommandEvent&)
{
    // A photo would replace the file on its way: the user decides first. Yes
    // stops the transfer; the photo is taken with the next press.
    if (CardOperationRunning()) {
        ConfirmStopTransfer();
        return;
    }
    const int selection = m_photoModeChoice->GetSelection();
    if (selection == wxNOT_FOUND) {
        ProceduryOgolne().ShowMessage(MSG_DEVICE_ERROR,
                                      T(EXTRA_COMMAND_UNSUPPORTED));
        return;
    }
    TrybPolecen().TakePhoto(m_photoModeChoice->GetString(selection));
}

// Save waits only for a list that runs. One left at its step after an
// answer the user gave up on waits for nothing, and the picture the user
// chose to keep must still be saved then.
void FotoTevo3Frame::OnSaveFileClick(wxCommandEvent& event)
{
    if (ListRunning()) {
        event.Skip();
        return;
    }
    ProceduryPlikow().SaveBufferToFile(pictureState.pictureData.get(), pictureState.bufferSize);
}

// Opening a file blanks the panel with the buffer it replaces.
void FotoTevo3Frame::OnPreviousFileClick(wxCommandEvent&) { ProceduryPlikow().BrowseLocalFiles(-1); }
void FotoTevo3Frame::OnOpenFileClick(wxCommandEvent&) { ProceduryPlikow().ChooseAndOpenFile(); }
void FotoTevo3Frame::OnNextFileClick(wxCommandEvent&) { ProceduryPlikow().BrowseLocalFiles(1); }

void FotoTevo3Frame::OnDeleteFileClick(wxCommandEvent& event)
{
    event.Skip();
    if (!OperationMayStart())
        return;
    const wxTreeItemId selected = m_cardTree->GetSelection();
    if (!selected.IsOk())
        return;
    ProceduryPlikow().DeleteCardEntry(selected);
}

void FotoTevo3Frame::OnPicturePanelSize(wxSizeEvent&)
{
    if (!pictureState.pictureData || m_notebookCtrl->GetSelection() != 1)
        return;
    BlankPicturePanel();
    PanelCanvas canvas;
    ProceduryPlikow().DrawFitted(pictureState.currentPicture, canvas.DC());
}

// ---- Card tree -------------------------------------------------------------------

void FotoTevo3Frame::OnCardTreeLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (OperationMayStart())
        m_cardTree->Refresh(true);
}

void FotoTevo3Frame::OnCardTreePaint(wxPaintEvent& event)
{
    event.Skip();
    const wxTreeItemId selected = m_cardTree->GetSelection();
    if (!selected.IsOk()) {
        m_rawImportRadio->Disable();
        return;
    }
    const DrzewoKataloguDane* data = CardNodeData(m_cardTree, selected);
    const bool rawFile = data && data->kind == KIND_FILE && data->path.Contains(".RAW");
    m_rawImportRadio->Enable(rawFile && m_cardTree->IsEnabled());  // not without a camera
}

void FotoTevo3Frame::OnCardTreeItemActivated(wxTreeEvent& event)
{
    if (!OperationMayStart()) {
        event.Skip();
        return;
    }
    const wxTreeItemId selected = m_cardTree->GetSelection();
    const DrzewoKataloguDane* data = CardNodeData(m_cardTree, selected);
    if (!data)
        return;
    if (data->kind == KIND_FILE)
        ProceduryPlikow().FetchCardFile(selected);
    else if (data->kind == KIND_FOLDER)
        TrybPolecen().ListCardFolder(data->path);
}

// ---- Photo settings ----------------------------------------------------------------

void FotoTevo3Frame::OnBrightnessRelease(wxScrollEvent& event)
{
    if (!OperationMayStart())
        return event.Skip();
    TrybSerwisowy().SetBrightness(m_brightnessSlider);
}

void FotoTevo3Frame::OnContrastRelease(wxScrollEvent& event)
{
    if (!OperationMayStart())
        return event.Skip();
    TrybSerwisowy().SetContrast(m_contrastSlider);
}

void FotoTevo3Frame::OnColourRelease(wxScrollEvent& event)
{
    if (!OperationMayStart())
        return event.Skip();
    TrybSerwisowy().SetColour(m_colourSlider);
}

void FotoTevo3Frame::FlagClicked(int n, wxCheckBox* box)
{
    if (OperationMayStart())
        TrybSerwisowy().SetPhotoFlag(n, box->GetValue());
}

void FotoTevo3Frame::OnFlag1Click(wxCommandEvent& event) { event.Skip(); FlagClicked(1, m_flagCheck1); }
void FotoTevo3Frame::OnFlag2Click(wxCommandEvent& event) { event.Skip(); FlagClicked(2, m_flagCheck2); }
void FotoTevo3Frame::OnFlag5Click(wxCommandEvent& event) { event.Skip(); FlagClicked(5, m_flagCheck5); }
void FotoTevo3Frame::OnFlag3Click(wxCommandEvent& event) { event.Skip(); FlagClicked(3, m_flagCheck3); }
void FotoTevo3Frame::OnFlag4Click(wxCommandEvent& event) { event.Skip(); FlagClicked(4, m_flagCheck4); }
void FotoTevo3Frame::OnFlag6Click(wxCommandEvent& event) { event.Skip(); FlagClicked(6, m_flagCheck6); }
