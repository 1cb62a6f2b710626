// Whether an operation the user asks for may start now, and the one that
// waits for the running request list to end. Starting a list while another
// runs would cut it short: its "+++" empties the receive ring while an answer
// of the running list may still be arriving. GUI thread (engine) only.
#pragma once

#include <cstdint>
#include <ctime>
#include <wx/string.h>

// The check every handler makes: true when no operation is in progress (the
// step list rests on its end marker). Handlers of the photo page ignore their
// event otherwise.
bool OperationMayStart();

// True while a request list runs: a service list until it ends, a command
// list while its exchange runs. A command list left at a step after an error
// answer or a "No" to the retry question waits for nothing any more.
bool ListRunning();

// Starts the WAITING_ operation `operation` now when no list runs; otherwise
// it waits and starts once the running list has ended. Only one waits: a
// second request while one waits changes nothing.
void StartWhenListEnds(uint8_t operation);

// The alias change and the UART speed change through StartWhenListEnds,
// with the alias text or the speed index (-1 none chosen) they set; the
// latest value given is the one used when the operation starts.
void ChangeAliasWhenListEnds(const wxString& text);
void ChangeUartSpeedWhenListEnds(int selection);
// The clock set to `when` through StartWhenListEnds, instead of to this
// computer's time as WAITING_CLOCK_SYNC does: its date (tm_year, tm_mon,
// tm_mday as std::tm counts them) and time (tm_hour, tm_min, tm_sec); the
// weekday the camera is given is the date's own, whatever tm_wday says.
void SetClockWhenListEnds(const std::tm& when);

// Starts the waiting operation once no list runs; called after every timer
// and receive step. Nothing waits without a camera.
void StartWaitingOperation();

// True while the device search waits for its next step (a probe has ended
// and the search timer runs).
bool SearchStepWaits();
