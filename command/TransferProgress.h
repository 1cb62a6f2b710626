// The progress of an exchange with the camera, told to the view: the bytes of
// a download with the time since its header, or the number of entries a
// listing has read; and the texts that say it. GUI thread (engine) only.
#pragma once

#include <cstdint>
#include <wx/string.h>

// "45% · 524288 z 1160000 bajtów · 10800 B/s · pozostało 59 s"; the rate and
// the time left only once some bytes have come in measurable time.
wxString TransferProgressText(int64_t received, int64_t total, int64_t elapsedMs);
// "59 s", "1 min 05 s"
wxString DurationText(int64_t seconds);
// "odczytano pozycji: N"
wxString ListProgressText(int entries);

// A download's header has come: the view hears its size, and the clock for
// the rate starts now.
void BeginTransferProgress(int64_t total);
// `received` of `total` bytes have come.
void ShowTransferProgress(int64_t received, int64_t total);
void ShowListProgress(int entries);
// No transfer or listing to show (a new operation, or none).
void ClearTransferProgress();
