// The soak run: the simulated camera on ports/com1 of an empty working
// directory, the real main window, and a loop of random operations with
// random faults until the time is up or a check fails.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/WindowView.h"
#include "sim/Tevo3Sim.h"
#include "soak/SoakFaults.h"
#include "soak/SoakGuards.h"
#include "support/TimeBounds.h"

class FotoTevo3Frame;
class ScopedWorkDir;

struct SoakOptions {
    int seconds = 60;
    // Longest tolerated stop of the event loop. The waits on the port run on
    // workers; what is left are the bounded waits for the receive thread to
    // end (500 ms) and slowness on a shared machine, stretched for the
    // sanitizer builds.
    int maxGapMs = Bound(1000);
    int operationBoundMs = 60000;
};

// The window as the engine's view, keeping the import's summary for the checks.
class SoakView : public WindowView {
public:
    void ImportEnded(const ImportSummary& summary) override
    {
        this->summary = summary;
        ended = true;
        WindowView::ImportEnded(summary);
    }
    ImportSummary summary;
    bool ended = false;
};

class SoakRun {
public:
    explicit SoakRun(const SoakOptions& options);
    ~SoakRun();
    // Runs until the time is up or a check fails; false on failure.
    bool Run();
    // The camera's log lines of the running operation, for a failure report.
    std::string CameraTail() const;

private:
    bool Start();
    void Finish();
    void OneOperation();

    // ---- Operations (SoakOperations.cpp) ----
    void ListFolder();
    void FetchFile();
    void TakePhoto();
    void DeletePhoto();
    void MoveSlider();
    void ToggleFlag();
    void ChangeAlias();
    void ClockRefresh();
    void ClockSync();
    void ImportSelection();
    void ChangePage(int page);
    bool EnsurePhotoPage();
    bool EnsureServicePage();

    // ---- Framework (SoakRun.cpp) ----
    void Begin(const std::string& kind, const std::string& detail);
    // Runs the event loop until `done` holds; every retry question and every
    // step or packet of progress starts a new bound. `during` runs on each
    // round. False when a bound ran out.
    bool WaitEnd(const std::function<bool()>& done, const std::function<void()>& during = {});
    // The operation has come to rest: idle, or stopped after an error box or
    // a "No" to the retry question with nothing pending.
    bool Settled() const;
    void End(const std::string& note = std::string());
    void Reconnect();
    // The download's bytes against the card file or the camera's conversion,
    // when the step list `steps` ran to its end.
    void CheckDownload(const char* steps, const std::string& what);
    bool ListCompleted(const char* steps) const;
    // Every file the import wrote is its card file byte for byte (a RAW in
    // another form is there), and no partial or temporary file is anywhere
    // under the import folders.
    void CheckImport(const ImportSummary& summary, int rawForm);
    // True when the user kept the unsaved picture at the discard question;
    // fails the soak when a frame reached the camera all the same.
    bool DeclinedSentNothing(const std::string& what);
    std::set<std::string> PhotoFiles() const;
    std::string ReadCard(const std::string& path) const;

    SoakOptions options_;
    std::unique_ptr<ScopedWorkDir> workDir_;
    std::string cardDir_;
    std::set<std::string> initialCard_;   // card paths of the demo card's files
    std::unique_ptr<tevo3sim::Camera> camera_;
    std::unique_ptr<FaultDraw> faults_;
    BoxAnswerer boxes_;
    RefusingPrompt prompt_;
    std::unique_ptr<Heartbeat> heartbeat_;
    FotoTevo3Frame* frame_ = nullptr;

    // The running operation
    long number_ = 0;
    std::string kind_;
    std::string faultNote_;
    DirSnapshot before_;
    std::string preferFolder_;  // the next listing takes this folder when it is unlisted
    SoakView view_;
    std::string importRoot_;   // the import folders are made here, outside the working directory
    std::string importInto_;   // the folder of the last import
};
