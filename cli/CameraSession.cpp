/*
 * Runs the camera engine in a console loop until a condition holds, and builds the client's
 * connection on that wait. Connect settles port and speed, starts the device search and waits in
 * Until for the camera's identity or the end of the search. The signal handler only records a
 * number; Until notices it at its next check, cancels or stops the work under way and keeps the
 * engine running until Idle holds. Progress is judged from the shared linkState and from the view
 * handed to the engine.
 */
#include "cli/CameraSession.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>

#include "command/CardImport.h"
#include "command/TransferCancel.h"
#include "engine/CameraEngine.h"
#include "engine/ConsoleLoop.h"
#include "engine/OperationGate.h"
#include "link/MessageCatalogue.h"
#include "link/PortReport.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "serial/PortPath.h"

namespace {

// Atomic because the handler writes it while ordinary code reads it.
std::atomic<int> stopSignal{0};

void OnStopSignal(int signal)
{
    stopSignal = signal;
    // A second one ends the process at once.
    std::signal(signal, SIG_DFL);
}

void PrintError(const wxString& text)
{
    std::fprintf(stderr, "fototevo3-cli: %s\n", static_cast<const char*>(text.utf8_str()));
}

}  // namespace

void CatchStopSignals()
{
    // Zeroing leaves sa_flags at 0, so without SA_RESTART a blocking call may return early with
    // EINTR when a signal comes.
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return stopSignal; }

// The options and folders are kept by reference and must outlive the session. view_ is declared
// before engine_, so it exists when the engine receives it.
CameraSession::CameraSession(const CliOptions& options, const ClientFolders& folders,
                             ProgressLine& progress)
    : options_(options), folders_(folders), view_(options.retries, progress),
      engine_(std::make_unique<CameraEngine>(view_))
{
}

CameraSession::~CameraSession()
{
    // The engine is stopped and destroyed while view_, which it was given, is still alive.
    engine_->Stop();
    engine_.reset();
}

bool CameraSession::Idle()
{
    // A waiting operation counts as busy: it has not started, but would do so if the engine ran
    // on.
    return !ListRunning() && !ImportRunning() && linkState.waitingOperation == WAITING_NONE;
}

int CameraSession::InterruptedStatus() const
{
    switch (StopSignal()) {
    case SIGINT: return EXIT_SIGINT;
    case SIGTERM: return EXIT_SIGTERM;
    default: return EXIT_FAILED;
    }
}

bool CameraSession::Until(const std::function<bool()>& done)
{
    bool stopping = false;
    bool finished = true;
    // Sampled once at the start: during a search "not connected" is no loss, so only a wait begun
    // with a ready camera ends on it.
    const bool connected = linkState.cameraReady;
    for (;;) {
        const bool ended = RunEngineUntil(
            [&] {
                // Entered once per wait. From then on done() is no longer asked, so the result
                // stays false even if the operation completes while stopping.
                if (StopSignal() && !stopping) {
                    stopping = true;
                    finished = false;
                    if (!connected)
                        ProceduryOgolne().CancelDeviceSearch();
                    else if (CardOperationRunning() || ImportRunning())
                        RequestCardOperationStop();
                    linkState.waitingOperation = WAITING_NONE;  // nothing new starts
                }
                if (stopping)
                    return Idle();
                if (done())
                    return true;
                // Tested after done(), so work that finished in the same check as the
                // disconnection still counts as finished.
                if (connected && linkState.connectionState == STATE_NOT_CONNECTED) {
                    finished = false;
                    return true;
                }
                return false;
            },
            INT_MAX);
        // When the time limit runs out first, the wait is started again; the two flags live
        // outside the loop and carry over.
        if (ended)
            return finished;
    }
}

bool CameraSession::UntilIdle()
{
    return Until([] { return Idle(); });
}

bool CameraSession::SearchEnded() const
{
    // Before the first trial the state may still read "not connected", which must not pass for an
    // ended search.
    if (view_.searchTrials == 0)
        return false;
    // One probe at the given port and speed has failed: the next step would
    // start the full scan.
    if (oneProbe_ && linkState.searchPhase == 1 && SearchStepWaits())
        return true;
    return linkState.connectionState == STATE_NOT_CONNECTED;
}

int CameraSession::Connect()
{
    // Values from the settings file replace these defaults, and command line options replace both.
    uint8_t port = 1, speed = 0;
    ReadRememberedConnection(folders_.config, port, speed);
    if (!options_.port.empty()) {
        port = PortNumberForArgument(options_.port);
        if (port == 0) {
            PrintError(wxString::Format(T("--port %s: to nie jest numer portu 1..254 ani ścieżka urządzenia"),
                                        wxString::FromUTF8(options_.port)));
            return EXIT_USAGE;
        }
    }
    if (options_.speedIndex >= 0)
        speed = uint8_t(options_.speedIndex);
    oneProbe_ = !options_.port.empty() && options_.speedIndex >= 0;
    serialState.portNumber = port;
    serialState.speedIndex = speed;
    ProceduryOgolne general;
    general.StartDeviceSearch();
    // A failed search also makes this wait return true, hence the second look at identityRead
    // below.
    if (!Until([&] { return view_.identityRead || SearchEnded(); }))
        return InterruptedStatus();
    if (!view_.identityRead) {
        // After a single failed probe the search is still waiting for its next step; without the
        // cancel it would go on to the full scan.
        if (linkState.connectionState != STATE_NOT_CONNECTED)
            general.CancelDeviceSearch();
        auto tell = [&](const wxString& line) {
            PrintError(line);
            noCameraReason_ += (noCameraReason_.empty() ? "" : "; ") + line;
        };
        tell(T(LOG_NO_DEVICE));
        const std::vector<wxString> refusals = PortRefusalLines();
        for (const wxString& line : refusals)
            tell(line);
        // A refused port already explains the failure, so the "no answer" line is added only when
        // there was no refusal.
        if (oneProbe_ && refusals.empty())
            tell(wxString::Format(T("brak odpowiedzi na %s przy %d bit/s"),
                                  wxString::FromUTF8(PortDevicePath(serialState.portNumber)),
                                  int(BAUD_RATES[serialState.speedIndex % BAUD_RATE_COUNT])));
        for (const wxString& failure : view_.failures)
            tell(failure);
        return EXIT_NO_CAMERA;
    }
    // No page is in front: the clock is read only when a command asks.
    general.OnPhotoPageShown(PAGE_NONE);
    // Reached only with a camera identified, so a failed search leaves the remembered port alone.
    // A failed save is reported but does not change the status.
    RememberPort();
    return EXIT_DONE;
}

void CameraSession::RememberPort()
{
    std::string cause;
    if (!RememberConnection(folders_, serialState.portNumber, serialState.speedIndex, cause))
        PrintError(wxString::Format(T("nie zapisano ustawień w %s: %s"),
                                    wxString::FromUTF8(folders_.config),
                                    wxString::FromUTF8(cause)));
}
