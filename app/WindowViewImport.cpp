// The window's side of an import (WindowView): the transfer bar and its line
// under the picture follow the files and bytes, and the summary comes in a
// box at the end. The picture and its buffer stay as they were: an import
// tells none of a download's per-file calls.
#include <algorithm>
#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "app/MainWindowParts.h"
#include "app/WindowView.h"
#include "command/CardImport.h"
#include "link/Translation.h"
#include "pictures/ImportDialog.h"

namespace {

// The bar's range during an import: it shows a fraction, since the bytes of
// an import may pass what an int holds.
constexpr int GAUGE_STEPS = 1000;

const char* const BEGUN_TEXT = wxTRANSLATE("import: plików do pobrania: %d (%s), już na dysku: %d");
const char* const SUMMARY_TITLE = wxTRANSLATE("INFORMACJA");

void ShowFraction(int64_t done, int64_t total)
{
    wxGauge* gauge = mainWindow.transferGauge;
    if (!gauge)
        return;
    if (gauge->GetRange() != GAUGE_STEPS)
        gauge->SetRange(GAUGE_STEPS);
    const int64_t steps = total > 0 ? std::clamp<int64_t>(done, 0, total) * GAUGE_STEPS / total : 0;
    gauge->SetValue(int(steps));
}

void ShowLine(const wxString& text)
{
    if (mainWindow.transferProgressLabel && mainWindow.transferProgressLabel->GetLabel() != text)
        mainWindow.transferProgressLabel->SetLabel(text);
}

}  // namespace

void WindowView::ImportBegun(int files, int64_t bytes, int onDisk)
{
    ShowFraction(0, 0);
    ShowLine(wxString::Format(T(BEGUN_TEXT), files, ShownByteSize(bytes), onDisk));
}

// The bytes give the fraction; an import whose listing gave no sizes counts
// its files instead.
void WindowView::ImportProgressed(const ImportProgress& progress)
{
    if (progress.bytesTotal > 0)
        ShowFraction(progress.bytesDone, progress.bytesTotal);
    else
        ShowFraction(progress.fileIndex - 1, progress.fileCount);
    ShowLine(ImportProgressText(progress));
}

// The bar is cleared at once; the box comes once the engine's step that
// ended the import has returned, so that no step of the engine waits for
// the user to read it.
void WindowView::ImportEnded(const ImportSummary& summary)
{
    ShowFraction(0, 0);
    ShowLine(wxEmptyString);
    const wxString text = ImportSummaryText(summary);
    const bool clean = summary.end == ImportEnd::Completed && summary.failures.empty();
    const long style = wxOK | (clean ? wxICON_INFORMATION : wxICON_WARNING);
    wxTheApp->CallAfter([text, style] { wxMessageBox(text, T(SUMMARY_TITLE), style, nullptr); });
}
