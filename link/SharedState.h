// Process-wide state of the connection, the pacing and the request machinery
// (LinkState), the shared strings (ZmienneStatyczne) and the engine's timers
// (EngineTimers). Everything here belongs to
// the GUI thread; the values the receive thread reads live in
// serial/SerialState.h.
#pragma once

#include <cstdint>
#include <ctime>
#include <wx/arrstr.h>
#include <wx/string.h>

#include "link/EngineClock.h"
#include "serial/SerialState.h"

// ---- Connection and search -------------------------------------------------

constexpr uint8_t STATE_NOT_CONNECTED = 1;
constexpr uint8_t STATE_SEARCHING = 2;
constexpr uint8_t STATE_IDLE = 3;      // connected, normal mode, no command exchange
constexpr uint8_t STATE_SERVICE = 5;   // switched into service mode by "+++"/"OK"
constexpr uint8_t STATE_COMMAND = 6;   // command-mode exchange running

constexpr uint8_t SEARCH_CONNECTING = 3;  // searchPhase once the camera answered

constexpr uint8_t PORT_ALL_TRIED = 255;
constexpr uint8_t SPEED_NOT_PROBED = 8;

// ---- Timers and pacing -----------------------------------------------------

constexpr int SEARCH_TIMER_ID = 6000;
constexpr int REPLY_TIMER_ID = 6001;
constexpr int POLL_TIMER_ID = 6002;
constexpr int FOLLOW_UP_TIMER_ID = 6003;

constexpr int POLL_INTERVAL_MS = 10;  // the poll timer's period while an answer is awaited

constexpr uint8_t FOLLOW_UP_NONE = 0;
constexpr uint8_t FOLLOW_UP_CLOCK = 1;
constexpr uint8_t FOLLOW_UP_RESEND = 2;

// An operation the user asked for while a list was running, started once it
// has ended (linkState.waitingOperation).
constexpr uint8_t WAITING_NONE = 0;
constexpr uint8_t WAITING_ALIAS = 1;           // accept the alias field
constexpr uint8_t WAITING_UART_SPEED = 2;      // accept the chosen UART speed
constexpr uint8_t WAITING_CLOCK_SYNC = 3;      // set the camera's clock from the computer
constexpr uint8_t WAITING_RESTORE = 4;         // restore the standard settings
constexpr uint8_t WAITING_PHOTO_SETTINGS = 5;  // read the photo page anew
constexpr uint8_t WAITING_CLOCK_SET = 6;       // set the camera's clock to a given date and time

// ---- Request lists (service-mode codes and command-mode letters) ----------

constexpr uint8_t STEP_END = 127;
constexpr int REQUEST_LIST_SIZE = 256;

// The connection, the pacing and the request machinery (GUI thread only).
struct LinkState {
    LinkState() = default;
    LinkState(const LinkState&) = delete;  // requestCursor points into this object
    LinkState& operator=(const LinkState&) = delete;

    uint8_t connectionState = 0;  // one of the STATE_ values; 1 from the engine's constructor on
    // 0 try remembered port first, 1 restart the scan, 2 scan running,
    // SEARCH_CONNECTING camera found, the receive thread opening the port
    uint8_t searchPhase = 0;
    // The camera's own UART speed, 1-based into uartSpeedNames and BAUD_RATES
    // (read in service mode; the search restarts with it after a speed change).
    int32_t deviceUartSpeed = 0;

    uint8_t followUpAction = FOLLOW_UP_NONE;  // what the follow-up timer does when it fires
    // rxWrite when a reply deadline was armed or last extended; -1 before the first request.
    int replyWatchPosition = -1;

    uint8_t requestList[REQUEST_LIST_SIZE] = {STEP_END};  // the running list, ended by STEP_END
    uint8_t* requestCursor = requestList;                 // into requestList or recoveryList
    uint8_t recoveryList[2] = {0, 0};                     // {0, 36} after an unanswered command
    uint8_t* savedRequestCursor = nullptr;                // where the interrupted list resumes
    uint8_t waitingOperation = WAITING_NONE;  // asked for while a list ran; starts when it ends
    wxString waitingAlias;       // the alias text a waiting WAITING_ALIAS sets
    int waitingUartSpeed = -1;   // the speed index a waiting WAITING_UART_SPEED sets
    std::tm waitingClock{};      // the date and time a waiting WAITING_CLOCK_SET writes

