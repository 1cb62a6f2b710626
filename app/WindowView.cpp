#include "app/WindowView.h"

#include <algorithm>
#include <vector>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "app/AccessibleNames.h"
#include "app/CardTreeMemory.h"
#include "app/MainWindowParts.h"
#include "command/CardImport.h"
#include "command/CardText.h"
#include "command/FrameCodec.h"
#include "command/TransferNote.h"
#include "command/TransferProgress.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardListing.h"
#include "pictures/CardTreeData.h"
#include "pictures/PanelNote.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/ShownPicture.h"
#include "service/RegisterParsers.h"

using Z = ZmienneStatyczne;

namespace {

constexpr int FLAG_COUNT = 32;
constexpr int NODE_IMAGE = 1;
// A check box whose label holds this marker decides whether the sliders work.
const char* const SLIDER_LOCK_MARKER = "AE";
// How often the remembered folders' turn is looked at while they wait.
constexpr int RELIST_POLL_MS = 100;
// Why the sliders do nothing while the camera sets the picture itself.
const char* const SLIDERS_LOCKED_TIP =
    wxTRANSLATE("Jasność, kontrast i kolor ustawia aparat, gdy zaznaczone jest AE auto");
const char* const RESTORE_RUNNING_TEXT = wxTRANSLATE("PRZYWRACANIE\nW\nTOKU");

void EnableWindow(wxWindow* window, bool enable)
{
    if (window)
        window->Enable(enable);
}

void SelectUartSpeed(int index)
{
    wxChoice* choice = mainWindow.uartSpeedChoice;
    if (!choice)
        return;
    const bool valid = index >= 0 && index < static_cast<int>(choice->GetCount());
    choice->SetSelection(valid ? index : wxNOT_FOUND);
}

void SetProgressText(const wxString& text)
{
    if (mainWindow.transferProgressLabel && mainWindow.transferProgressLabel->GetLabel() != text)
        mainWindow.transferProgressLabel->SetLabel(text);
}

void SetSlider(wxSlider* slider, int top, const RegisterLevel& level)
{
    if (slider)
        slider->SetValue(SliderFromLevel(top, level.value, level.min, level.max));
}

// The sliders with the pictures at their ends, which go grey with them; a
// locked slider's tooltip says why it does nothing, a usable one names what
// it sets (its name).
void EnableSliders(bool enable)
{
    for (wxSlider* slider :
         {mainWindow.brightnessSlider, mainWindow.contrastSlider, mainWindow.colourSlider}) {
        if (!slider)
            continue;
        slider->Enable(enable);
        slider->SetToolTip(enable ? slider->GetName() : T(SLIDERS_LOCKED_TIP));
        if (wxSizer* row = slider->GetContainingSizer())
            for (wxSizerItem* item : row->GetChildren())
                if (auto* picture = dynamic_cast<wxStaticBitmap*>(item->GetWindow()))
                    picture->Enable(enable);
    }
}

void ShowPhotoModes(const wxArrayString& modes)
{
    wxChoice* choice = mainWindow.photoModeChoice;
    if (!choice)
        return;
    choice->Clear();
    choice->Append(modes);
    choice->SetSelection(choice->IsEmpty() ? wxNOT_FOUND : 0);
}

// The tree's node of the card path `path` (camera bytes).
wxTreeItemId NodeOf(const std::string& path) { return FindCardNode(mainWindow.cardTree, CardText(path)); }

// A file's row: name, date, time and size; a folder's: its name.
wxString EntryText(const CardEntry& entry)
{
    if (entry.kind == KIND_FOLDER)
        return ShownCardText(entry.name);
    return ShownCardText(entry.name + "  " + entry.date + " " + entry.time + "  " + SizeText(entry.size));
}

}  // namespace

// ---- Device log and messages

void WindowView::LogText(const wxString& text)
{
    if (mainWindow.logCtrl)
        mainWindow.logCtrl->AppendText(text);
}

void WindowView::ClearLog()
{
    if (mainWindow.logCtrl)
        mainWindow.logCtrl->Clear();
}

