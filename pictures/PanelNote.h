// The notes written on the picture panel while a file comes from the camera:
// "Plik jest przetwarzany" while it is on its way, and the note that says the
// download was interrupted; and the notes of the transfer line under the
// panel, where the progress of a transfer is written. Window side.
#pragma once

#include <wx/string.h>

// Writes `text` at the panel's top left, one line under the other, over what
// the panel shows; PanelNoteText() gives it back.
void ShowPanelNote(const wxString& text);
// The text of the last note written, "" once the received file has been shown.
wxString PanelNoteText();
void ClearPanelNote();

// Says on the panel, and on the transfer line under it, that the file in the
// buffer could not be shown and why (`why`), and that it can still be saved.
void ShowNotShownNote(const wxString& why);
// Says the same of a file that could not be read at all (the buffer is empty).
void ShowNotOpenedNote(const wxString& why);
// Writes `text` on the transfer line, where it stays until the next file is
// shown or something else (a transfer's progress) is written there.
void ShowLineNote(const wxString& text);
// The text ShowLineNote (or one of the notes above) wrote, while it is still
// on the line; "" otherwise.
wxString LineNoteText();
// Takes such a note off the transfer line (another line there stays).
void ClearLineNote();
// Empties the transfer line and its gauge, whatever they say: a picture from
// disk has taken the panel, and the last transfer's figures are not its own.
// Nothing changes while a card operation runs (its progress stays).
void ClearTransferLine();
