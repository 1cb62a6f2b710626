// Traffic on the line in the verbose log (wxLogVerbose), never in the device
// log the user sees; the device log's lines are copied there too, so that
// one trace tells what was sent, what came back and what the search found.
// Both cost nothing while the verbose log is off.
#pragma once

#include <wx/string.h>

// Writes `n` bytes to the verbose log, escaped (CR as \r, other
// non-printables as \xNN), after a direction mark ("->" sent, "<-" received).
void TraceLineBytes(const char* direction, const void* bytes, int n);

// Writes each non-empty line of a device log text to the verbose log, after "log:".
void TraceDeviceLog(const wxString& text);