int WindowView::Ask(unsigned code, const wxString& extra)
{
    const MessageEntry* entry = FindMessage(code);
    if (!entry)
        return ANSWER_NO_ENTRY;
    // wxYES, wxOK and wxNO are the answers 2, 4 and 8 the engine tests for.
    return wxMessageBox(MessageText(*entry, extra), T(entry->title), entry->style, nullptr);
}

// ---- Search and connection

void WindowView::SearchTrial(const wxString& port, const wxString& speed)
{
    SetFieldText(mainWindow.portCtrl, port);
    SetFieldText(mainWindow.speedCtrl, speed);
    EnableWindow(mainWindow.settingsPanel, false);
    EnableWindow(mainWindow.restorePanel, false);
    EnableCardParts(false);
}

void WindowView::PortDevice(const wxString& description)
{
    if (!mainWindow.portCtrl)
        return;
    if (description.empty())
        mainWindow.portCtrl->UnsetToolTip();
    else
        mainWindow.portCtrl->SetToolTip(description);
}

void WindowView::Identity(const DeviceIdentity& identity)
{
    if (mainWindow.aliasCtrl)
        mainWindow.aliasCtrl->ChangeValue(identity.alias);
    if (mainWindow.uartSpeedChoice) {
        mainWindow.uartSpeedChoice->Clear();
        mainWindow.uartSpeedChoice->Append(identity.uartSpeeds);
        SelectUartSpeed(identity.uartSpeedIndex);
    }
    EnableWindow(mainWindow.settingsPanel, true);
    EnableWindow(mainWindow.restorePanel, true);
    EnableWindow(mainWindow.photoPage, true);
    EnableCardParts(true);
}

// The fields that describe the camera are empty, as before a search; the
// port and speed fields keep the values the next search tries first.
void WindowView::ConnectionLost()
{
    EnableWindow(mainWindow.settingsPanel, false);
    EnableWindow(mainWindow.restorePanel, false);
    EnableCardParts(false);
    if (mainWindow.aliasCtrl)
        mainWindow.aliasCtrl->ChangeValue(wxEmptyString);
    if (mainWindow.uartSpeedChoice)
        mainWindow.uartSpeedChoice->Clear();
    SetFieldText(mainWindow.rtcDateCtrl, wxEmptyString);
    SetFieldText(mainWindow.rtcTimeCtrl, wxEmptyString);
    SetFieldText(mainWindow.rtcWeekdayCtrl, wxEmptyString);
}

// ---- Service settings

void WindowView::Clock(const wxString& date, const wxString& time, const wxString& weekday)
{
    SetFieldText(mainWindow.rtcDateCtrl, date);
    SetFieldText(mainWindow.rtcTimeCtrl, time);
    SetFieldText(mainWindow.rtcWeekdayCtrl, weekday);
}

void WindowView::Alias(const wxString& alias)
{
    if (mainWindow.aliasCtrl)
        mainWindow.aliasCtrl->ChangeValue(alias);
}

void WindowView::UartSpeed(int index) { SelectUartSpeed(index); }

void WindowView::RestoreRunning(bool running)
{
    if (mainWindow.restoreInfoLabel) {
        if (running) {
            Z::savedRestoreInfoText = mainWindow.restoreInfoLabel->GetLabel();
            mainWindow.restoreInfoLabel->SetLabel(T(RESTORE_RUNNING_TEXT));
        } else {
            mainWindow.restoreInfoLabel->SetLabel(Z::savedRestoreInfoText);
        }
    }
    if (!running)
        Z::savedRestoreInfoText.clear();
    EnableWindow(mainWindow.servicePage, !running);
    EnableWindow(mainWindow.photoPage, !running);
}

// ---- Photo settings

