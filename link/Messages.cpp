// The messages and the device log, told to the view.
#include "link/CameraView.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/TrafficTrace.h"

namespace {

// Questions the view is asking now; timers keep firing while the user
// decides, and some steps wait until the user has answered.
int openBoxes = 0;

// Tells nothing and answers every question No: the engine before a view is set.
class SilentView : public CameraView {
public:
    void LogText(const wxString&) override {}
    void ClearLog() override {}
    // No is the answer even for boxes that only inform, so without a view no question is ever
    // agreed to.
    int Ask(unsigned, const wxString&) override { return ANSWER_NO; }
    void SearchTrial(const wxString&, const wxString&) override {}
    void PortDevice(const wxString&) override {}
    void Identity(const DeviceIdentity&) override {}
    void ConnectionLost() override {}
    void Clock(const wxString&, const wxString&, const wxString&) override {}
    void Alias(const wxString&) override {}
    void UartSpeed(int) override {}
    void RestoreRunning(bool) override {}
    void PhotoSettingsCleared(bool) override {}
    void PhotoSettings(const PhotoSettingsValues&, bool) override {}
    void CardFolderCleared(const std::string&) override {}
    void CardEntryAdded(const std::string&, const CardEntry&) override {}
    void CardListingEnded(const std::string&, bool) override {}
    void CardEntryRemoved(const std::string&) override {}
    void TransferBegun(bool) override {}
    void TransferSizeKnown(int64_t) override {}
    void TransferProgress(int64_t, int64_t, int64_t) override {}
    void ListingProgress(int) override {}
    void TransferEnded(TransferOutcome, int64_t, int64_t, bool) override {}
    void ProgressCleared() override {}
    void FileSizes(int, int) override {}
    void FileArrived(const uint8_t*, int32_t, const wxString&) override {}
    void BufferEmptied() override {}
    void ImportBegun(int, int64_t, int) override {}
    void ImportProgressed(const ImportProgress&) override {}
    void ImportFileWritten(const ImportedFile&) override {}
    void ImportEnded(const ImportSummary&) override {}
};

// Defined before currentView, which starts out pointing to it, so View() has a target from the
// start.
SilentView silentView;
CameraView* currentView = &silentView;

}  // namespace

// The view is not owned. Its owner must pass null here before destroying it, which brings the
// silent view back; currentView is therefore never null and View() needs no check.
void SetCameraView(CameraView* view) { currentView = view ? view : &silentView; }

CameraView& View() { return *currentView; }

// Returns the view's answer, or ANSWER_NO_ENTRY for a code without a catalogue row; in that case
// the view is not asked.
int ProceduryOgolne::ShowMessage(unsigned code, const wxString& extra)
{
    if (!FindMessage(code))
        return ANSWER_NO_ENTRY;
    // A counter and not a flag, because a timer step may open a second box while the first waits:
    // the count goes 1, 2, 1, and MessageBoxOpen stays true until the first is answered too.
    ++openBoxes;
    const int answer = View().Ask(code, extra);
    --openBoxes;
    return answer;
}

bool ProceduryOgolne::MessageBoxOpen() { return openBoxes > 0; }

// Takes UTF-8 only: the explicit conversion keeps Polish letters right whatever the locale.
// Clearing with null goes to the view alone and leaves no trace entry.
void ProceduryOgolne::LogMessage(const char* utf8Text)
{
    if (!utf8Text) {
        View().ClearLog();
        return;
    }
    LogMessage(wxString::FromUTF8(utf8Text));
}

// The char overload ends here as well, so each logged text reaches both the trace and the view,
// the trace first.
void ProceduryOgolne::LogMessage(const wxString& text)
{
    TraceDeviceLog(text);
    View().LogText(text);
}
