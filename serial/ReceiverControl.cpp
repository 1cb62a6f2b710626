// Starting, stopping, pausing and feeding the receive thread from the GUI thread.
//
// A pause is a request flag plus a condition-variable hand-shake: the thread
// checks the flag between two steps and, when set, reports itself paused and
// waits until it is cleared. The mutex is held only for these flag changes,
// never across a step, so the GUI thread is not starved by a busy receiver.
#include "serial/ReceiveThread.h"

#include "serial/ReceiverSync.h"
#include "serial/SerialState.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace {

// How long StartReceiver waits for an earlier thread to end.
constexpr int PREVIOUS_THREAD_WAIT_MS = 500;

std::mutex syncMutex;
std::condition_variable syncChanged;
bool pauseRequested = false;  // set by PauseReceiver, cleared by ResumeReceiver
bool threadPaused = false;    // the thread waits at its pause point
int activeThreads = 0;        // receive threads started and not yet destroyed

// The notifier is called with notifyMutex held, so that replacing it waits
// for a call in progress and the context is never used after it was withdrawn.
std::mutex notifyMutex;
ReceiveNotifier notifier = nullptr;
void* notifierContext = nullptr;
std::atomic<bool> notifyPending{false};  // a call was made and not yet answered
std::atomic<long> lastThreadId{0};       // the system's id of the last thread started

}  // namespace

int ReceiverWakeFd()
{
    static const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return fd;
}

void SignalReceiver()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(ReceiverWakeFd(), &one, sizeof one);
}

void ReceiverPausePoint()
{
    std::unique_lock<std::mutex> lock(syncMutex);
    if (!pauseRequested)
        return;
    threadPaused = true;
    syncChanged.notify_all();
    syncChanged.wait(lock, [] { return !pauseRequested; });
    threadPaused = false;
}

void ReceiverEnded()
{
    std::lock_guard<std::mutex> lock(syncMutex);
    --activeThreads;
    syncChanged.notify_all();
}

bool WaitReceiverStopped(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(syncMutex);
    const bool stopped = syncChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                              [] { return activeThreads == 0; });
    if (stopped)
        serialState.rxThread = nullptr;  // a detached thread has deleted itself
    return stopped;
}

void ReceiverStarted(long threadId) { lastThreadId = threadId; }

bool WaitReceiverGone(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!WaitReceiverStopped(timeoutMs))
        return false;
    const long id = lastThreadId.exchange(0);
    if (id == 0)
        return true;
    // The kernel removes the thread's entry once the thread has ended.
    const std::string task = "/proc/self/task/" + std::to_string(id);
    while (::access(task.c_str(), F_OK) == 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void StopReceiver()
{
    serialState.rxThreadRun = false;
    SignalReceiver();
}

void StartReceiver()
{
    // Never two threads on one port: an earlier thread must be gone first.
    if (!WaitReceiverStopped(0)) {
        StopReceiver();
        if (!WaitReceiverStopped(PREVIOUS_THREAD_WAIT_MS))
            return;
    }
    serialState.rxThreadRun = true;
    serialState.rxLineLost = false;  // a loss reported by an earlier thread is over
    auto* thread = new MyThread_UART_Rx;
    if (thread->Create() != wxTHREAD_NO_ERROR) {
        delete thread;
        serialState.rxThreadRun = false;
        return;
    }
    thread->SetPriority(wxPRIORITY_MIN);
    {
        std::lock_guard<std::mutex> lock(syncMutex);
        ++activeThreads;
        thread->counted_ = true;
    }
    serialState.rxThread = thread;
    if (thread->Run() != wxTHREAD_NO_ERROR) {
        serialState.rxThread = nullptr;
        serialState.rxThreadRun = false;
        delete thread;  // never ran, so it did not delete itself
    }
}

void PauseReceiver()
{
    std::unique_lock<std::mutex> lock(syncMutex);
    pauseRequested = true;
    if (activeThreads == 0)
        return;
    SignalReceiver();
    syncChanged.wait(lock, [] { return threadPaused || activeThreads == 0; });
}

void ResumeReceiver()
{
    std::lock_guard<std::mutex> lock(syncMutex);
    pauseRequested = false;
    syncChanged.notify_all();
}

void ResumeReceiverToSend()
{
    ResumeReceiver();
    // The thread runs at the lowest priority and is usually woken on this
    // core: without giving the core up it would send only once this thread
    // sleeps again, after the window has redrawn (a millisecond or more,
    // for every request).
    std::this_thread::yield();
}

void QueueTransmit(const uint8_t* data, int length)
{
    serialState.txNext = data;
    serialState.txEnd = data + (length > 0 ? length : 0);
    serialState.rxRead = 0;
    serialState.rxWrite = 0;
    SignalReceiver();
}

void EmptyRing()
{
    PauseReceiver();
    serialState.rxRead = 0;
    serialState.rxWrite = 0;
    ResumeReceiver();
}

void SetReceiveNotifier(ReceiveNotifier newNotifier, void* context)
{
    std::lock_guard<std::mutex> lock(notifyMutex);
    notifier = newNotifier;
    notifierContext = context;
    notifyPending = false;
}

void ReceiveNotified() { notifyPending = false; }

void NotifyReceived()
{
    if (notifyPending.exchange(true))
        return;
    std::lock_guard<std::mutex> lock(notifyMutex);
    if (notifier)
        notifier(notifierContext);
}
