// State of the serial line, shared between the GUI thread and the receive
// thread. The GUI thread touches the ring and the transmit span only while the
// receive thread is paused (PauseReceiver/ResumeReceiver); the atomics below are
// the values one side reads while the other may be writing.
#pragma once

#include <atomic>
#include <cstdint>

class MyThread_UART_Rx;

constexpr int RX_RING_SIZE = 1024;
constexpr int TX_BUFFER_SIZE = 1024;
constexpr int BAUD_RATE_COUNT = 8;

// The eight line speeds; a speed is always kept as its index 0..7.
extern const int32_t BAUD_RATES[BAUD_RATE_COUNT];

// COM port in use or under test, 1..254 (255 = every port tried).
// Written by the search on the GUI thread, read by the receive thread when it opens the port.
extern std::atomic<uint8_t> portNumber;
// Index into BAUD_RATES of the speed in use or under test (8 = port not yet probed).
// Written by the search, read by the receive thread when it opens the port.
extern std::atomic<uint8_t> speedIndex;

// The line speed in bit/s at speedIndex; the slowest speed while none has been
// probed, so that an answer deadline computed from it is never too short.
int32_t LineSpeed();

// Receive ring: the receive thread stores at rxWrite and wraps at the end.
extern uint8_t rxRing[RX_RING_SIZE];
// Index of the next byte the receive thread stores (reset by the GUI while paused).
extern std::atomic<uint16_t> rxWrite;
// Index where the answer readers start (GUI thread only).
extern uint16_t rxRead;

// Buffer in which AT commands and command frames are built (GUI thread).
extern uint8_t txBuffer[TX_BUFFER_SIZE];
// Transmit span: first byte not yet written and end of the bytes to write;
// equal when nothing is to be sent. Set by the GUI while paused, emptied by the thread.
extern std::atomic<const uint8_t*> txNext;
extern std::atomic<const uint8_t*> txEnd;

// True while the receive thread keeps the port open; the GUI clears it to make
// the thread close the port and end.
extern std::atomic<bool> rxThreadRun;
// Set by the receive thread when the port hung up or failed under it (the
// device was unplugged, the pseudo-terminal closed); the thread has then
// closed the port and ended. Cleared by the GUI thread once it has dealt with
// the loss, and by StartReceiver.
extern std::atomic<bool> rxLineLost;
// The receive thread started by the last successful search (GUI thread only).
extern MyThread_UART_Rx* rxThread;
