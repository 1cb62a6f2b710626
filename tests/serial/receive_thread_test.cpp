// The receive thread, its ring and its transmit span, on a pseudo-terminal.
#include "PtyPort.h"
#include "support/TimeBounds.h"
#include "serial/CComm.h"
#include "serial/ReceiveThread.h"
#include "serial/SerialState.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/ioctl.h>
#include <thread>

namespace {

constexpr uint8_t PORT = 9;
constexpr uint8_t NO_PORT = 150;  // names no device

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

int ThreadCount()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

class ReceiverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        serialState.Reset();
        serialState.portNumber = PORT;
        serialState.speedIndex = 3;
    }

    void TearDown() override
    {
        StopReceiver();
        EXPECT_TRUE(WaitReceiverStopped(STUCK_MS));
        CComm().Close();
    }

    // Starts the thread and waits until it has opened the port.
    static void StartConnected()
    {
        StartReceiver();
        ASSERT_TRUE(WaitUntil([] { return CComm::portHandle != 0; }, STUCK_MS));
    }

    // Bytes that reached the port and wait in the driver.
    static int WaitingBytes()
    {
        int waiting = -1;
        ioctl(CComm::portHandle, FIONREAD, &waiting);
        return waiting;
    }

    static void SetSpan(const char* request)
    {
        std::memcpy(serialState.txBuffer, request, std::strlen(request));
        QueueTransmit(serialState.txBuffer, int(std::strlen(request)));
    }

    TempWorkDir dir_;
    PtyPort pty_{PORT};
};

TEST_F(ReceiverTest, RingWrapsAfter1030Bytes)
{
    auto step = std::make_unique<MyThread_UART_Rx>();
    serialState.rxThreadRun = true;
    step->ReceiveStep();
    ASSERT_TRUE(step->portOpened);

    std::string sent;
    for (int i = 0; i < 1030; ++i)
        sent += char(i % 251);
    pty_.Send(sent);
    ASSERT_TRUE(WaitUntil([] { return WaitingBytes() == 1030; }, STUCK_MS));

    step->ReceiveStep();
    EXPECT_EQ(serialState.rxWrite, 255);  // at most 255 bytes per step
    for (int i = 0; i < 4; ++i)
        step->ReceiveStep();
    EXPECT_EQ(WaitingBytes(), 0);
    EXPECT_EQ(serialState.rxWrite, 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(serialState.rxRing), 6), sent.substr(1024, 6));
    EXPECT_EQ(serialState.rxRing[6], uint8_t(sent[6]));  // older bytes stay behind the writer
}

TEST_F(ReceiverTest, RequestInTheSpanLeavesBeforeThePortCloses)
{
    auto step = std::make_unique<MyThread_UART_Rx>();
    serialState.rxThreadRun = true;
    step->ReceiveStep();
    ASSERT_TRUE(step->portOpened);

    SetSpan("ATS400>\r");
    serialState.rxThreadRun = false;
    step->ReceiveStep();
    EXPECT_TRUE(step->stopRequested);
    EXPECT_FALSE(step->portOpened);
    EXPECT_EQ(CComm::portHandle, 0);
    EXPECT_EQ(serialState.txNext.load(), serialState.txEnd.load());
    EXPECT_EQ(pty_.Receive(8, STUCK_MS), "ATS400>\r");
}

TEST_F(ReceiverTest, StoresArrivingBytesAndSendsQueuedRequests)
{
    StartConnected();
    pty_.Send("OK\r\n");
    ASSERT_TRUE(WaitUntil([] { return serialState.rxWrite == 4; }, STUCK_MS));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(serialState.rxRing), 4), "OK\r\n");

    PauseReceiver();
    SetSpan("$1F0\r");
    EXPECT_EQ(serialState.rxWrite, 0);  // queuing a request drops what the ring held
    ResumeReceiver();
    EXPECT_EQ(pty_.Receive(5, STUCK_MS), "$1F0\r");
    EXPECT_TRUE(
        WaitUntil([] { return serialState.txNext.load() == serialState.txEnd.load(); }, STUCK_MS));

    // An empty request sends nothing and still empties the ring.
    pty_.Send("abc");
    ASSERT_TRUE(WaitUntil([] { return serialState.rxWrite == 3; }, STUCK_MS));
    serialState.rxRead = 1;
    PauseReceiver();
    QueueTransmit(serialState.txBuffer, 0);
    ResumeReceiver();
    EXPECT_EQ(serialState.rxWrite, 0);
    EXPECT_EQ(serialState.rxRead, 0);
    EXPECT_EQ(pty_.Receive(1, 150), "");
}

