// The receive thread: once a camera has been found it owns the open port,
// stores every byte that arrives in the receive ring (rxRing, rxWrite) and
// writes the transmit span (txNext..txEnd) that the GUI thread queues.
//
// The GUI thread touches the ring and the span only between PauseReceiver()
// and ResumeReceiver(); clearing rxThreadRun (at any time) makes the thread
// close the port and end within about 100 ms. A port that hangs up or fails
// under the thread ends it too: it closes the port, sets rxLineLost and ends,
// and the GUI thread notices the flag on its next poll.
#pragma once

#include <atomic>
#include <cstdint>
#include <wx/thread.h>

class MyThread_UART_Rx : public wxThread {
public:
    MyThread_UART_Rx();  // detached: the object deletes itself when Entry returns
    ~MyThread_UART_Rx() override;

    // The thread's loop: pause point, one step, wait for input or a request.
    ExitCode Entry() override;
    // One pass: open the port if needed, else read up to 255 bytes into the
    // ring, write the span, and close the port when rxThreadRun is false or
    // when the port hung up and nothing was left to read (rxLineLost).
    void ReceiveStep();
    // Writes txNext..txEnd with one CComm::Write, then empties the span.
    void FlushTransmit();

    std::atomic<bool> stopRequested{false};  // set by the thread once it has closed the port
    std::atomic<bool> portOpened{false};     // set by the thread once it has opened the port

private:
    friend void StartReceiver();
    void WaitForWork();
    void CloseAndStop();
    // The last wait saw the port hang up or fail; the next step that finds
    // nothing left to read gives the port up.
    bool lineTrouble_ = false;
    bool counted_ = false;        // counted among the running threads by StartReceiver
};

// Starts a receive thread on portNumber at BAUD_RATES[speedIndex]; waits
// (bounded) for an earlier thread to end first, sets rxThreadRun true and
// clears rxLineLost.
void StartReceiver();
// Clears rxThreadRun and wakes the thread so that it ends at once.
void StopReceiver();
// Returns once the receive thread is between two steps (at once when none runs).
void PauseReceiver();
// Lets a paused receive thread go on.
void ResumeReceiver();
// ResumeReceiver after QueueTransmit: also lets the thread send at once.
void ResumeReceiverToSend();
// Hands `length` bytes at `data` to the thread and empties the ring; the bytes
// must stay unchanged until sent. Call between PauseReceiver and ResumeReceiver.
void QueueTransmit(const uint8_t* data, int length);
// Drops whatever the ring holds (pauses and resumes the thread itself).
void EmptyRing();
// True once no receive thread runs, waiting up to `timeoutMs` for that.
bool WaitReceiverStopped(int timeoutMs);
// As WaitReceiverStopped, and then until the last receive thread has left
// the system as well (after its object is deleted, the toolkit still runs
// its own code on it for a moment). Before the process ends: libraries torn
// down under a thread still in their code crash the exit.
bool WaitReceiverGone(int timeoutMs);

// What the receive thread calls, on its own thread, when it has stored new
// bytes in the ring or has found the line lost, so that the GUI thread can
// look at once instead of at its next poll. At most one call is outstanding:
// after a call the thread calls again only once ReceiveNotified() has been
// called. Null (the default) calls nothing. Setting returns only when no call
// of the previous notifier is running.
using ReceiveNotifier = void (*)(void* context);
void SetReceiveNotifier(ReceiveNotifier notifier, void* context);
// The GUI thread is about to look at the ring: bytes that arrive from now on
// call the notifier again.
void ReceiveNotified();
