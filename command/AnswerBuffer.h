// The answer collected from the receive ring during a command-mode exchange.
// GUI thread only.
#pragma once

// Moves the bytes that arrived since the last call from the ring to
// answerBytes and empties the ring (both while the receiver is paused).
// `mayFillRing`: an answer of the ring's full size may be under way (a data
// packet), so a ring whose write position has come round to the start is
// looked at rather than taken for empty. A wrapped ring or an answer that
// would outgrow the ring's size is discarded, as a wrapped ring would be.
// Returns the number of new bytes.
int CollectRingBytes(bool mayFillRing);

// Resets the ring positions and clears its first byte; call only while the
// receiver is paused (every reset of the ring in command mode goes through it).
void ResetRingPaused();

// Forgets the collected answer and empties the ring.
void DropAnswer();

// Bytes received for the current answer, collected or still in the ring: the
// position the reply deadline compares with replyWatchPosition.
int AnswerWatchPosition();
