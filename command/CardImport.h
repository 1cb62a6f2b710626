// The import: many card files written into a folder on disk in one
// operation. It lists the folders it needs, plans the files (command/
// ImportPlan), downloads each with the card's own download list, hands the
// finished bytes to a writer thread (temporary file, linked into place only
// when complete, never over an existing file) while the next file is on the
// line, optionally deletes each written file from the card, and ends with a
// summary told to the view. GUI thread (engine) only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>

#include "command/ImportPlan.h"
#include "link/CameraView.h"
#include "pictures/PictureState.h"

// What the user asked to import, and how.
struct ImportRequest {
    ImportSelection selection;           // card paths (files and folders "…/") and the sub-folder choice
    wxString destination;                // the folder on disk; created when missing
    int rawForm = RAW_IMPORT_RAW;        // the form a RAW card file is written in (RAW_IMPORT_ values)
    bool deleteAfter = false;            // delete each file from the card once written and checked
};

// Starts the import. False, and nothing started, when no camera is ready or
// another operation is in progress (OperationMayStart). The view hears
// ImportBegun once the plan is made and ImportEnded at the end, whatever
// the end was.
bool StartImport(const ImportRequest& request);

// True from StartImport until the summary has been told.
bool ImportRunning();

// Forgets a running import without a summary (the process state is reset):
// the writer finishes the file it holds and ends.
void ResetImport();

// The engine's step after every timer and receive step: starts the import's
// next list once the running one has ended, gathers the writer's results,
// and ends the import when nothing is left or it must stop.
void ContinueImport();

// Hooks for the command mode while an import runs.
// The file of the running download has arrived in the picture buffer: it
// goes to the writer instead of the view.
void ImportFileArrived();
// The camera answered the running request with an error: the import records
// `message` for its file (or folder) and goes on with the next.
void ImportCameraError(const wxString& message);
// The running download's header has come (`size` bytes), and `received` of
// them since: the import's progress.
void ImportHeaderCame(int64_t size);
void ImportBytesCame(int64_t received);
// The user asked to stop (Esc, "Przerwij", a page change): the import ends
// after the current packet, keeping the files already written.
void RequestImportStop();
// The camera went away: the import ends at its next step.
void ImportConnectionLost();

// "plik 3 z 50 · 45% · 524288 z 1160000 bajtów · 10800 B/s · pozostało 59 s"
wxString ImportProgressText(const ImportProgress& progress);
// The summary as lines: the end, the counts and bytes, the time and rate,
// then one line per failure ("/DCIM/IMG00003.JPG: reason").
wxString ImportSummaryText(const ImportSummary& summary);
