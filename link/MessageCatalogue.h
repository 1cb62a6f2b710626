// The coded message boxes the program shows: title, text, buttons and icon.
#pragma once

#include <wx/string.h>

// The titles and texts are the UTF-8 Polish source texts, marked for the
// catalogs with wxTRANSLATE and shown through T() (link/Translation.h).
struct MessageEntry {
    unsigned code;
    const char* title;  // UTF-8
    const char* text;   // UTF-8
    long style;         // buttons and icon of the box
    bool takesExtra;    // the caller's extra text takes the text's %s, or follows on a new line
};

// The catalogue entry of `code`, or null when the code has none.
const MessageEntry* FindMessage(unsigned code);

// The text shown for `entry`: the catalogue text in the window's language,
// plus "\n" and `extra` for the codes that take an extra text.
wxString MessageText(const MessageEntry& entry, const wxString& extra);

// The device log's own lines (UTF-8 Polish, shown through T()), each written by more than one operation
// or kept here beside the boxes so that every text the user reads is in one file.
extern const char* const LOG_SEARCHING;        // a search has begun
extern const char* const LOG_DEVICE_FOUND;     // the camera answered; the information block follows
extern const char* const LOG_NO_DEVICE;        // the search ended without a camera
extern const char* const LOG_SEARCH_STOPPED;   // the user stopped the search
extern const char* const LOG_CONNECTION_LOST;  // format: the port number (%i)
extern const char* const LOG_PORT_DEVICE;      // format: port number (%i), device (%s)
extern const char* const LOG_FILE_DELETED;     // format: the card path (%s)
extern const char* const LOG_FOLDER_EMPTIED;   // format: the card path (%s)

// Why a port could not be used, one line each after LOG_NO_DEVICE. Every
// format starts with the port number (%i) and the device (%s).
extern const char* const REFUSAL_NO_PERMISSION_GROUP;  // then the group (%s) twice
extern const char* const REFUSAL_NO_PERMISSION;        // only the owner may use the device
extern const char* const REFUSAL_LOCKED;               // then the lock's PID (%i) and file (%s)
extern const char* const REFUSAL_BUSY;
extern const char* const REFUSAL_IO_ERROR;
extern const char* const REFUSAL_NOT_USABLE;           // then the system's reason (%s)

// Extra text of MSG_DEVICE_ERROR when the camera cannot do what was asked
// (its error code 2, or a photo without a chosen mode); it starts with "\n".
extern const char* const EXTRA_COMMAND_UNSUPPORTED;

// The texts of the camera's error codes 1..14 (index = code; 0 means no
// error and is never shown), in service and command mode alike.
constexpr int ERROR_TEXT_COUNT = 15;
extern const char* const ERROR_TEXTS[ERROR_TEXT_COUNT];

// The camera's error code as an error box shows it: "  (10)  \n" and the
// code's text where the table has one, the number alone otherwise.
wxString CameraErrorText(int code);
// The same on one line, as an import's summary records it: "10: " and the
// code's text, the number alone for a code the table does not know.
wxString CameraErrorLine(int code);
