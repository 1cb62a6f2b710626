/*
 * Drives the real window against a simulated camera, one random operation after another, until the
 * time is up or something fails. Run calls Start, repeats OneOperation and ends with Finish. An
 * operation is framed by Begin, which resets the logs and counts, WaitEnd, which pumps events
 * until the window rests, and End, which names the outcome and checks the working directory. The
 * checks share the camera's request log, the box counts and the fault note, so they must read them
 * before the next Begin. Failures are stored in Record(), and the loops stop when they see one.
 */
#include "soak/SoakRun.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "app/FotoTevo3Frame.h"
#include "command/CommandState.h"
#include "link/SharedState.h"
#include "pictures/FileDialogs.h"
#include "pictures/PictureState.h"
#include "soak/SoakRecord.h"
#include "soak/SoakWindow.h"
#include "support/GuiTest.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int HANG_LIMIT_MS = 30000;  // the watchdog ends a run whose GUI thread stops this long
constexpr int OPERATION_CAP_MIN = 10;  // no operation of the soak may take longer, progress or not

// Makes request bytes printable: a byte outside 32 to 126 becomes \x with two hex digits, so 27
// gives \x1b. The limit counts bytes of the input, not characters of the result.
std::string Escape(const std::string& bytes, size_t limit = 60)
{
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r')
            out += "\\r";
        else if (c < 32 || c > 126)
            out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        else
            out += char(c);
    }
    return bytes.size() > limit ? out + "..." : out;
}

std::string StateText()
{
    std::string steps;
    // The scan ends at STEP_END or after 40 steps, so a list without its end mark cannot run on.
    // Bytes from 'A' to 'z' appear as characters, the others as a number with a comma.
    for (const uint8_t* p = linkState.requestList; *p != STEP_END && p < linkState.requestList + 40;
         ++p)
        steps += (*p >= 'A' && *p <= 'z') ? std::string(1, char(*p)) : std::to_string(*p) + ",";
    return "state " + std::to_string(linkState.connectionState) + ", list \"" + steps + "\" at " +
           std::to_string(linkState.requestCursor - linkState.requestList) + ", reply timer " +
           (engineTimers.replyTimer && engineTimers.replyTimer->IsRunning() ? "running" : "stopped") +
           ", follow-up " + std::to_string(linkState.followUpAction);
}

}  // namespace

SoakRun::SoakRun(const SoakOptions& options) : options_(options) {}

SoakRun::~SoakRun()
{
    // The prompt belongs to this object, so the program must let go of it first. The camera is
    // stopped before the folders it works with are removed.
    SetFilePromptForTests(nullptr);
    if (camera_)
        camera_->Stop();
    camera_.reset();
    workDir_.reset();
    std::error_code ec;
    // Start may have failed before a folder was made; its path is empty then and nothing is
    // removed.
    if (!cardDir_.empty())
        fs::remove_all(cardDir_, ec);
    if (!importRoot_.empty())
        fs::remove_all(importRoot_, ec);
}

std::string SoakRun::CameraTail() const
{
    if (!camera_)
        return std::string();
    const std::vector<std::string> lines = camera_->LogLines();
    std::string out;
    // Keeps the last 40 lines. The size is compared before the subtraction, because an unsigned
    // difference below zero would wrap to a huge index.
    const size_t from = lines.size() > 40 ? lines.size() - 40 : 0;
    for (size_t i = from; i < lines.size(); ++i)
        out += "    " + lines[i].substr(0, 160) + "\n";
    return out;
}

