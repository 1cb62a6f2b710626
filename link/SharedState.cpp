/*
 * Defines the process-wide connection state, timers and shared strings, with the resets that
 * return the state and the strings to their start values. The two resets are independent: neither
 * calls the other, and neither touches engineTimers, which has its own Reset.
 */
#include "link/SharedState.h"
#include "link/Translation.h"

LinkState linkState;
EngineTimers engineTimers;

// Works field by field because LinkState cannot be assigned: a copied requestCursor would still
// point into the other object's list. A field added to the struct needs a line here too.
void LinkState::Reset()
{
    connectionState = STATE_NOT_CONNECTED;
    searchPhase = 0;
    deviceUartSpeed = 0;
    followUpAction = FOLLOW_UP_NONE;
    replyWatchPosition = -1;
    // With the end marker first and the cursor on it, RequestListIdle() is true. The cursor may
    // have stood in recoveryList, whose zeros are no end marker.
    requestList[0] = STEP_END;
    requestCursor = requestList;
    recoveryList[0] = recoveryList[1] = 0;
    savedRequestCursor = nullptr;
    waitingOperation = WAITING_NONE;
    waitingAlias.clear();
    waitingUartSpeed = -1;
    waitingClock = std::tm{};
    cameraReady = false;
    shownPage = 0;
    interpreterOpen = false;
    photoPageRead = false;
}

wxString ZmienneStatyczne::portNumberText;
wxString ZmienneStatyczne::baudText;
wxString ZmienneStatyczne::firmwareVersionText;
wxString ZmienneStatyczne::aliasText;
wxString ZmienneStatyczne::deviceNumberText;
wxArrayString ZmienneStatyczne::uartSpeedNames;
wxString ZmienneStatyczne::rtcTimeText;
wxString ZmienneStatyczne::rtcDateText;
wxString ZmienneStatyczne::rtcWeekdayText;
wxArrayString ZmienneStatyczne::photoModeNames;
wxString ZmienneStatyczne::s404Description;
wxString ZmienneStatyczne::savedRestoreInfoText;
wxString ZmienneStatyczne::bufferFileName;
wxString ZmienneStatyczne::bufferFolder;
wxArrayString ZmienneStatyczne::siblingFiles;
wxString ZmienneStatyczne::appDirectory;
wxArrayString ZmienneStatyczne::groupNames;
wxString ZmienneStatyczne::saveFolder;
wxString ZmienneStatyczne::openFolder;

// appDirectory is emptied too, so until it is set again DefaultDialogFolder() gives an empty text
// unless a default folder was chosen.
void ResetSharedStrings()
{
    using Z = ZmienneStatyczne;
    Z::portNumberText.clear();
    Z::baudText.clear();
    Z::firmwareVersionText.clear();
    Z::aliasText.clear();
    Z::deviceNumberText.clear();
    Z::uartSpeedNames.Clear();
    Z::rtcTimeText.clear();
    Z::rtcDateText.clear();
    Z::rtcWeekdayText.clear();
    Z::photoModeNames.Clear();
    Z::s404Description.clear();
    Z::savedRestoreInfoText.clear();
    Z::bufferFileName.clear();
    Z::bufferFolder.clear();
    Z::siblingFiles.Clear();
    Z::appDirectory.clear();
    Z::groupNames.Clear();
    Z::saveFolder.clear();
    Z::openFolder.clear();
}

const char* const FILE_FILTER =
    // TRANSLATORS: pairs of a type's name and its pattern, split by "|". Only
    // the names are translated: the patterns and their order stay.
    wxTRANSLATE("obraz BMP (*.bmp)|*.bmp|obraz PNG (*.png)|*.png|obraz JPG (*.jpg)|*.jpg|"
                "format RAW (*.raw)|*.raw|format dowolny (*.*)|*.*");
// Same order as the patterns in FILE_FILTER; index 4 pairs "TXT" with "*.*".
const char* const FILE_TYPE_NAMES[FILE_TYPE_COUNT] = {"BMP", "PNG", "JPG", "RAW", "TXT"};
