// One run of the client: the engine in a console loop, the camera found as
// the window finds it, and the waits of the commands, each of which ends
// early when the camera goes away or a signal asks the client to stop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cli/ClientSettings.h"
#include "cli/CliOptions.h"
#include "cli/ConsoleView.h"

class CameraEngine;

// The client's exit statuses.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;      // the camera refused, or an operation failed
constexpr int EXIT_USAGE = 2;       // the command line was wrong
constexpr int EXIT_NO_CAMERA = 3;   // no camera found, or the port cannot be used
constexpr int EXIT_SIGINT = 130;
constexpr int EXIT_SIGTERM = 143;

// SIGINT and SIGTERM stop the running operation at its next safe point
// instead of ending the process at once.
void CatchStopSignals();
// The signal that asked the client to stop; 0 none.
int StopSignal();

class CameraSession {
public:
    CameraSession(const CliOptions& options, const ClientFolders& folders, ProgressLine& progress);
    ~CameraSession();

    ConsoleView& View() { return view_; }

    // Finds the camera and reads its identity; EXIT_DONE when connected,
    // otherwise the status to end with (the reason told on stderr).
    int Connect();
    // Why Connect found no camera: the lines it told, joined by "; ".
    const wxString& NoCameraReason() const { return noCameraReason_; }

    // Runs the engine until `done` is true. False when the camera went away
    // or a signal stopped the client first (a running card operation is
    // stopped at its next packet boundary, and the engine is idle again,
    // before this returns).
    bool Until(const std::function<bool()>& done);
    // Runs until no operation runs or waits.
    bool UntilIdle();
    // True when no list runs, no import and no operation waits.
    static bool Idle();

    // The status for a wait that returned false: the signal's, or a failure.
    int InterruptedStatus() const;

    // The search has ended without a camera (or its one probe failed).
    bool SearchEnded() const;
    // Writes the connected port and speed into the settings file.
    void RememberPort();

private:

    const CliOptions& options_;
    const ClientFolders& folders_;
    ConsoleView view_;
    std::unique_ptr<CameraEngine> engine_;
    bool oneProbe_ = false;
    wxString noCameraReason_;
};
