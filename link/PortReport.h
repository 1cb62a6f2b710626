// What the device log tells about ports: the device a camera was found on,
// and after a search without a camera, why each existing port could not be
// used (no permission, busy, input/output error, ...).
#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "serial/PortFailure.h"

// Switches of the port report, set once at start-up from the command line;
// no Reset() touches them, so they outlast the window's construction.
struct PortReportOptions {
    // Also write each refusal line to stderr ("fotoTEVO3: ..."), as the
    // program does when started with --verbose.
    bool toStderr = false;
};
extern PortReportOptions portReportOptions;

// The log line of the device behind port `port`: "port 1: /dev/ttyUSB0\n".
wxString PortDeviceLine(uint8_t port);

// Forgets the refusals noted by an earlier search.
void ClearPortRefusals();
// Notes why port `port` could not be used; a later note of the same port
// replaces it. Ports that do not exist are not noted: they stay silent.
void NotePortRefusal(uint8_t port, const PortFailure& failure);
// The log line (no line break) that explains one refusal.
wxString RefusalLine(uint8_t port, const PortFailure& failure);
// The lines of the noted refusals, in port order.
std::vector<wxString> PortRefusalLines();