bool SoakRun::Start()
{
    SoakRecord& r = Record();
    workDir_ = std::make_unique<ScopedWorkDir>();
    // mkdtemp writes the final name over the X's, so it needs an array that can be changed.
    char templ[] = "/tmp/fototevo3-soak-card-XXXXXX";
    if (!mkdtemp(templ) || tevo3sim::MakeDemoCard(templ).empty()) {
        r.Fail("cannot make the demo card");
        return false;
    }
    cardDir_ = templ;
    char importTempl[] = "/tmp/fototevo3-soak-import-XXXXXX";
    if (!mkdtemp(importTempl)) {
        r.Fail("cannot make the import folder");
        return false;
    }
    importRoot_ = importTempl;
    // Stored as card paths with a leading slash, the form PhotoFiles builds too, so that it can
    // tell new pictures from the first contents.
    for (const auto& entry : fs::recursive_directory_iterator(cardDir_))
        if (entry.is_regular_file())
            initialCard_.insert("/" + fs::relative(entry.path(), cardDir_).string());

    tevo3sim::Options o;
    o.cardDir = cardDir_;
    o.speedIndex = r.Pick(0, 7);
    camera_ = std::make_unique<tevo3sim::Camera>(o);
    faults_ = std::make_unique<FaultDraw>(*camera_);
    if (!camera_->Start() || !camera_->LinkAsPort(workDir_->Path(), 1)) {
        r.Fail("cannot start the simulated camera");
        return false;
    }
    r.Log("camera at " + std::to_string(tevo3sim::kBaudRates[o.speedIndex]) + " bit/s on " +
          camera_->DevicePath() + ", card " + cardDir_ + ", working directory " + workDir_->Path());
    // The refusing prompt and the heartbeat are set up before the window is made, so that its
    // start is watched as well.
    SetFilePromptForTests(&prompt_);
    heartbeat_ = std::make_unique<Heartbeat>(HANG_LIMIT_MS);
    heartbeat_->Start(10);

    before_ = SnapshotDir(workDir_->Path());
    frame_ = new FotoTevo3Frame(nullptr);
    SetCameraView(&view_);  // the frame's engine gives back the silent view when it goes
    frame_->Show();
    Pump(100);
    // Nothing may be written before the user asks for anything.
    const std::string changes = DirChanges(before_, SnapshotDir(workDir_->Path()));
    if (!changes.empty())
        r.Fail("the window wrote to the working directory on start:" + changes);

    Begin("search", "first search");
    ClickButton(FindSearchButton());
    // No faults are drawn for this search, so it has to reach the device information; Settled
    // would also accept an end by an error box.
    WaitEnd(soakwin::DeviceInformationShown);
    End();
    return !r.Failed();
}

void SoakRun::Finish()
{
    SoakRecord& r = Record();
    camera_->ClearFaults();
    // The user waits for the window to come to rest, then closes it.
    const auto until = Clock::now() + std::chrono::seconds(20);
    // The deadline above already runs during this wait, so both waits together take about twenty
    // seconds. After that the window is closed even if it is still busy, and the log tells which
    // it was.
    WaitFor([] { return soakwin::Idle(); }, 5000);
    while (!Settled() && Clock::now() < until)
        Pump(20);
    const DirSnapshot before = SnapshotDir(workDir_->Path());
    const bool idle = linkState.connectionState == STATE_IDLE;
    // wxWidgets destroys a closed frame from the event loop, so events are pumped before the
    // pointer is dropped and the directory is looked at again.
    frame_->Close(true);
    Pump(300);
    frame_ = nullptr;
    const DirSnapshot after = SnapshotDir(workDir_->Path());
    const std::string changes = DirChanges(before, after, "tevoset.ini");
    if (!changes.empty())
        r.Fail("closing the window wrote more than the settings file:" + changes);
    r.Log(std::string("window closed; settings file ") + (after.count("tevoset.ini") ? "written" : "not written") +
          (idle ? " (link idle)" : " (link busy)"));
    // The gap has to be read before the heartbeat is destroyed on the next line.
    r.longestGapMs = heartbeat_->LongestGapMs();
    heartbeat_.reset();
}

bool SoakRun::Run()
{
    SoakRecord& r = Record();
    if (Start()) {
        // The time is looked at between operations only; one that has begun is carried to its end.
        while (r.Elapsed() < options_.seconds && !r.Failed()) {
            OneOperation();
            // A drawn fault can take the camera away in the middle of an operation. It is brought
            // back here, before the next operation is chosen.
            if (!r.Failed() && !camera_->Running())
                Reconnect();
            // The value is the longest gap so far, not that of the last operation. As it is
            // checked after each operation, the first excess is reported with the operation that
            // has just run.
            if (heartbeat_->LongestGapMs() > options_.maxGapMs)
                r.Fail("the event loop stood still for " + std::to_string(int(heartbeat_->LongestGapMs())) +
                       " ms during operation #" + std::to_string(number_) + " (" + kind_ + ")");
        }
    }
    if (r.Failed()) {
        // Start can fail before the heartbeat or the window exists, so both are tested on this
        // path.
        r.longestGapMs = heartbeat_ ? heartbeat_->LongestGapMs() : 0;
        if (frame_) {
            frame_->Close(true);  // ends the receive thread before the toolkit goes
            Pump(300);
            frame_ = nullptr;
        }
        return false;
    }
    Finish();
    return !r.Failed();
}

