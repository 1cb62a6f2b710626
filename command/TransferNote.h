// The notes written on the picture panel while a file comes from the camera:
// "Plik jest przetwarzany" while it is on its way, and the note that says the
// download was interrupted (no answer and the user gave up, an error answer,
// or the camera went away). GUI thread only.
#pragma once

#include <cstdint>
#include <wx/string.h>

// Writes `text` at the panel's top left, one line under the other, over what
// the panel shows; PanelNoteText() gives it back.
void ShowPanelNote(const wxString& text);
// The text of the last note written, "" once the received file has been shown.
wxString PanelNoteText();
void ClearPanelNote();

// "Pobieranie pliku zostało przerwane" and, on the next line, how much of the
// file had arrived: "odebrano X z Y bajtów", or "odebrano 0 bajtów" while the
// camera had not yet announced the file's size.
wxString InterruptedTransferText(int64_t received, int64_t total, bool totalKnown);

// True while the running step list is a photo or a file fetch that has not
// shown its file yet (its 'Y' step is still ahead of the cursor).
bool TransferPending();

// Tells the user on the picture panel that the transfer stopped, with the
// byte counts of the download state, and empties the picture buffer: what it
// holds is not the file that was asked for (a part of it, or the one before).
void ShowTransferInterrupted();
