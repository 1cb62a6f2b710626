// The answer handling of both protocols as it runs in the program: the real
// main window, an operation started the way its handler starts it, and the
// camera's bytes written into the receive ring the way the receive thread
// writes them, each piece followed by the poll step.
//
// Input: byte 0 chooses the operation, byte 1 the answers to the message
// boxes (one bit per box, 1 = Yes), then a run of pieces, each a 2-byte
// little-endian word and what it announces:
//   bit 15 clear: that many bytes (bits 0..10, at most the ring's size) arrive;
//   bit 15 set:   a timer fires, bit 0 set the reply deadline, clear the
//                 follow-up timer (only when that timer is running).
// No receive thread runs: PauseReceiver returns at once, and a queued request
// only sets the transmit span over txBuffer (replaced by every request, never
// appended to), so nothing reaches a port and nothing piles up.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "engine/ProcessState.h"
#include "command/CommandState.h"
#include "command/TrybPolecen.h"
#include "fuzz/FuzzCheck.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "pictures/CardListing.h"
#include "pictures/CardTreeData.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"
#include "serial/SerialState.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/TrybSerwisowy.h"
#include "support/GuiTest.h"
#include "support/WindowControls.h"

using Z = ZmienneStatyczne;

// The toolkit, fontconfig and the X libraries keep caches for the life of the
// process; their allocations are not leaks of the program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgtk-3\nleak:libgdk-3\nleak:libglib-2.0\nleak:libgobject-2.0\n"
           "leak:libgio-2.0\nleak:libfontconfig\nleak:libpango\nleak:libcairo\n"
           "leak:libX11\nleak:libxcb\nleak:libharfbuzz\nleak:libatk\nleak:libatk-bridge\n"
           "leak:libdbus\nleak:libepoxy\nleak:libgdk_pixbuf\nleak:libfreetype\n";
}

namespace {

FotoTevo3Frame* frame = nullptr;
uint8_t boxAnswers = 0;  // one bit per message box of the current input
int boxCount = 0;

// Answers every modal box at once from the input's answer bits.
class AnswerEveryBox : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_CANCEL;
        const bool yes = (boxAnswers >> (boxCount++ % 8)) & 1;
        if (box->GetMessageDialogStyle() & wxYES_NO)
            return yes ? wxID_YES : wxID_NO;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

void AbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    std::fprintf(stderr, "wx assertion at %s:%d in %s: %s %s\n", file.utf8_string().c_str(), line,
                 func.utf8_string().c_str(), cond.utf8_string().c_str(), msg.utf8_string().c_str());
    std::abort();
}

// ---- The card tree every command operation starts from ---------------------

struct Node {
    const char* path;
    const char* text;
    char kind;
    int parent;  // index into NODES; -1 for the root
};
const Node NODES[] = {
    {"/", "TEVO3", KIND_FOLDER, -1},
    {"/DCIM/", "DCIM/", KIND_FOLDER, 0},
    {"/DCIM/IMG00001.JPG", "IMG00001.JPG  2009-06-10 13:22:24  123k4", KIND_FILE, 1},
    {"/DCIM/IMG00002.RAW", "IMG00002.RAW  2009-06-10 13:22:26  153k6", KIND_FILE, 1},
    {"/EMPTY/", "EMPTY/", KIND_FOLDER, 0},
    {"/NOTES.TXT", "NOTES.TXT  2009-06-10 13:22:28  0k1", KIND_FILE, 0},
    {"/README", "README", KIND_FILE, 0},
};
constexpr int NODE_COUNT = sizeof NODES / sizeof NODES[0];
wxTreeItemId nodeIds[NODE_COUNT];

// The tree and the card listing it shows, both folders listed to their end.
void BuildCardTree()
{
    mainWindow.cardTree->DeleteAllItems();
    cardListing.Reset();
    for (int i = 0; i < NODE_COUNT; ++i) {
        auto* data = new DrzewoKataloguDane(NODES[i].path);
        data->kind = NODES[i].kind;
        if (NODES[i].parent < 0) {
            nodeIds[i] = mainWindow.cardTree->AddRoot(NODES[i].text, -1, -1, data);
            continue;
        }
        nodeIds[i] = mainWindow.cardTree->AppendItem(nodeIds[NODES[i].parent], NODES[i].text, 1, 1, data);
        const std::string folder = NODES[NODES[i].parent].path;
        CardEntry entry;
        entry.path = NODES[i].path;
        entry.name = entry.path.substr(folder.size());
        entry.kind = NODES[i].kind;
        cardListing.Add(folder, entry);
    }
    cardListing.EndListing("/");
    cardListing.EndListing("/DCIM/");
}

// ---- Shared state as a connected, idle program has it -----------------------

void StopTimers()
{
    ProceduryOgolne general;
    general.StopSearchTimer();
    general.StopReplyTimer();
    general.StopPollTimer();
    general.StopFollowUpTimer();
}

