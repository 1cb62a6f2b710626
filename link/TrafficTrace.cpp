/*
 * Turns line bytes and device log texts into verbose log lines, returning before any text is built
 * when that log is off.
 */
#include "link/TrafficTrace.h"

#include <cstdio>
#include <string>
#include <wx/tokenzr.h>
#include <wx/log.h>

void TraceLineBytes(const char* direction, const void* bytes, int n)
{
    if (!wxLog::GetVerbose() || n <= 0)
        return;
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::string text;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\\') {
            // Doubled, so that a backslash from the line cannot be mistaken for the start of an
            // escape: the bytes 5C 0D give \\\r.
            text += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            text += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        }
    }
    wxLogVerbose("%s %s", direction, wxString::FromUTF8(text));
}

void TraceDeviceLog(const wxString& text)
{
    if (!wxLog::GetVerbose())
        return;
    // wxTOKEN_STRTOK skips empty tokens, so a CR LF pair makes no blank line.
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens())
        wxLogVerbose("log: %s", lines.GetNextToken());
}
