/*
 * Lets a GUI soak run go on with nobody at the screen and turns trouble into a reported failure.
 * Message boxes get a drawn answer and are counted, while other dialogs, file prompts and wx
 * assertions are recorded as failures through Record(). A timer on the GUI thread stamps the time
 * and a second thread ends the process when the stamp gets too old. Directory snapshots taken
 * before and after a step are compared to find unexpected file changes.
 */
#include "soak/SoakGuards.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include <wx/debug.h>
#include <wx/msgdlg.h>

#include "soak/SoakRecord.h"
#include "support/GuiTest.h"

namespace {

// The steady clock does not jump when the system time is set, so differences between two readings
// are true durations.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Names a box by its text, the way the summary counts it.
std::string BoxKind(const wxString& message, const wxString& title)
{
    const struct {
        const char* text;
        const char* kind;
    } known[] = {
        {"ponowić próbę", "retry question"},
        {"Odebrany komunikat błędu", "device error"},
        {"Utracono połączenie", "connection lost"},
        {"Czy skasować plik?", "delete file question"},
        {"Czy skasować zawartość", "delete folder question"},
        {"nie został zapisany na dysku", "discard picture question"},
        {"Zmieniono alias", "alias changed"},
        {"Ustawienia zostały zmienione", "settings changed"},
        {"Zegar RTC", "clock synchronised"},
        {"niedozwolone znaki", "forbidden characters"},
        {"nie zostało ustanowione", "not connected"},
        {"Zmieniono szybkość", "speed changed"},
    };
    // The first matching text wins. BoxAnswerer::Enter compares against these kind strings, so a
    // kind renamed here must be renamed there too.
    for (const auto& k : known)
        if (message.Contains(wxString::FromUTF8(k.text)))
            return k.kind;
    return "other: " + title.utf8_string() + ": " + message.BeforeFirst('\n').utf8_string();
}

void OnCrash(int sig)
{
    const std::string& text = Record().CrashText();
    char head[64];
    const int n = std::snprintf(head, sizeof head, "\nsignal %d\n", sig);
    [[maybe_unused]] ssize_t w = ::write(STDOUT_FILENO, head, size_t(n));
    w = ::write(STDOUT_FILENO, text.data(), text.size());
    w = ::write(STDOUT_FILENO, "SOAK FAILED\n", 12);
    // With the default action back in place, the raise ends the process by the original signal
    // instead of entering this handler again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
              const wxString& msg)
{
    Record().Fail("wx assertion at " + file.utf8_string() + ":" + std::to_string(line) + " in " +
                  func.utf8_string() + ": " + cond.utf8_string() + " " + msg.utf8_string());
}

}  // namespace

// The id returned here becomes the result of ShowModal, and the box itself is never shown. The
// counters in events record which answers were given, next to the per-kind tally in the record.
int BoxAnswerer::Enter(wxDialog* dialog)
{
    SoakRecord& record = Record();
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (!box) {
        record.Fail("a dialog was opened: " + dialog->GetTitle().utf8_string());
        return wxID_CANCEL;
    }
    const std::string kind = BoxKind(box->GetMessage(), box->GetTitle());
    ++record.boxes[kind];
    const bool yesNo = (box->GetMessageDialogStyle() & wxYES_NO) != 0;

    int answer = wxID_OK;
    if (kind == "retry question") {
        ++events.retryQuestions;
        // Yes stays possible after the camera has gone, only less likely, so retries against a
        // missing device are exercised as well.
        answer = record.Chance(cameraGone ? 0.3 : 0.5) ? wxID_YES : wxID_NO;
        ++record.outcomes[answer == wxID_YES ? "retry question answered yes" : "retry question answered no"];
        if (answer == wxID_NO)
            ++events.retryNo;
    } else if (kind == "delete file question") {
        answer = record.Chance(0.8) ? wxID_YES : wxID_NO;
        ++(answer == wxID_YES ? events.deleteYes : events.deleteNo);
    } else if (kind == "discard picture question") {
        answer = record.Chance(0.5) ? wxID_YES : wxID_NO;
        if (answer == wxID_NO)
            ++events.discardNo;
    } else if (kind == "device error") {
        ++events.errorBoxes;
    } else if (kind == "connection lost") {
        ++events.connectionLost;
    } else {
        // Kinds without a branch of their own end here, among them the delete folder question,
        // which is therefore confirmed half the time.
        ++events.others;
        if (yesNo)
            answer = record.Chance(0.5) ? wxID_YES : wxID_NO;
    }
    // A device error or connection lost box keeps the default OK. If it offers Yes and No instead,
    // OK is not one of its buttons, so it is answered No.
    if (yesNo && answer == wxID_OK)
        answer = wxID_NO;
    record.Log("  box: " + kind + " -> " +
               (answer == wxID_YES ? "Yes" : answer == wxID_NO ? "No" : "OK"));

    // The user reads the box; timers go on meanwhile.
    if (depth_ < 3 && record.Chance(0.5)) {
        // Events run by Pump may open another box and enter this method again. The depth count
        // stops the pumping at three levels, so boxes cannot nest without end.
        ++depth_;
        Pump(record.Pick(20, 1500));
        --depth_;
    }
    return answer;
}