void WindowView::PhotoSettingsCleared(bool cardKept)
{
    for (int n = 1; n < FLAG_COUNT; ++n) {
        if (wxCheckBox* box = FlagCheckBox(n)) {
            box->SetLabel(wxString::Format(T("flaga%d"), n));
            accessible::NameByOwnLabel(box);
            box->SetValue(false);
            box->Hide();
        }
    }
    if (!mainWindow.cardTree || cardKept)
        return;
    // A new connection: the folders open before are listed again once the
    // read has ended, as the card may have changed meanwhile.
    const std::vector<wxString> open = OpenFolders(mainWindow.cardTree);
    cardTreeMemory.Reset();
    cardTreeMemory.relist.assign(open.begin(), open.end());
    if (!open.empty() && mainWindow.relistTimer)
        mainWindow.relistTimer->Start(RELIST_POLL_MS);
    mainWindow.cardTree->DeleteAllItems();
    auto* rootData = new DrzewoKataloguDane("/");
    rootData->kind = KIND_FOLDER;
    mainWindow.cardTree->AddRoot(Z::aliasText, -1, -1, rootData);
}

void WindowView::PhotoSettings(const PhotoSettingsValues& values, bool labels)
{
    if (labels) {
        ShowPhotoModes(values.modes);
        for (const auto& [n, label] : values.flagLabels) {
            if (wxCheckBox* box = FlagCheckBox(n)) {
                box->SetLabel(label);
                accessible::NameByOwnLabel(box);
                box->Show();
            }
        }
        if (mainWindow.photoPage)
            mainWindow.photoPage->Layout();
    }
    const int top = mainWindow.brightnessSlider ? mainWindow.brightnessSlider->GetMax() : 0;
    SetSlider(mainWindow.brightnessSlider, top, values.brightness);
    SetSlider(mainWindow.contrastSlider, top, values.contrast);
    SetSlider(mainWindow.colourSlider, top, values.colour);
    for (int n = 1; n <= FLAG_COUNT; ++n) {
        wxCheckBox* box = FlagCheckBox(n);
        if (!box)
            continue;
        const bool ticked = (values.flags >> (n - 1)) & 1u;
        box->SetValue(ticked);
        if (box->GetLabel().Contains(SLIDER_LOCK_MARKER))
            EnableSliders(!ticked);
    }
}

// ---- Card listing

void WindowView::CardFolderCleared(const std::string& folderPath)
{
    const wxTreeItemId node = NodeOf(folderPath);
    if (!node.IsOk())
        return;
    mainWindow.cardTree->DeleteChildren(node);
}

void WindowView::CardEntryAdded(const std::string& folderPath, const CardEntry& entry)
{
    const wxTreeItemId folder = NodeOf(folderPath);
    if (!folder.IsOk())
        return;
    auto* data = new DrzewoKataloguDane(CardText(entry.path));
    data->kind = entry.kind == KIND_FOLDER ? KIND_FOLDER : KIND_FILE;
    data->size = entry.size;
    data->date = CardText(entry.date);
    data->time = CardText(entry.time);
    mainWindow.cardTree->AppendItem(folder, EntryText(entry), NODE_IMAGE, NODE_IMAGE, data);
}

// Whether the listing came to its end is the engine's to keep (cardListing).
void WindowView::CardListingEnded(const std::string& folderPath, bool)
{
    const wxTreeItemId folder = NodeOf(folderPath);
    if (folder.IsOk())
        mainWindow.cardTree->SortChildren(folder);
    FolderListed(mainWindow.cardTree, CardText(folderPath));
    // The bar stops pulsing and the line says what the listing read (an
    // empty folder counted nothing while it ran). An import's bar and line
    // are the import's.
    const CardFolder* listed = cardListing.Folder(folderPath);
    if (ImportRunning() || !listed)
        return;
    if (mainWindow.transferGauge)
        mainWindow.transferGauge->SetValue(0);
    SetProgressText(ListProgressText(int(listed->entries.size())));
}

void WindowView::CardEntryRemoved(const std::string& path)
{
    const wxTreeItemId node = NodeOf(path);
    const DrzewoKataloguDane* data = CardNodeData(mainWindow.cardTree, node);
    if (data && data->kind == KIND_FILE)
        mainWindow.cardTree->Delete(node);
    else if (data && data->kind == KIND_FOLDER)
        mainWindow.cardTree->DeleteChildren(node);
}

