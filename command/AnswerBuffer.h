// The answer collected from the receive ring during a command-mode exchange.
// GUI thread only.
#pragma once

// Moves the bytes that arrived since the last call from the ring to
// answerBytes and empties the ring (both while the receiver is paused).
// A wrapped ring or an answer that would outgrow the ring's size is
// discarded, as a wrapped ring would be. Returns the number of new bytes.
int CollectRingBytes();

// Forgets the collected answer and empties the ring.
void DropAnswer();

// Bytes received for the current answer, collected or still in the ring: the
// position the reply deadline compares with replyWatchPosition.
int AnswerWatchPosition();

// Writes `n` bytes to the verbose log, escaped, with a direction mark.
void TraceLineBytes(const char* direction, const void* bytes, int n);
