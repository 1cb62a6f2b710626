/*
 * Collects why ports could not be used during a search and words the reasons for the log. A search
 * first calls ClearPortRefusals, then NotePortRefusal as ports fail, and PortRefusalLines at the
 * end; without the first call, old reasons would show up again. The map of refusals is the only
 * state shared by these calls and has no lock, so they belong on one thread.
 */
#include "link/PortReport.h"

#include <cstring>
#include <map>

#include "link/MessageCatalogue.h"
#include "link/Translation.h"
#include "serial/PortPath.h"

PortReportOptions portReportOptions;

namespace {

// Refusals of the running search by port number (GUI thread only).
std::map<uint8_t, PortFailure> refusals;

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

wxString PermissionLine(int port, const wxString& device, const PortFailure& failure)
{
    if (failure.groupMayUse) {
        const wxString group = Utf8(failure.group);
        return wxString::Format(T(REFUSAL_NO_PERMISSION_GROUP), port, device,
                                group, group);
    }
    return wxString::Format(T(REFUSAL_NO_PERMISSION), port, device);
}

wxString BusyLine(int port, const wxString& device, const PortFailure& failure)
{
    // Without a known lock holder there is no PID or file to name, so the general busy text is
    // used.
    if (failure.lockHolder > 0)
        return wxString::Format(T(REFUSAL_LOCKED), port, device,
                                static_cast<int>(failure.lockHolder), Utf8(failure.lockFile));
    return wxString::Format(T(REFUSAL_BUSY), port, device);
}

}  // namespace

// Unlike the refusal lines, this one ends with a line break that comes from its format.
wxString PortDeviceLine(uint8_t port)
{
    return wxString::Format(T(LOG_PORT_DEVICE), static_cast<int>(port),
                            Utf8(PortDeviceDescription(port)));
}

void ClearPortRefusals() { refusals.clear(); }

void NotePortRefusal(uint8_t port, const PortFailure& failure)
{
    // A skipped kind also leaves an earlier note of the same port in place.
    if (failure.kind != PortFailureKind::NONE && failure.kind != PortFailureKind::NO_DEVICE)
        refusals[port] = failure;
}

wxString RefusalLine(uint8_t port, const PortFailure& failure)
{
    // Widened to int to match the %i of the formats.
    const int number = port;
    const wxString device = Utf8(failure.device);
    switch (failure.kind) {
    case PortFailureKind::NO_PERMISSION: return PermissionLine(number, device, failure);
    case PortFailureKind::BUSY: return BusyLine(number, device, failure);
    case PortFailureKind::IO_ERROR:
        return wxString::Format(T(REFUSAL_IO_ERROR), number, device);
    default:
        // Any kind without its own case is explained by the system's text for the saved error
        // number.
        return wxString::Format(T(REFUSAL_NOT_USABLE), number, device,
                                wxString(std::strerror(failure.error)));
    }
}

std::vector<wxString> PortRefusalLines()
{
    std::vector<wxString> lines;
    // The map is sorted by port: refusals noted for 3 and then 1 come out as 1, 3.
    for (const auto& [port, failure] : refusals)
        lines.push_back(RefusalLine(port, failure));
    return lines;
}