    // The camera's identity has been read since the last search step or
    // loss: its settings and card operations may be used.
    bool cameraReady = false;
    uint8_t shownPage = 0;  // the page in front: 0 "Ustawienia", 1 "Foto" (clock reads on 0)
    // The camera may be in its settings interpreter: an escape has been sent
    // (or the search's answered) and no "ATO" answered since, as when a
    // service list was given up. The next card operation leaves it first.
    bool interpreterOpen = false;
    // The photo page has been read since this connection was made: shown
    // again, it keeps the picture and the card's listing (the card changes
    // only through this program, which updates the listing as it goes).
    bool photoPageRead = false;

    // Back to the values the process starts with, except connectionState,
    // which becomes STATE_NOT_CONNECTED as the engine's constructor sets it.
    void Reset();
};
extern LinkState linkState;

// True when no operation is in progress (the cursor rests on the end marker).
inline bool RequestListIdle() { return *linkState.requestCursor == STEP_END; }

// ---- Shared strings ----------------------------------------------------------

class ZmienneStatyczne {
public:
    virtual ~ZmienneStatyczne() {}

    // Connection and search
    static wxString portNumberText;  // decimal text of the last port that opened
    static wxString baudText;        // decimal text of the speed last tried

    // Device information read in service mode
    static wxString firmwareVersionText;
    static wxString aliasText;
    static wxString deviceNumberText;
    static wxArrayString uartSpeedNames;  // offered UART speeds, "(n)..." entries
    static wxString rtcTimeText;          // "%02d:%02d:%02d"
    static wxString rtcDateText;          // "%04d-%02d-%02d"
    static wxString rtcWeekdayText;       // an entry of WEEKDAY_NAMES
    static wxArrayString photoModeNames;  // photo modes offered in photoModeChoice
    static wxString s404Description;      // flag description "label<n> label<m> ..."
    static wxString savedRestoreInfoText; // restore warning text kept during a restore

    // Picture buffer and files
    static wxString bufferFileName;  // name of the file in the buffer; its extension gives the type
    static wxString bufferFolder;    // card folder or local directory it came from
    static wxArrayString siblingFiles;  // files of the last opened file's folder

    // Settings file
    static wxString appDirectory;    // working directory at start-up
    static wxArrayString groupNames; // ">grupa " entries; never filled
    static wxString saveFolder;      // folder last chosen for saving
    static wxString openFolder;      // folder last used by the open dialog
};

// Empties every shared string and list, as at the start of the process.
void ResetSharedStrings();

// ---- The engine's timers ---------------------------------------------------

// The four pacing timers. The engine's event handler (engine/CameraEngine)
// makes them on its clock and publishes them here for the timer operations;
// null while no engine exists.
struct EngineTimers {
    EngineTimer* searchTimer = nullptr;    // paces the device search (one-shot)
    EngineTimer* replyTimer = nullptr;     // deadline of the expected answer (one-shot)
    EngineTimer* pollTimer = nullptr;      // 10 ms poll of the receive ring while an answer is awaited
    EngineTimer* followUpTimer = nullptr;  // clock refresh every 3 s, or a resend after a busy answer

    // Forgets every timer (the engine deletes them first).
    void Reset() { *this = EngineTimers(); }
};
extern EngineTimers engineTimers;

// ---- Constants -------------------------------------------------------------

// Wildcard of the picture file dialogs; filter index = file type index.
extern const char* const FILE_FILTER;
constexpr int FILE_TYPE_COUNT = 5;
// "BMP", "PNG", "JPG", "RAW", "TXT": the index is the file type.
extern const char* const FILE_TYPE_NAMES[FILE_TYPE_COUNT];
