// Where the verbose log goes when asked for on the command line: the line
// traffic (link/TrafficTrace) and the device log's lines, each stamped with
// the time, on stderr and/or appended to a file. Every other log message
// keeps going to the log target that was active before.
#pragma once

#include <cstdio>
#include <wx/log.h>

class TraceOutput : public wxLog {
public:
    // `file` may be null; `toStderr` adds stderr.
    TraceOutput(wxLog* previous, FILE* file, bool toStderr);
    ~TraceOutput() override;

    // Opens `path` for appending; null (and the reason on stderr) when it cannot.
    static FILE* OpenLogFile(const wxString& path);

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* previous_;
    FILE* file_;
    bool toStderr_;
};

// Turns the verbose log on and sends it through a TraceOutput when
// `verbose` or a log file asks for it; does nothing otherwise.
void StartTraceOutput(bool verbose, const wxString& logFile);