// ---- Transfers and the picture buffer

void WindowView::TransferBegun(bool photo)
{
    shownPicture.pictureBefore = shownPicture.currentPicture;
    if (!photo)
        return;
    EnableWindow(mainWindow.rawImportRadio, false);  // a photo is no RAW import
    BlankPicturePanel();
    ProceduryPlikow().ShowFileSource(0);
    ShowPanelNote(T("Plik jest przetwarzany"));
}

void WindowView::TransferSizeKnown(int64_t total) { ProceduryPlikow().ShowFileSource(int32_t(total)); }

void WindowView::TransferProgress(int64_t received, int64_t total, int64_t elapsedMs)
{
    if (mainWindow.transferGauge && total > 0) {
        // The range is an int: the sizes the program accepts fit it.
        if (mainWindow.transferGauge->GetRange() != int(total))
            mainWindow.transferGauge->SetRange(int(total));
        mainWindow.transferGauge->SetValue(int(std::clamp<int64_t>(received, 0, total)));
    }
    SetProgressText(TransferProgressText(received, total, elapsedMs));
}

void WindowView::ListingProgress(int entries)
{
    if (mainWindow.transferGauge)
        mainWindow.transferGauge->Pulse();
    SetProgressText(ListProgressText(entries));
}

void WindowView::TransferEnded(TransferOutcome outcome, int64_t received, int64_t total, bool totalKnown)
{
    if (outcome == TransferOutcome::Done) {
        shownPicture.pictureBefore = wxBitmap();
        return;
    }
    // A stopped transfer leaves the picture before it in the buffer; an
    // interrupted one leaves none.
    shownPicture.currentPicture =
        outcome == TransferOutcome::Stopped ? shownPicture.pictureBefore : wxBitmap();
    shownPicture.pictureBefore = wxBitmap();
    BlankPicturePanel();
    ShowPanelNote(InterruptedTransferText(received, total, totalKnown));
}

void WindowView::ProgressCleared()
{
    if (mainWindow.transferGauge)
        mainWindow.transferGauge->SetValue(0);
    SetProgressText(wxEmptyString);
}

void WindowView::FileSizes(int inBuffer, int toTransfer)
{
    SetFieldText(mainWindow.bufferedSizeCtrl, wxString::Format("%i", inBuffer));
    SetFieldText(mainWindow.transferSizeCtrl, wxString::Format("%i", toTransfer));
}

// The file drawn now replaces the note. A file of an unknown type is shown
// as a text dump; an empty file is said to be one, since there is nothing
// to show. The keys of the picture panel then work on what the user fetched.
void WindowView::FileArrived(const uint8_t* bytes, int32_t size, const wxString& name)
{
    ClearPanelNote();
    ClearLineNote();
    FocusPicturePanel();
    ProceduryPlikow files;
    if (size <= 0) {
        files.ShowPicture(bytes, 0, FORMAT_UNKNOWN);
        ShowPanelNote(T("Plik jest pusty (0 bajtów)."));
        return;
    }
    int type = files.FormatIndexOfName(name);
    if (type == FORMAT_UNKNOWN)
        type = FORMAT_TXT;
    files.ShowPicture(bytes, size, type);
    if (!shownPicture.notShownWhy.empty())
        ShowNotShownNote(shownPicture.notShownWhy);
    // A RAW card file comes in the form chosen for it, the photo as a
    // mini-JPG: the source line says which, with the size of the picture
    // shown (none when it showed nothing).
    if (pictureState.bufferRawForm != RAW_IMPORT_NONE) {
        const wxBitmap& shown = shownPicture.currentPicture;
        files.ShowSourceLine(shown.IsOk() ? shown.GetSize() : wxDefaultSize);
    }
}

void WindowView::BufferEmptied()
{
    shownPicture.currentPicture = wxBitmap();
    ProceduryPlikow().ShowFileSource(0);
    BlankPicturePanel();
}
