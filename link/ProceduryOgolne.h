// General operations: timers, the device search, messages, the device log and
// what the view is told of the camera, the settings operations of the service page and the page
// change. Holds no data; create one on the stack for each call.
#pragma once

#include <ctime>
#include <wx/string.h>

struct ProbeResult;

// Message codes of the catalogue (answers: 2 Yes, 4 OK, 8 No, 16 no entry).
enum MessageCode : unsigned {
    MSG_NOT_CONNECTED = 0,
    MSG_BAD_SELECTION = 1,
    MSG_ALIAS_CHANGED = 5,
    MSG_FORBIDDEN_CHARACTERS = 6,
    MSG_UART_SPEED_CHANGED = 7,
    MSG_NO_RESPONSE_RETRY = 8,
    MSG_CLOCK_SYNCHRONISED = 10,
    MSG_CONFIRM_RESTORE_DEFAULTS = 21,
    MSG_DEFAULTS_RESTORED = 22,
    MSG_DEVICE_ERROR = 23,
    MSG_NO_FILE_TO_PREVIEW = 25,
    MSG_NO_FILE_TO_SAVE = 26,
    MSG_ABOUT = 27,
    MSG_SETTINGS_CHANGED = 28,
    MSG_CONFIRM_DELETE_FOLDER = 29,
    MSG_CONFIRM_DELETE_FILE = 30,
    MSG_CANNOT_CONVERT = 32,
    MSG_SAVE_FAILED = 40,      // extra: the file's path, a line break and the cause
    MSG_CONNECTION_LOST = 41,  // the port hung up or failed while connected
    MSG_CONFIRM_STOP_TRANSFER = 42,  // Yes stops the running card operation
    MSG_CONFIRM_DISCARD_PICTURE = 43,  // Yes gives up a picture from the camera not yet saved
    MSG_CONFIRM_DELETE_ROOT = 44,    // the second question before the root's contents go
    MSG_CLOCK_SET = 45,              // the clock was set to a given date and time
};

// The page of a program without pages (OnPhotoPageShown).
constexpr int PAGE_NONE = 2;

constexpr int ANSWER_YES = 2;
constexpr int ANSWER_OK = 4;
constexpr int ANSWER_NO = 8;
constexpr int ANSWER_NO_ENTRY = 16;

class ProceduryOgolne {
public:
    virtual ~ProceduryOgolne() {}

    // Timers (link/Timers.cpp). Starting a running timer restarts it.
    void StartSearchTimer(int ms);
    void StopSearchTimer();
    void StartReplyTimer(int ms);
    void StopReplyTimer();
    void StartPollTimer(int ms);
    void StopPollTimer();
    void StartFollowUpTimer(int ms, bool oneShot);
    void StopFollowUpTimer();

    // Timer steps, dispatched on connectionState and followUpAction (app/TimerSteps.cpp).
    void SearchTimerStep();
    void ReplyTimeoutStep();
    void PollStep();
    void FollowUpStep();

    // Device search (link/DeviceSearch.cpp).
    void StartDeviceSearch();
    void CancelDeviceSearch();
    // One step of the search; true when the camera has been found and the
    // receive thread has had its time to open the port (its identity is read
    // next). A step that probes a port starts the probe and returns at once.
    bool DeviceSearchStep();
    // The search goes on from a probe's result: the next step, or the camera
    // found (the receive thread is started, the next step reads its identity).
    static void SearchProbeDone(const ProbeResult& result);
    void RestartSearchAtNewSpeed();
    // Starts the service-mode list that reads the camera's identity (service/).
    void RequestDeviceInformation();

    // A camera that went away (link/ConnectionLoss.cpp). Pending: the receive
    // thread reported that the port hung up while connected, and no message
    // box is open (a box being answered decides first; the loss comes next).
    bool ConnectionLostPending();
    // Ends the connection after such a loss: timers, receive thread and port
    // stopped, the state as before a search (state 1; the view is told the
    // camera's parts are locked and its fields empty), the loss written to
    // the log. Asks nothing.
    void DropLostConnection();

    // Messages, log and display fields (link/Messages.cpp, link/Display.cpp).
    int ShowMessage(unsigned code, const wxString& extra);
    bool MessageBoxOpen();  // a box of ShowMessage waits for the user
    void LogMessage(const char* utf8Text);  // null empties the log
    void LogMessage(const wxString& text);
    void ShowDeviceInformation();
    void ShowAliasChanged();
    void ShowClock();
    void ShowFileSizes(int inBuffer, int toTransfer);

    // Settings operations of the service page and the photo page (service/).
    // The alias field's text; cut to the camera's limit, refused with a
    // message when it holds a character the camera does not take.
    void ChangeAlias(const wxString& text);
    // `selection`: index in the offered speeds; -1 (none chosen) is refused.
    void ChangeUartSpeed(int selection);
    void SyncRtcWithPc();
    // Writes `when` (its date and time; the weekday is computed from the
    // date) instead of this computer's time.
    void SetRtc(const std::tm& when);
    void RefreshRtc();
    void RestoreDefaults();
    void LoadPhotoSettings();
    void ShowPhotoFlagLabels();
    void ShowPhotoSettings();
    void FinishRtcSync();
    void FinishRestoreDefaults();
    void ReportSettingsChanged();
    // The end of a list whose command the camera refused: puts back what its
    // operation changed and goes on as after any finished list.
    void FinishRefusedList();

    // The page in front changed (or was chosen again): 0 "Ustawienia" reads
    // the clock every 3 s, 1 "Foto" reads the photo settings, PAGE_NONE (a
    // program without pages) reads nothing by itself (engine/).
    void OnPhotoPageShown(int page);
};
