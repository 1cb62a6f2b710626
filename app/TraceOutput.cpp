/*
 * Puts a log target in front of the active one. StartTraceOutput installs it, and DoLogRecord then
 * writes the info records itself and hands the rest to the earlier target. The object owns both
 * that target and the file until it is destroyed.
 */
#include "app/TraceOutput.h"

#include <cerrno>
#include <cstring>
#include <wx/datetime.h>

TraceOutput::TraceOutput(wxLog* previous, FILE* file, bool toStderr)
    : previous_(previous), file_(file), toStderr_(toStderr)
{
}

TraceOutput::~TraceOutput()
{
    if (file_)
        fclose(file_);
    // SetActiveTarget does not delete the target it replaces, so it is freed here.
    delete previous_;
}

FILE* TraceOutput::OpenLogFile(const wxString& path)
{
    FILE* file = fopen(path.fn_str(), "a");
    if (!file)
        fprintf(stderr, "fototevo3: %s: %s\n", static_cast<const char*>(path.utf8_str()),
                strerror(errno));
    return file;
}

void TraceOutput::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info)
{
    // wxLogVerbose records arrive as wxLOG_Info; only those are ours.
    if (level != wxLOG_Info) {
        if (previous_)
            previous_->LogRecord(level, msg, info);
        return;
    }
    // The time the line was logged: records of other threads arrive later.
    const wxDateTime when =
        info.timestampMS ? wxDateTime(wxLongLong(info.timestampMS)) : wxDateTime::UNow();
    const wxString line = when.Format("%H:%M:%S.%l ") + msg + "\n";
    const wxScopedCharBuffer bytes = line.utf8_str();
    for (FILE* out : {toStderr_ ? stderr : nullptr, file_}) {
        if (!out)
            continue;
        fputs(bytes, out);
        // Flushed per line, so a crash loses none already written.
        fflush(out);
    }
}

void StartTraceOutput(bool verbose, const wxString& logFile)
{
    FILE* file = logFile.empty() ? nullptr : TraceOutput::OpenLogFile(logFile);
    // A file that failed to open counts as none: without `verbose`, logging stays as it was.
    if (!verbose && !file)
        return;
    wxLog* previous = wxLog::GetActiveTarget();
    wxLog::SetActiveTarget(new TraceOutput(previous, file, verbose));
    // Without this wxLogVerbose produces no records.
    wxLog::SetVerbose(true);
}