TEST_F(ReceiverTest, PauseHoldsTheThreadBetweenSteps)
{
    StartConnected();
    PauseReceiver();
    pty_.Send("abc");
    // The bytes wait readable at the port and stay there: the paused thread
    // neither reads nor stores them, however long it is held (the thread's
    // idle wait would have ended several times over).
    ASSERT_TRUE(WaitUntil([] { return WaitingBytes() == 3; }, STUCK_MS));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(WaitingBytes(), 3);
    EXPECT_EQ(serialState.rxWrite, 0);
    ResumeReceiver();
    ASSERT_TRUE(WaitUntil([] { return serialState.rxWrite == 3; }, STUCK_MS));

    EmptyRing();
    EXPECT_EQ(serialState.rxWrite, 0);

    // Many short pauses while bytes stream in. Each pause ends (a pause that
    // starved behind the busy thread took seconds), and between pauses the
    // thread goes on storing every byte in the order it came, each pause
    // taking what the ring holds.
    constexpr int CHUNKS = 100;
    const std::string chunk = "0123456789";
    std::thread camera([this, &chunk] {
        for (int i = 0; i < CHUNKS; ++i) {
            pty_.Send(chunk);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    size_t taken = 0;
    bool inOrder = true;
    int longestPauseMs = 0;
    auto takeRing = [&] {
        const uint16_t end = serialState.rxWrite;
        for (uint16_t i = 0; i < end; ++i)
            inOrder =
                inOrder && serialState.rxRing[i] == uint8_t(chunk[(taken + i) % chunk.size()]);
        taken += end;
        serialState.rxRead = 0;
        serialState.rxWrite = 0;
    };
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        PauseReceiver();
        longestPauseMs = std::max(longestPauseMs, int(MsSince(start)));
        takeRing();
        ResumeReceiver();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    camera.join();
    const size_t total = CHUNKS * chunk.size();
    const auto start = Clock::now();
    while (taken < total && MsSince(start) < STUCK_MS) {
        PauseReceiver();
        takeRing();
        ResumeReceiver();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(taken, total);
    EXPECT_TRUE(inOrder);
    EXPECT_LT(longestPauseMs, Bound(2000));
}

// A plain `rxThreadRun = false`, without the wake-up, ends the thread by
// itself: it does not wait for a byte or a signal that may never come. It
// ends soon after its idle wait: of three tries, the quickest is well within
// the time the window gives the thread on closing (a busy machine delays
// some tries, not all).
TEST_F(ReceiverTest, ClearingTheFlagEndsTheThreadQuickly)
{
    long quickestMs = STUCK_MS;
    for (int attempt = 0; attempt < 3; ++attempt) {
        StartConnected();
        const auto start = Clock::now();
        serialState.rxThreadRun = false;  // plain assignment, no wake-up signal
        ASSERT_TRUE(WaitReceiverStopped(STUCK_MS));
        quickestMs = std::min(quickestMs, MsSince(start));
        EXPECT_EQ(CComm::portHandle, 0);
        EXPECT_EQ(serialState.rxThread, nullptr);
    }
    EXPECT_LT(quickestMs, Bound(200));
    PauseReceiver();  // no thread: returns at once
    ResumeReceiver();
}

// Before the process ends, the thread has left the system, not only its own
// code: a process whose libraries were torn down under a thread still in
// the toolkit's code crashed on exit now and then.
TEST_F(ReceiverTest, AStoppedThreadIsGoneFromTheProcess)
{
    const auto threads = [] {
        int n = 0;
        for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
            ++n;
        return n;
    };
    const int before = threads();
    StartConnected();
    EXPECT_EQ(threads(), before + 1);
    StopReceiver();
    ASSERT_TRUE(WaitReceiverGone(STUCK_MS));
    EXPECT_EQ(threads(), before);
    EXPECT_TRUE(WaitReceiverGone(0));  // nothing left to wait for
}

TEST_F(ReceiverTest, StopEndsAThreadWhoseOpenKeepsFailing)
{
    const struct {
        uint8_t port, speed;
    } cases[] = {{NO_PORT, 3}, {PORT, 8 /* not yet probed */}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.port));
        serialState.portNumber = c.port;
        serialState.speedIndex = c.speed;
        StartReceiver();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(WaitReceiverStopped(0));  // still retrying the open
        EXPECT_EQ(CComm::portHandle, 0);
        serialState.rxThreadRun = false;
        EXPECT_TRUE(WaitReceiverStopped(STUCK_MS));
        EXPECT_FALSE(serialState.rxThreadRun);
    }
}

TEST_F(ReceiverTest, SecondStartReplacesTheFirstThread)
{
    const int baseline = ThreadCount();
    StartConnected();
    StartConnected();  // without a stop in between
    // The first thread has ended (its task may linger a moment after that).
    EXPECT_TRUE(WaitUntil([baseline] { return ThreadCount() == baseline + 1; }, STUCK_MS));
    EXPECT_TRUE(serialState.rxThreadRun);
    pty_.Send("OK");
    EXPECT_TRUE(WaitUntil([] { return serialState.rxWrite == 2; }, STUCK_MS));
}

// A device that goes away (the far end of the line closes) ends the thread
// by itself: the port is closed, the loss is reported, and nothing is left
// polling the dead port. Bytes that came before the hang-up are kept.
TEST_F(ReceiverTest, HangUpEndsTheThreadAndIsReported)
{
    StartConnected();
    pty_.Send("OK\r\n");
    ASSERT_TRUE(WaitUntil([] { return serialState.rxWrite == 4; }, STUCK_MS));
    pty_.HangUp();
    EXPECT_TRUE(WaitReceiverStopped(STUCK_MS));  // without rxThreadRun being cleared
    EXPECT_TRUE(serialState.rxLineLost);
    EXPECT_EQ(CComm::portHandle, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(serialState.rxRing), 4), "OK\r\n");

    // The next thread starts with the loss forgotten.
    PtyPort back{PORT + 1};
    serialState.portNumber = PORT + 1;
    StartConnected();
    EXPECT_FALSE(serialState.rxLineLost);
}

// A stop asked for by the program is no loss of the line.
TEST_F(ReceiverTest, StoppingIsNotReportedAsALoss)
{
    StartConnected();
    StopReceiver();
    EXPECT_TRUE(WaitReceiverStopped(STUCK_MS));
    EXPECT_FALSE(serialState.rxLineLost);
}

}  // namespace
