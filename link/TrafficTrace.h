// Traffic on the line in the verbose log (wxLogVerbose), never in the device
// log the user sees.
#pragma once

// Writes `n` bytes to the verbose log, escaped (CR as \r, other
// non-printables as \xNN), after a direction mark ("->" sent, "<-" received).
void TraceLineBytes(const char* direction, const void* bytes, int n);
