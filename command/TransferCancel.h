// Stopping a card operation the user no longer wants ("Przerwij", Esc, or Yes
// to the question before a page change or a new photo). The stop takes effect
// at the next packet boundary, the next listing entry or before the next
// request, and at the latest when the current answer's deadline passes:
// nothing more is asked for, the list goes on at its closing frame exactly as
// at a normal end (a closing frame left unanswered ends it without the retry
// question), and the picture buffer gets back what it held before. GUI thread
// only.
#pragma once

// True while a command-mode step list (photo, download, listing, delete) runs.
bool CardOperationRunning();

// Asks the running card operation to stop; nothing when none runs.
void RequestCardOperationStop();

// Keeps a copy of the picture buffer and its names before a photo or a
// download replaces them.
void KeepBufferBeforeTransfer();
// Forgets that copy (the operation ended).
void ForgetBufferBeforeTransfer();

// Where the step machine honours a requested stop: the cursor moves to the
// list's closing frame 'X' and, when a file was on its way, the view is told
// how much had arrived and the buffer gets back what it held before.
void StopAtClosingFrame();
