// Hand-shake between the GUI thread and the receive thread (internal to serial/).
#pragma once

// Wakes the receive thread from its wait (a request, a pause or a stop is due).
void SignalReceiver();
// The eventfd that SignalReceiver makes readable; the thread polls it.
int ReceiverWakeFd();
// Called by the receive thread between two steps: holds it while a pause is requested.
void ReceiverPausePoint();
// Called by the receive thread's destructor: no thread of this run is left.
void ReceiverEnded();
// Called by the receive thread when it starts: the system's id of the thread.
void ReceiverStarted(long threadId);
// Called by the receive thread after it stored bytes or found the line lost:
// calls the notifier unless a call is still outstanding.
void NotifyReceived();
