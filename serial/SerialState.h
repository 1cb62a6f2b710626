// State of the serial line, shared between the GUI thread and the receive
// thread.
#pragma once

#include <atomic>
#include <cstdint>

class MyThread_UART_Rx;

constexpr int RX_RING_SIZE = 1024;
constexpr int TX_BUFFER_SIZE = 1024;
constexpr int BAUD_RATE_COUNT = 8;

// The eight line speeds; a speed is always kept as its index 0..7.
extern const int32_t BAUD_RATES[BAUD_RATE_COUNT];

// The line speed in bit/s at speedIndex; the slowest speed while none has been
// probed, so that an answer deadline computed from it is never too short.
int32_t LineSpeed();

// The serial line's variables. The GUI thread touches the ring and the
// transmit span only while the receive thread is paused
// (PauseReceiver/ResumeReceiver); the atomics are the values one side reads
// while the other may be writing.
struct SerialState {
    // COM port in use or under test, 1..254 (255 = every port tried). Written
    // by the search on the GUI thread, read by the receive thread when it
    // opens the port.
    std::atomic<uint8_t> portNumber{1};
    // Index into BAUD_RATES of the speed in use or under test (8 = port not
    // yet probed). Written by the search, read by the receive thread when it
    // opens the port.
    std::atomic<uint8_t> speedIndex{0};

    // Receive ring: the receive thread stores at rxWrite and wraps at the end.
    uint8_t rxRing[RX_RING_SIZE] = {};
    // Index of the next byte the receive thread stores (reset by the GUI while paused).
    std::atomic<uint16_t> rxWrite{0};
    // Index where the answer readers start (GUI thread only).
    uint16_t rxRead = 0;

    // Buffer in which AT commands and command frames are built (GUI thread).
    uint8_t txBuffer[TX_BUFFER_SIZE] = {};
    // Transmit span: first byte not yet written and end of the bytes to write;
    // equal when nothing is to be sent. Set by the GUI while paused, emptied
    // by the thread.
    std::atomic<const uint8_t*> txNext{txBuffer};
    std::atomic<const uint8_t*> txEnd{txBuffer};

    // True while the receive thread keeps the port open; the GUI clears it to
    // make the thread close the port and end.
    std::atomic<bool> rxThreadRun{false};
    // Set by the receive thread when the port hung up or failed under it (the
    // device was unplugged, the pseudo-terminal closed); the thread has then
    // closed the port and ended. Cleared by the GUI thread once it has dealt
    // with the loss, and by StartReceiver.
    std::atomic<bool> rxLineLost{false};
    // Bytes written to the line, and bytes read from it that were handed on
    // (stored in the ring with the GUI thread told, or taken by the search's
    // probe) or thrown away unread when a port closed; counted since the
    // process started and never reset. Whoever plays the camera's side (a
    // test's simulated camera) compares them with its own counts to know
    // that nothing is still on its way.
    std::atomic<uint64_t> bytesSent{0};
    std::atomic<uint64_t> bytesTaken{0};
    // The receive thread started by the last successful search (GUI thread
    // only). Owned by the receiver control (StartReceiver, WaitReceiverStopped).
    MyThread_UART_Rx* rxThread = nullptr;

    // Back to the values the process starts with. Only while no receive thread
    // runs; rxThread is left to the receiver control, which clears it once the
    // thread has ended.
    void Reset();
};
extern SerialState serialState;