// Opens an operation and gives the later checks their starting point: End compares the directory
// with this snapshot, and ListCompleted counts only frames received after the log was cleared.
// Faults have to be drawn after this call, because it clears their note.
void SoakRun::Begin(const std::string& kind, const std::string& detail)
{
    ++number_;
    kind_ = kind;
    faultNote_.clear();
    ++Record().operations[kind];
    camera_->ClearLog();
    boxes_.events = BoxEvents();
    before_ = SnapshotDir(workDir_->Path());
    Record().Log("#" + std::to_string(number_) + " " + kind + (detail.empty() ? "" : ": " + detail));
}

// Tells whether the operation has come to rest, be it by success or by an end that a message box
// reported.
bool SoakRun::Settled() const
{
    if (soakwin::Idle())
        return true;
    const BoxEvents& e = boxes_.events;
    // The camera went away: the window is back to the state before a search.
    if (e.connectionLost > 0)
        return linkState.connectionState == STATE_NOT_CONNECTED;
    // A "No" to the discard question leaves the window as the operation before it did.
    const bool stopped = e.retryNo > 0 || e.errorBoxes > 0 || e.discardNo > 0;
    // After a No or an error box the link can rest without the window counting as idle. A running
    // reply timer or a pending resend would still bring traffic, so neither may be left.
    return stopped && linkState.connectionState == STATE_IDLE &&
           !engineTimers.replyTimer->IsRunning() && linkState.followUpAction != FOLLOW_UP_RESEND;
}

// Pumps events until done() holds and returns false if the run failed instead. Two limits apply:
// the time without progress, which starts anew with each step, packet or retry question, and the
// cap on the whole operation, which also stops one that moves on endlessly. `during` runs once per
// turn, before done() is asked.
bool SoakRun::WaitEnd(const std::function<bool()>& done, const std::function<void()>& during)
{
    SoakRecord& r = Record();
    const auto start = Clock::now();
    auto segmentStart = start;
    int questions = boxes_.events.retryQuestions;
    // Progress: the step list moves on, or a download's packets arrive.
    auto position = [] {
        return std::make_pair(linkState.requestCursor, commandState.writePosition);
    };
    auto lastPosition = position();
    for (;;) {
        Pump(5);
        if (r.Failed())
            return false;
        // Set within the wait, so that the retry questions of this very operation are already
        // answered by a user who knows the camera is gone.
        if (!camera_->Running())
            boxes_.cameraGone = true;
        if (during)
            during();
        // A question counts as progress of its own, because a retry may bring the cursor back to
        // the same place and look like no movement.
        if (boxes_.events.retryQuestions != questions || position() != lastPosition) {
            questions = boxes_.events.retryQuestions;
            lastPosition = position();
            segmentStart = Clock::now();
        }
        if (done())
            return true;
        const auto now = Clock::now();
        if (now - segmentStart > std::chrono::milliseconds(options_.operationBoundMs)) {
            r.Fail("operation #" + std::to_string(number_) + " (" + kind_ + ") made no progress for " +
                   std::to_string(options_.operationBoundMs / 1000) +
                   " s, neither idle nor at the retry question: " + StateText());
            return false;
        }
        if (now - start > std::chrono::minutes(OPERATION_CAP_MIN)) {
            r.Fail("operation #" + std::to_string(number_) + " (" + kind_ + ") still running after " +
                   std::to_string(OPERATION_CAP_MIN) + " minutes: " + StateText());
            return false;
        }
    }
}

