#include "link/SharedState.h"

uint8_t connectionState = 0;
uint8_t searchPhase = 0;
int32_t deviceUartSpeed = 0;

wxTimer* searchTimer = nullptr;
wxTimer* replyTimer = nullptr;
wxTimer* pollTimer = nullptr;
wxTimer* followUpTimer = nullptr;
uint8_t followUpAction = FOLLOW_UP_NONE;
int replyWatchPosition = -1;

uint8_t requestList[REQUEST_LIST_SIZE] = {STEP_END};
uint8_t* requestCursor = requestList;
uint8_t recoveryList[2] = {0, 0};
uint8_t* savedRequestCursor = nullptr;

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

wxNotebook* notebookCtrl = nullptr;
wxPanel* servicePage = nullptr;
wxPanel* photoPage = nullptr;
wxTextCtrl* logCtrl = nullptr;
wxTextCtrl* portCtrl = nullptr;
wxTextCtrl* speedCtrl = nullptr;
wxTextCtrl* aliasCtrl = nullptr;
wxChoice* uartSpeedChoice = nullptr;
wxTextCtrl* rtcDateCtrl = nullptr;
wxTextCtrl* rtcTimeCtrl = nullptr;
wxTextCtrl* rtcWeekdayCtrl = nullptr;
wxPanel* settingsPanel = nullptr;
wxPanel* restorePanel = nullptr;
wxStaticText* restoreInfoLabel = nullptr;
wxStaticText* fileSourceLabel = nullptr;
wxTextCtrl* bufferedSizeCtrl = nullptr;
wxTextCtrl* transferSizeCtrl = nullptr;
wxTreeCtrl* cardTree = nullptr;
wxChoice* photoModeChoice = nullptr;
wxSlider* brightnessSlider = nullptr;
wxSlider* contrastSlider = nullptr;
wxSlider* colourSlider = nullptr;
wxCheckBox* flagCheck1 = nullptr;
wxCheckBox* flagCheck2 = nullptr;
wxCheckBox* flagCheck3 = nullptr;
wxCheckBox* flagCheck4 = nullptr;
wxCheckBox* flagCheck5 = nullptr;
wxCheckBox* flagCheck6 = nullptr;
wxRadioBox* rawImportRadio = nullptr;
wxPanel* picturePanel = nullptr;

const char* const FILE_FILTER =
    "obraz BMP (*.bmp)|*.bmp|obraz PNG (*.png)|*.png|obraz JPG (*.jpg)|*.jpg|"
    "format RAW (*.raw)|*.raw|format dowolny (*.*)|*.*";
const char* const FILE_TYPE_NAMES[FILE_TYPE_COUNT] = {"BMP", "PNG", "JPG", "RAW", "TXT"};
