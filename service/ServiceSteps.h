// The steps of the service-mode request lists, called by the dispatcher
// (TrybSerwisowy::AdvanceRequestList) by their one-byte code.
#pragma once

#include <cstdint>
#include <string>
#include <wx/string.h>

// What a step tells the dispatcher.
enum class StepOutcome {
    Sent,           // a command was queued: advance and wait for its answer
    Recognised,     // the answer line was taken: advance and go on with the same line
    NotRecognised,  // the line is not this step's answer: stay and wait for the next one
    Done,           // an action step ran: advance and go on
    Refused,        // the camera answered with an error (already shown): end the list
};

// Runs step `code` (0..LAST_SERVICE_STEP) with the answer line (empty when none).
StepOutcome RunServiceStep(uint8_t code, const char* answer);

// The answer steps, storing what they read into the shared state.
StepOutcome RunAnswerStep(uint8_t code, const std::string& line);

// Camera text to a screen string: UTF-8, or byte for byte when it is not UTF-8.
wxString FromDeviceText(const std::string& text);