bool RefusingPrompt::ChooseFile(const FilePromptRequest& request, FilePromptAnswer&)
{
    Record().Fail("a file dialog was opened: " + request.title.utf8_string());
    return false;
}

bool RefusingPrompt::ChooseFolder(wxWindow*, const wxString& title, const wxString&, wxString&)
{
    Record().Fail("a folder dialog was opened: " + title.utf8_string());
    return false;
}

// The first stamp is taken before the thread starts, so the watchdog has a real time to compare
// with even if no tick has come yet.
Heartbeat::Heartbeat(int hangLimitMs) : hangLimitMs_(hangLimitMs), lastTickMs_(NowMs())
{
    watchdog_ = std::thread([this] { Watch(); });
}

Heartbeat::~Heartbeat()
{
    // The timer stops first, then the flag ends the loop. The join may wait out one 200 ms sleep,
    // but it is required: destroying a joinable thread terminates the program.
    Stop();
    stop_ = true;
    watchdog_.join();
}

void Heartbeat::Notify()
{
    const long long now = NowMs();
    // The exchange stores the new stamp and hands back the old one in a single step, as the
    // watchdog reads it from its own thread. Ticks at 5000 and 5250 give a gap of 250.
    const double gap = double(now - lastTickMs_.exchange(now));
    if (gap > longestGapMs_)
        longestGapMs_ = gap;
}

void Heartbeat::Watch()
{
    while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // A stopped timer leaves its stamp to age, which must not be taken for a hang.
        if (!IsRunning())
            continue;
        const long long silent = NowMs() - lastTickMs_;
        if (silent > hangLimitMs_) {
            const std::string& text = Record().CrashText();
            std::printf("\nFAULT SOAK: the GUI thread has not run its event loop for %lld ms (hang)\n",
                        silent);
            // The flush keeps the message ahead of the raw writes below, and _exit would discard
            // whatever is still buffered. _exit also skips static destructors, which could block
            // while the GUI thread is stuck.
            std::fflush(stdout);
            [[maybe_unused]] ssize_t w = ::write(STDOUT_FILENO, text.data(), text.size());
            w = ::write(STDOUT_FILENO, "SOAK FAILED\n", 12);
            _exit(3);
        }
    }
}

DirSnapshot SnapshotDir(const std::string& root)
{
    namespace fs = std::filesystem;
    DirSnapshot out;
    std::error_code ec;
    // An error ends the walk without an exception, so a root that cannot be opened gives an empty
    // snapshot.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string rel = it->path().lexically_relative(root).string();
        // Only the ports entry directly under the root is left out, together with its contents; a
        // folder of that name deeper down is recorded.
        if (rel == "ports") {
            it.disable_recursion_pending();
            continue;
        }
        const fs::file_status status = it->symlink_status(ec);
        // Links are not followed: a symbolic link is recorded as a plain "file". Directories carry
        // no time, so a folder does not count as changed just because something inside it did.
        std::string what = status.type() == fs::file_type::directory ? "dir" : "file";
        if (status.type() == fs::file_type::regular) {
            what += " " + std::to_string(it->file_size(ec)) + " bytes, modified " +
                    std::to_string(it->last_write_time(ec).time_since_epoch().count());
        }
        out[rel] = what;
    }
    return out;
}

// Returns an empty string when nothing differs. The allowed path, relative to the root like the
// snapshot keys, may appear or change, but its removal is still reported. A file that grew from 10
// to 12 bytes gives " changed a.jpg;".
std::string DirChanges(const DirSnapshot& before, const DirSnapshot& after, const std::string& allowed)
{
    std::string changes;
    for (const auto& [path, what] : after) {
        if (path == allowed)
            continue;
        const auto old = before.find(path);
        if (old == before.end())
            changes += " new " + path + " (" + what + ");";
        else if (old->second != what)
            changes += " changed " + path + ";";
    }
    for (const auto& [path, what] : before)
        if (!after.count(path))
            changes += " removed " + path + ";";
    return changes;
}

void InstallCrashAndAssertHandlers()
{
    // SIGABRT is in the list so that abort() and an uncaught exception also print the crash text.
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, OnCrash);
    wxSetAssertHandler(OnAssert);
}
