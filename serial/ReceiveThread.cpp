// The receive thread's loop. Instead of spinning on non-blocking reads it
// sleeps in poll() on the port and on a wake-up eventfd, so a byte is stored
// as soon as it arrives and a queued request leaves at once, at no CPU cost
// while the line is idle.
#include "serial/ReceiveThread.h"

#include <sys/syscall.h>

#include "serial/CComm.h"
#include "serial/ReceiverSync.h"
#include "serial/SerialState.h"

#include <cstdint>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr uint32_t READ_CHUNK = 255;
// Backstop for a plain `rxThreadRun = false`, which signals nothing.
constexpr int IDLE_WAIT_MS = 100;
// Between two attempts to open a port that cannot be opened.
constexpr int OPEN_RETRY_MS = 20;
// What poll reports for a port whose device has gone: a hang-up (a closed
// pseudo-terminal, an unplugged USB adapter), an error, or a dead descriptor.
// Read gives no sign of its own: with VMIN = VTIME = 0 an empty line reads as
// 0 bytes as well.
constexpr short LINE_TROUBLE = POLLHUP | POLLERR | POLLNVAL;

void DrainWakeFd(int fd)
{
    uint64_t count;
    while (::read(fd, &count, sizeof count) > 0) {
    }
}

}  // namespace

MyThread_UART_Rx::MyThread_UART_Rx() : wxThread(wxTHREAD_DETACHED) {}

MyThread_UART_Rx::~MyThread_UART_Rx()
{
    if (counted_)
        ReceiverEnded();
}

wxThread::ExitCode MyThread_UART_Rx::Entry()
{
    ReceiverStarted(static_cast<long>(::syscall(SYS_gettid)));
    while (!TestDestroy() && !stopRequested) {
        ReceiverPausePoint();
        ReceiveStep();
        if (!stopRequested)
            WaitForWork();
    }
    // Ended by the framework (program exit) rather than by rxThreadRun.
    if (portOpened && !stopRequested) {
        CComm().Close();
        portOpened = false;
    }
    return nullptr;
}

void MyThread_UART_Rx::ReceiveStep()
{
    if (!portOpened) {
        // Never sets rxThreadRun back to true: a stop request must end a
        // thread whose port cannot be opened (an unplugged adapter).
        if (!serialState.rxThreadRun) {
            stopRequested = true;
            return;
        }
        const uint8_t speed = serialState.speedIndex;
        portOpened = speed < BAUD_RATE_COUNT &&
                     CComm().Open(serialState.portNumber, BAUD_RATES[speed], 8, 0, 0, FLOW_NONE);
        return;
    }

    uint8_t chunk[READ_CHUNK];
    const uint32_t count = CComm().ReadAvailable(chunk, READ_CHUNK);
    uint16_t position = serialState.rxWrite;
    for (uint32_t i = 0; i < count; ++i) {
        serialState.rxRing[position] = chunk[i];
        position = uint16_t((position + 1) % RX_RING_SIZE);
        serialState.rxWrite = position;
    }

    if (count > 0) {
        NotifyReceived();
        serialState.bytesTaken += count;
    }

    if (serialState.txNext.load() != serialState.txEnd.load())
        FlushTransmit();

    if (!serialState.rxThreadRun) {
        CloseAndStop();
        return;
    }
    // Bytes that came before the hang-up are stored first; once none are
    // left the device is gone for good, and polling it would only spin.
    if (lineTrouble_ && count == 0) {
        CloseAndStop();
        serialState.rxLineLost = true;
        NotifyReceived();
    }
}

void MyThread_UART_Rx::CloseAndStop()
{
    CComm().Close();
    portOpened = false;
    stopRequested = true;
}

void MyThread_UART_Rx::FlushTransmit()
{
    const uint8_t* next = serialState.txNext;
    const uint8_t* end = serialState.txEnd;
    if (end > next)
        CComm().Write(next, uint16_t(end - next));
    serialState.txEnd = next;
}

void MyThread_UART_Rx::WaitForWork()
{
    const int wakeFd = ReceiverWakeFd();
    const int portFd = CComm::portHandle;
    pollfd fds[2] = {{wakeFd, POLLIN, 0}, {portFd, POLLIN, 0}};
    const bool watchPort = portOpened && portFd > 0;
    int timeoutMs = watchPort ? IDLE_WAIT_MS : OPEN_RETRY_MS;
    if (serialState.txNext.load() != serialState.txEnd.load())
        timeoutMs = 0;

    lineTrouble_ = false;
    if (poll(fds, watchPort ? 2 : 1, timeoutMs) <= 0)
        return;
    if (fds[0].revents & POLLIN)
        DrainWakeFd(wakeFd);
    lineTrouble_ = watchPort && (fds[1].revents & LINE_TROUBLE) != 0;
}
