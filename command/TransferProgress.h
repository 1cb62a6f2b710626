// The progress of an exchange with the camera on the photo page: the bar and,
// beside it, percent, bytes, rate and time left of a download, or the number
// of entries a listing has read. GUI thread only.
#pragma once

#include <cstdint>
#include <wx/string.h>

// "45% · 524288 z 1160000 bajtów · 10800 B/s · pozostało 59 s"; the rate and
// the time left only once some bytes have come in measurable time.
wxString TransferProgressText(int64_t received, int64_t total, int64_t elapsedMs);
// "odczytano pozycji: N"
wxString ListProgressText(int entries);

// A download's header has come: the bar starts empty and the clock for the
// rate starts now.
void BeginTransferProgress(int64_t total);
// The bar's range is the file's size and its value the bytes received.
void ShowTransferProgress(int64_t received, int64_t total);
void ShowListProgress(int entries);
// The bar and its text emptied (a new operation, or none).
void ClearTransferProgress();
