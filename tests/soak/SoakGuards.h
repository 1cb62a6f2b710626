// The soak's watchers around the program: the user who answers message
// boxes, the file prompt that must never open, the event-loop heartbeat with
// its watchdog, the working-directory snapshot and the crash and assertion
// handlers.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include <wx/modalhook.h>
#include <wx/timer.h>

#include "pictures/FileDialogs.h"

// What the boxes of the running operation were; reset per operation.
struct BoxEvents {
    int retryQuestions = 0;
    int retryNo = 0;
    int errorBoxes = 0;
    int connectionLost = 0;  // boxes telling that the camera went away
    int deleteYes = 0;
    int deleteNo = 0;
    int discardNo = 0;  // the user kept an unsaved picture: the action did not happen
    int others = 0;
};

// Answers every modal box as a user would, at random: the retry question Yes
// or No, the delete question mostly Yes, the question before an unsaved
// picture is given up Yes or No, the others OK. Half the time the
// "user" reads the box for a while, during which the event loop keeps
// running, as it does inside a real modal box.
class BoxAnswerer : public wxModalDialogHook {
public:
    BoxAnswerer() { Register(); }
    ~BoxAnswerer() override { Unregister(); }
    BoxEvents events;
    bool cameraGone = false;  // the camera has vanished: the user says No more often

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    int depth_ = 0;
};

// No file or folder dialog may open during the soak.
class RefusingPrompt : public FilePrompt {
public:
    bool ChooseFile(const FilePromptRequest& request, FilePromptAnswer& answer) override;
    bool ChooseFolder(wxWindow* parent, const wxString& title, const wxString& start,
                      wxString& folder) override;
};

// A 10 ms timer whose ticks measure the longest gap in the event loop, and a
// thread that ends the run when the GUI thread stops ticking for too long.
class Heartbeat : public wxTimer {
public:
    explicit Heartbeat(int hangLimitMs);
    ~Heartbeat() override;
    void Notify() override;
    double LongestGapMs() const { return longestGapMs_; }
    void ResetLongest() { longestGapMs_ = 0; }

private:
    void Watch();
    const int hangLimitMs_;
    double longestGapMs_ = 0;
    std::atomic<long long> lastTickMs_;
    std::atomic<bool> stop_{false};
    std::thread watchdog_;
};

// Every entry under a folder (the "ports" folder of the camera link left
// out): relative path -> type, size and modification time.
using DirSnapshot = std::map<std::string, std::string>;
DirSnapshot SnapshotDir(const std::string& root);
// The differences as text; "" when there are none. `allowed` may appear or change.
std::string DirChanges(const DirSnapshot& before, const DirSnapshot& after,
                       const std::string& allowed = std::string());

// Crashes print the seed and the log tail before the process dies; toolkit
// assertions fail the soak.
void InstallCrashAndAssertHandlers();