void SoakRun::End(const std::string& note)
{
    SoakRecord& r = Record();
    const BoxEvents& e = boxes_.events;
    std::string outcome;
    if (e.connectionLost > 0 && camera_->Running())
        r.Fail("operation #" + std::to_string(number_) + " (" + kind_ +
               ") told of a lost connection while the camera was there");
    if (e.connectionLost > 1)
        r.Fail("operation #" + std::to_string(number_) + " (" + kind_ + ") told of the lost connection " +
               std::to_string(e.connectionLost) + " times");
    // One operation can show several kinds of box, and the first match names the outcome: a No at
    // the retry question followed by an error box counts as ended by the error box.
    if (e.connectionLost > 0)
        outcome = "ended by the lost connection";
    else if (e.errorBoxes > 0)
        outcome = "ended by error box";
    else if (e.retryNo > 0)
        outcome = "given up at the retry question";
    else if (e.discardNo > 0)
        outcome = "kept the unsaved picture";
    else if (soakwin::Idle())
        outcome = "completed";
    else
        outcome = "stopped";
    ++r.outcomes[outcome];
    const std::string changes = DirChanges(before_, SnapshotDir(workDir_->Path()));
    if (!changes.empty())
        r.Fail("operation #" + std::to_string(number_) + " (" + kind_ +
               ") wrote to the working directory:" + changes);
    r.Log("  -> " + outcome + (faultNote_.empty() ? "" : "; faults:" + faultNote_) +
          (note.empty() ? "" : "; " + note) + (soakwin::Idle() ? "" : "; " + StateText()));
    // The faults and the packet size drawn for this operation must not reach the next one, so each
    // path through an operation has to come to End.
    camera_->ClearFaults();
    camera_->SetPacketSize(1000);
    boxes_.cameraGone = !camera_->Running();
}

void SoakRun::Reconnect()
{
    SoakRecord& r = Record();
    ++r.outcomes["reconnects"];
    r.Log("the camera has gone: plug it in again and search");
    camera_->ClearFaults();
    // The port has to be linked again, because it must lead to the device of the restarted camera
    // before the search begins.
    if (!camera_->Start() || !camera_->LinkAsPort(workDir_->Path(), 1)) {
        r.Fail("cannot restart the simulated camera");
        return;
    }
    if (soakwin::ShownPage() != 0)
        soakwin::ClickTab(0);  // the search button is on the first page
    Begin("search", "after the camera came back on " + camera_->DevicePath());
    ClickButton(FindSearchButton());
    WaitEnd(soakwin::DeviceInformationShown);
    End();
}

// Returns true when the user kept the unsaved picture, even if a frame was found and reported. The
// caller then closes the operation and skips its own checks.
bool SoakRun::DeclinedSentNothing(const std::string& what)
{
    if (boxes_.events.discardNo == 0)
        return false;
    for (const std::string& request : camera_->Received())
        if (request.size() > 2 && request[0] == '$')
            Record().Fail(what + " was declined to keep the picture but the camera got a " +
                          std::string(1, request[2]) + " frame");
    return true;
}

bool SoakRun::ListCompleted(const char* steps) const
{
    // A camera left in its settings interpreter is taken out of it first.
    const size_t lead = std::strlen(LEAVE_INTERPRETER_STEPS);
    const uint8_t* list = linkState.requestList;
    if (std::memcmp(list, LEAVE_INTERPRETER_STEPS, lead) == 0)
        list += lead;
    const size_t n = std::strlen(steps);
    // The list must equal the steps and the cursor must stand just behind them on the end mark:
    // for "FfCcXx" that is list + 6.
    if (std::memcmp(list, steps, n) != 0 || linkState.requestCursor != list + n ||
        *linkState.requestCursor != STEP_END)
        return false;
    // The step list stays as the last operation left it: an operation that
    // sent nothing (a delete the user declined, an activation refused while
    // busy) finds the finished list of the operation before it. The list ran
    // in this operation only when the camera got a frame for each of its
    // send steps since Begin() cleared its log.
    const std::vector<std::string> received = camera_->Received();
    for (size_t i = 0; i < n; ++i) {
        const char letter = steps[i];
        // Lower-case letters and 'Y' are not looked for in the log. For "FfDdXxY" the loop asks
        // for F, D and again F; one F frame answers both, since frames are not counted.
        if (letter < 'A' || letter > 'Z' || letter == 'Y')
            continue;
        const char frame = letter == 'X' ? 'F' : letter;  // the closing step sends an F frame
        bool sent = false;
        for (const std::string& request : received)
            sent = sent || (request.size() > 2 && request[0] == '$' && request[2] == frame);
        if (!sent)
            return false;
    }
    return true;
}