void ResetSharedState()
{
    StopTimers();
    const wxString appDirectory = Z::appDirectory;
    ResetProcessState();
    Z::appDirectory = appDirectory;
    // A connected camera at 115200 bit/s with its alias read.
    linkState.connectionState = STATE_IDLE;
    serialState.speedIndex = 7;
    serviceState.responseTerminator = '\r';
    commandState.photoModeDigit = '1';
    Z::aliasText = "TEVO3";

    ProceduryOgolne().LogMessage(static_cast<const char*>(nullptr));
    mainWindow.aliasCtrl->ChangeValue("NOWY");
    mainWindow.rawImportRadio->Disable();
    BuildCardTree();
    mainWindow.cardTree->UnselectAll();
}

// RAW import choice 0..3 with the radio box enabled; 4..7 leave it disabled.
void ChooseRawImport(int choice)
{
    if (choice < 4) {
        mainWindow.rawImportRadio->Enable();
        mainWindow.rawImportRadio->SetSelection(choice);
    }
}

// The level a release of `slider` writes, as the window turns it into one.
int32_t SliderLevel(const wxSlider* slider, int32_t min, int32_t max)
{
    return LevelFromSlider(slider->GetValue(), slider->GetMax(), min, max);
}

void Select(int node)
{
    SelectOnlyCardNode(nodeIds[node]);
}

// Starts the operation chosen by the first byte, as its handler would.
void StartOperation(uint8_t op)
{
    const int arg = op >> 3;
    switch (op & 7) {
    case 0: {
        const char* const labels[] = {"(1)normal", "(3)noc", "bez numeru", "(12)duzy"};
        ChooseRawImport(arg >> 2);
        TrybPolecen().TakePhoto(labels[arg & 3], RawImportSelection());
        break;
    }
    case 1: {
        const int files[] = {2, 3, 5, 6};
        ChooseRawImport(arg >> 2);
        Select(files[arg & 3]);
        TrybPolecen().FetchCardFile(NODES[files[arg & 3]].path, RawImportChoiceFor(NODES[files[arg & 3]].path));
        break;
    }
    case 2: {
        const int folders[] = {0, 1, 4, 1};
        Select(folders[arg & 3]);
        TrybPolecen().ListCardFolder(NODES[folders[arg & 3]].path);
        break;
    }
    case 3:
        Select(arg % NODE_COUNT);
        TrybPolecen().DeleteCardEntry(NODES[arg % NODE_COUNT].path);
        break;
    case 4:
        linkState.connectionState = STATE_SERVICE;  // the search's "+++" has just been answered
        ProceduryOgolne().RequestDeviceInformation();
        break;
    case 5:
        ProceduryOgolne().LoadPhotoSettings();
        break;
    case 6: {
        ProceduryOgolne general;
        TrybSerwisowy service;
        switch (arg & 7) {
        case 0: general.RefreshRtc(); break;
        case 1: general.SyncRtcWithPc(); break;
        case 2: general.RestoreDefaults(); break;
        case 3: general.ChangeAlias(mainWindow.aliasCtrl->GetLineText(0)); break;
        case 4: service.SetBrightness(SliderLevel(mainWindow.brightnessSlider, serviceState.s400Min, serviceState.s400Max)); break;
        case 5: service.SetContrast(SliderLevel(mainWindow.contrastSlider, serviceState.s401Min, serviceState.s401Max)); break;
        case 6: service.SetColour(SliderLevel(mainWindow.colourSlider, serviceState.s402Min, serviceState.s402Max)); break;
        default: service.SetPhotoFlag(1 + (arg >> 3) % 6, arg & 0x10); break;
        }
        break;
    }
    default:
        break;  // no operation: the bytes arrive while the program is idle
    }
}

// ---- The receive thread's part and the timers' part ---------------------------

void Arrive(const uint8_t* bytes, size_t n)
{
    uint16_t position = serialState.rxWrite;
    for (size_t i = 0; i < n; ++i) {
        serialState.rxRing[position] = bytes[i];
        position = uint16_t((position + 1) % RX_RING_SIZE);
        serialState.rxWrite = position;
    }
}

// A timer fires only while it runs; a one-shot timer stops as it fires.
bool Fire(EngineTimer* timer)
{
    if (!timer || !timer->IsRunning())
        return false;
    if (timer->IsOneShot())
        timer->Stop();
    return true;
}

bool Inside(const void* p, const void* start, size_t length)
{
    const auto at = reinterpret_cast<uintptr_t>(p);
    const auto begin = reinterpret_cast<uintptr_t>(start);
    return at >= begin && at <= begin + length;
}

