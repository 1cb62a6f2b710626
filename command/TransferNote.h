// The end of a file transfer from the camera that did not bring the file: no
// answer and the user gave up, an error answer, or the camera went away.
// GUI thread (engine) only.
#pragma once

#include <cstdint>
#include <wx/string.h>

// "Pobieranie pliku zostało przerwane" and, on the next line, how much of the
// file had arrived: "odebrano X z Y bajtów", or "odebrano 0 bajtów" while the
// camera had not yet announced the file's size.
wxString InterruptedTransferText(int64_t received, int64_t total, bool totalKnown);

// True while the running step list is a photo or a file fetch that has not
// shown its file yet (its 'Y' step is still ahead of the cursor).
bool TransferPending();

// Empties the picture buffer (what it holds is not the file that was asked
// for: a part of it, or the one before) and tells the view that the transfer
// was interrupted, with the byte counts of the download state.
void ShowTransferInterrupted();