// A file that cannot be opened reads as empty, the same as one without contents.
std::string SoakRun::ReadCard(const std::string& path) const
{
    std::ifstream in(cardDir_ + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lists the files directly in /DCIM that were not on the card at the start. If the folder cannot
// be opened, the set is empty.
std::set<std::string> SoakRun::PhotoFiles() const
{
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(cardDir_ + "/DCIM", ec)) {
        const std::string path = "/DCIM/" + entry.path().filename().string();
        if (entry.is_regular_file() && !initialCard_.count(path))
            out.insert(path);
    }
    return out;
}

// Compares the program's picture buffer with the bytes the camera had to deliver. It returns
// without a failure when the steps did not run to their end, as after a fault that broke the
// download off.
void SoakRun::CheckDownload(const char* steps, const std::string& what)
{
    SoakRecord& r = Record();
    if (!ListCompleted(steps))
        return;
    // The file the program asked for: the payload of its first "D" frame.
    std::string payload;
    for (const std::string& request : camera_->Received()) {
        const size_t cr = request.find('\r');
        if (request.size() > 2 && request[0] == '$' && request[2] == 'D' && cr != std::string::npos &&
            cr + 1 < request.size()) {
            payload = request.substr(cr + 1);
            break;
        }
    }
    if (payload.empty()) {
        r.Fail(what + ": completed without a download request reaching the camera");
        return;
    }
    std::string path = payload, suffix;
    // Splits at the last " -": "DCIM/A.RAW -JPG" gives the path "DCIM/A.RAW", which gets its
    // leading slash back below, and the suffix "JPG". Without a dash the whole payload is the
    // path.
    const size_t dash = payload.rfind(" -");
    if (dash != std::string::npos) {
        path = payload.substr(0, dash);
        suffix = payload.substr(dash + 2);
    }
    if (path.empty() || path[0] != '/')
        path = "/" + path;
    // A converted picture does not exist on the card, so the camera's own record of what it sent
    // is the reference. With the suffix "RAW" or none it is the card file.
    const bool converted = path.size() > 4 && path.compare(path.size() - 4, 4, ".RAW") == 0 &&
                           (suffix == "MJ" || suffix == "JPG" || suffix == "BMP");
    const std::string expected = converted ? camera_->LastDownload() : ReadCard(path);
    const std::string buffer =
        pictureState.pictureData && pictureState.bufferSize > 0
            ? std::string(reinterpret_cast<const char*>(pictureState.pictureData.get()),
                          size_t(pictureState.bufferSize))
            : std::string();
    if (buffer != expected) {
        // Finds the first differing byte for the message. If one side is merely cut short, this is
        // the shorter length: 900 bytes against 1000 with an equal beginning give 900.
        size_t at = 0;
        while (at < buffer.size() && at < expected.size() && buffer[at] == expected[at])
            ++at;
        r.Fail(what + ": the downloaded buffer (" + std::to_string(buffer.size()) + " bytes) differs from " +
               (converted ? "the camera's conversion" : "the card file " + path) + " (" +
               std::to_string(expected.size()) + " bytes) at byte " + std::to_string(at));
        return;
    }
    ++r.downloadsCompared;
    r.bytesCompared += static_cast<long long>(buffer.size());
    r.Log("  downloaded " + Escape(payload) + ": " + std::to_string(buffer.size()) + " bytes equal to " +
          (converted ? "the camera's conversion" : "the card file"));
}

void SoakRun::OneOperation()
{
    SoakRecord& r = Record();
    const struct {
        int weight;
        void (SoakRun::*run)();
    } table[] = {
        {30, &SoakRun::FetchFile},   {12, &SoakRun::ListFolder}, {12, &SoakRun::TakePhoto},
        {8, &SoakRun::DeletePhoto},  {8, &SoakRun::MoveSlider},  {5, &SoakRun::ToggleFlag},
        {6, &SoakRun::ChangeAlias},  {6, &SoakRun::ClockRefresh}, {4, &SoakRun::ClockSync},
        {12, &SoakRun::ImportSelection},
    };
    // Page changes are kept out of the table because ChangePage takes an argument and does not fit
    // its member pointers.
    int total = 6;  // page changes
    for (const auto& t : table)
        total += t.weight;
    // With these weights the total is 109 and the pick lies in 0 to 108. A pick of 35 passes
    // FetchFile, leaves 35 - 30 = 5 and lands in ListFolder, as 5 is below 12. Picks from 103 on
    // pass the whole table and change the page.
    int pick = r.Pick(0, total - 1);
    for (const auto& t : table) {
        if (pick < t.weight) {
            (this->*t.run)();
            return;
        }
        pick -= t.weight;
    }
    ChangePage(soakwin::ShownPage() == 0 ? 1 : 0);
}