void CheckInvariants()
{
    FUZZ_CHECK(
        linkState.connectionState == STATE_NOT_CONNECTED ||
        linkState.connectionState == STATE_SEARCHING || linkState.connectionState == STATE_IDLE ||
        linkState.connectionState == STATE_SERVICE || linkState.connectionState == STATE_COMMAND);
    FUZZ_CHECK(Inside(linkState.requestCursor, linkState.requestList, REQUEST_LIST_SIZE - 1) ||
               Inside(linkState.requestCursor, linkState.recoveryList, 1));
    FUZZ_CHECK(commandState.answerLength >= 0 && commandState.answerLength <= RX_RING_SIZE);
    FUZZ_CHECK(serialState.rxWrite < RX_RING_SIZE && serialState.rxRead <= RX_RING_SIZE);
    const uint8_t* next = serialState.txNext;
    const uint8_t* end = serialState.txEnd;
    FUZZ_CHECK(next <= end);
    if (next != end)
        FUZZ_CHECK(Inside(next, serialState.txBuffer, TX_BUFFER_SIZE) &&
                   Inside(end, serialState.txBuffer, TX_BUFFER_SIZE));
    FUZZ_CHECK(commandState.sequenceChar >= '1' && commandState.sequenceChar <= '7');

    if (pictureState.pictureData)
        FUZZ_CHECK(pictureState.bufferSize >= 0 &&
                   size_t(pictureState.bufferSize) <= pictureState.pictureCapacity);
    else
        FUZZ_CHECK(pictureState.bufferSize == 0 && pictureState.pictureCapacity == 0);
    FUZZ_CHECK(commandState.packetsLeft >= 0 && commandState.lastPacketSize >= 0);
    if (!commandState.awaitingHeader && commandState.writePosition) {
        FUZZ_CHECK(pictureState.pictureData &&
                   Inside(commandState.writePosition, pictureState.pictureData.get(),
                          pictureState.pictureCapacity));
        const int64_t written = commandState.writePosition - pictureState.pictureData.get();
        const int64_t remaining = int64_t(commandState.packetsLeft) * commandState.packetSize +
                                  commandState.lastPacketSize;
        FUZZ_CHECK(written + remaining == pictureState.bufferSize);
    }
}

// FUZZ_SESSION_TRACE set: the state after each piece, for writing seeds.
void Trace(unsigned word)
{
    const bool service = linkState.requestCursor < linkState.recoveryList ||
                         linkState.requestCursor > linkState.recoveryList + 1;
    std::fprintf(stderr,
                 "piece %04x: state %d, step %d of %s, answer %d bytes, buffer %d, sent \"%.*s\"\n",
                 word, linkState.connectionState, *linkState.requestCursor,
                 service ? "requestList" : "recoveryList", commandState.answerLength,
                 pictureState.bufferSize,
                 commandState.lastFrameLength > 0 ? std::min(commandState.lastFrameLength, 40) : 0,
                 reinterpret_cast<const char*>(serialState.txBuffer));
}

// Lets the toolkit handle what piled up (repaints, deleted windows) with
// every timer stopped, so that nothing of the program runs in between.
void SettleToolkit()
{
    StopTimers();
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int i = 0; loop && i < 3; ++i)
        loop->DispatchTimeout(0);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The toolkit must not see libFuzzer's options.
    static char name[] = "fuzz_command_session";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    if (!InitGuiApp(argc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (no display?)\n");
        std::exit(1);
    }
    wxSetAssertHandler(AbortOnAssert);
    wxLog::EnableLogging(false);
    static AnswerEveryBox hook;
    hook.Register();
    {
        // The window reads no settings file: it is built in an empty folder
        // (libFuzzer's folders are relative to the working directory).
        ScopedWorkDir empty;
        frame = new FotoTevo3Frame(nullptr);
    }
    frame->Show();
    SettleToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool trace = std::getenv("FUZZ_SESSION_TRACE") != nullptr;
    static unsigned inputs = 0;
    if (++inputs % 64 == 0)
        SettleToolkit();
    if (size < 2)
        return 0;
    ResetSharedState();
    boxAnswers = data[1];
    boxCount = 0;
    StartOperation(data[0]);
    CheckInvariants();

    size_t at = 2;
    while (at + 2 <= size) {
        const unsigned word = data[at] | (data[at + 1] << 8);
        at += 2;
        ProceduryOgolne general;
        if (word & 0x8000) {
            if ((word & 1) ? Fire(engineTimers.replyTimer) : Fire(engineTimers.followUpTimer)) {
                if (word & 1)
                    general.ReplyTimeoutStep();
                else
                    general.FollowUpStep();
            }
        } else {
            const size_t n = std::min<size_t>({word & 0x7FF, size_t(RX_RING_SIZE), size - at});
            Arrive(data + at, n);
            at += n;
            general.PollStep();
        }
        CheckInvariants();
        if (trace)
            Trace(word);
    }
    StopTimers();
    return 0;
}
