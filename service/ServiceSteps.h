// The steps of the service-mode request lists. Each step has a one-byte code
// (its number is part of the protocol's design: lists are byte arrays ending
// with STEP_END) and one row in the step table (ServiceSteps.cpp) that says
// what it does: send a command, take an answer line, or tell the view.
// The dispatcher (TrybSerwisowy::AdvanceRequestList) runs them by code.
#pragma once

#include <cstdint>
#include <string>
#include <wx/string.h>

class ProceduryOgolne;

enum ServiceStep : uint8_t {
    ESCAPE = 0,               // "+++"; the camera is then taken as idle until its "OK"
    AWAIT_ESCAPE_OK = 1,      // "OK": in service mode
    LEAVE_SERVICE = 2,        // "ATO\r"
    AWAIT_LEFT = 3,           // "OK": back in normal mode
    READ_VERSION = 4,         // "AT/V\r"
    VERSION_ANSWER = 5,       // "AT/V<" firmware version
    SHOW_DEVICE_INFORMATION = 6,
    ASK_ALIAS_LIMIT = 7,      // "ATC?\r"
    ALIAS_LIMIT_ANSWER = 8,   // "ATC=" limit
    READ_ALIAS = 9,           // "ATC>\r"
    ALIAS_ANSWER = 10,        // "AT$C<" alias
    READ_DEVICE_NUMBER = 11,  // "AT/N\r"
    DEVICE_NUMBER_ANSWER = 12,
    ASK_UART_SPEEDS = 13,     // "ATS210?\r"
    UART_SPEEDS_ANSWER = 14,  // "AT$S210=" the offered speeds
    READ_UART_SPEED = 15,     // "ATS210>\r"
    UART_SPEED_ANSWER = 16,   // "ATS210<" the current one
    WRITE_ALIAS = 17,
    AWAIT_ALIAS_OK = 18,
    SHOW_ALIAS_CHANGED = 19,
    WRITE_UART_SPEED = 20,
    AWAIT_UART_SPEED_OK = 21,
    RESTART_SEARCH_AT_NEW_SPEED = 22,
    READ_CLOCK_TIME = 23,     // "ATS230>\r", no answer deadline
    CLOCK_TIME_ANSWER = 24,
    WRITE_CLOCK_TIME = 25,
    AWAIT_CLOCK_TIME_OK = 26,
    READ_CLOCK_DATE = 27,     // "ATS231>\r", no answer deadline
    CLOCK_DATE_ANSWER = 28,
    WRITE_CLOCK_DATE = 29,
    AWAIT_CLOCK_DATE_OK = 30,
    SHOW_CLOCK = 31,
    FINISH_RTC_SYNC = 32,
    FINISH_RESTORE_DEFAULTS = 33,
    RESTORE_DEFAULTS = 34,    // "ATD=\r"
    AWAIT_RESTORE_END = 35,   // "END"; each "OK" before it gives the camera more time
    AWAIT_RECOVERY_OK = 36,   // "OK" to the recovery escape: resume the interrupted list
    READ_PHOTO_MODES = 37,    // "AT/K\r"
    PHOTO_MODES_ANSWER = 38,
    WRITE_BRIGHTNESS = 39,
    AWAIT_BRIGHTNESS_OK = 40,
    ASK_BRIGHTNESS_RANGE = 41,
    BRIGHTNESS_RANGE_ANSWER = 42,
    READ_BRIGHTNESS = 43,
    BRIGHTNESS_ANSWER = 44,
    ASK_CONTRAST_RANGE = 45,
    CONTRAST_RANGE_ANSWER = 46,
    READ_CONTRAST = 47,
    CONTRAST_ANSWER = 48,
    WRITE_CONTRAST = 49,
    AWAIT_CONTRAST_OK = 50,
    ASK_COLOUR_RANGE = 51,
    COLOUR_RANGE_ANSWER = 52,
    READ_COLOUR = 53,
    COLOUR_ANSWER = 54,
    WRITE_COLOUR = 55,
    AWAIT_COLOUR_OK = 56,
    ASK_FLAG_DESCRIPTION = 57,
    FLAG_DESCRIPTION_ANSWER = 58,
    READ_FLAGS = 59,
    FLAGS_ANSWER = 60,
    WRITE_FLAGS = 61,
    AWAIT_FLAGS_OK = 62,
    SHOW_PHOTO_FLAG_LABELS = 63,
    SHOW_PHOTO_SETTINGS = 64,
    REPORT_SETTINGS_CHANGED = 65,
    FINISH_REFUSED_LIST = 66,  // puts back what a list refused by the camera changed
};

// The last service-mode step code: the dispatcher stops at any code above it.
constexpr uint8_t LAST_SERVICE_STEP = FINISH_REFUSED_LIST;

// What a step tells the dispatcher.
enum class StepOutcome {
    Sent,           // a command was queued: advance and wait for its answer
    Recognised,     // the answer line was taken: advance and go on with the same line
    NotRecognised,  // the line is not this step's answer: stay and wait for the next one
    Done,           // an action step ran: advance and go on
    Refused,        // the camera answered with an error (already shown): end the list
};

enum class StepKind { Send, Answer, Action };

// One row of the step table.
struct ServiceStepInfo {
    ServiceStep code;
    StepKind kind;
    const char* command;                             // Send: the fixed command, or null when built
    std::string (*build)();                          // Send: builds the command from the shared state
    void (*beforeSend)();                            // Send: runs before the command is queued, or null
    void (*afterSend)();                             // Send: runs once the command is queued, or null
    StepOutcome (*answer)(const std::string& line);  // Answer: reads the line into the shared state
    void (ProceduryOgolne::*action)();               // Action: what it tells the view
};

// The row of `code`; null above LAST_SERVICE_STEP.
const ServiceStepInfo* FindServiceStep(uint8_t code);

// Runs step `code` (0..LAST_SERVICE_STEP) with the answer line (empty when none).
StepOutcome RunServiceStep(uint8_t code, const char* answer);

// Camera text to a screen string: UTF-8, or byte for byte when it is not UTF-8.
wxString FromDeviceText(const std::string& text);

// Puts back the photo value (slider level or flags) whose write answer step
// `refusedStep` the camera refused.
void RestorePhotoValue(uint8_t refusedStep);
