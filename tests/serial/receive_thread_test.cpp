// The receive thread, its ring and its transmit span, on a pseudo-terminal.
#include "PtyPort.h"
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
        portNumber = PORT;
        speedIndex = 3;
        rxThreadRun = false;
        rxLineLost = false;
        rxWrite = 0;
        rxRead = 0;
        txNext = txBuffer;
        txEnd = txBuffer;
    }

    void TearDown() override
    {
        StopReceiver();
        EXPECT_TRUE(WaitReceiverStopped(1000));
        CComm().Close();
    }

    // Starts the thread and waits until it has opened the port.
    static void StartConnected()
    {
        StartReceiver();
        ASSERT_TRUE(WaitUntil([] { return CComm::portHandle != 0; }, 1000));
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
        std::memcpy(txBuffer, request, std::strlen(request));
        QueueTransmit(txBuffer, int(std::strlen(request)));
    }

    TempWorkDir dir_;
    PtyPort pty_{PORT};
};

TEST_F(ReceiverTest, RingWrapsAfter1030Bytes)
{
    auto step = std::make_unique<MyThread_UART_Rx>();
    rxThreadRun = true;
    step->ReceiveStep();
    ASSERT_TRUE(step->portOpened);

    std::string sent;
    for (int i = 0; i < 1030; ++i)
        sent += char(i % 251);
    pty_.Send(sent);
    ASSERT_TRUE(WaitUntil([] { return WaitingBytes() == 1030; }, 1000));

    step->ReceiveStep();
    EXPECT_EQ(rxWrite, 255);  // at most 255 bytes per step
    for (int i = 0; i < 4; ++i)
        step->ReceiveStep();
    EXPECT_EQ(WaitingBytes(), 0);
    EXPECT_EQ(rxWrite, 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rxRing), 6), sent.substr(1024, 6));
    EXPECT_EQ(rxRing[6], uint8_t(sent[6]));  // older bytes stay behind the writer
}

TEST_F(ReceiverTest, RequestInTheSpanLeavesBeforeThePortCloses)
{
    auto step = std::make_unique<MyThread_UART_Rx>();
    rxThreadRun = true;
    step->ReceiveStep();
    ASSERT_TRUE(step->portOpened);

    SetSpan("ATS400>\r");
    rxThreadRun = false;
    step->ReceiveStep();
    EXPECT_TRUE(step->stopRequested);
    EXPECT_FALSE(step->portOpened);
    EXPECT_EQ(CComm::portHandle, 0);
    EXPECT_EQ(txNext.load(), txEnd.load());
    EXPECT_EQ(pty_.Receive(8, 500), "ATS400>\r");
}

TEST_F(ReceiverTest, StoresArrivingBytesAndSendsQueuedRequests)
{
    StartConnected();
    pty_.Send("OK\r\n");
    ASSERT_TRUE(WaitUntil([] { return rxWrite == 4; }, 1000));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rxRing), 4), "OK\r\n");

    PauseReceiver();
    SetSpan("$1F0\r");
    EXPECT_EQ(rxWrite, 0);  // queuing a request drops what the ring held
    ResumeReceiver();
    EXPECT_EQ(pty_.Receive(5, 1000), "$1F0\r");
    EXPECT_TRUE(WaitUntil([] { return txNext.load() == txEnd.load(); }, 1000));

    // An empty request sends nothing and still empties the ring.
    pty_.Send("abc");
    ASSERT_TRUE(WaitUntil([] { return rxWrite == 3; }, 1000));
    rxRead = 1;
    PauseReceiver();
    QueueTransmit(txBuffer, 0);
    ResumeReceiver();
    EXPECT_EQ(rxWrite, 0);
    EXPECT_EQ(rxRead, 0);
    EXPECT_EQ(pty_.Receive(1, 150), "");
}

TEST_F(ReceiverTest, PauseHoldsTheThreadBetweenSteps)
{
    StartConnected();
    PauseReceiver();
    pty_.Send("abc");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(rxWrite, 0);  // nothing is stored while paused
    ResumeReceiver();
    ASSERT_TRUE(WaitUntil([] { return rxWrite == 3; }, 1000));

    EmptyRing();
    EXPECT_EQ(rxWrite, 0);

    // Many short pauses while bytes stream in: each returns promptly and
    // the ring positions stay consistent.
    std::thread camera([this] {
        for (int i = 0; i < 100; ++i) {
            pty_.Send("0123456789");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    int longestPauseMs = 0;
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        PauseReceiver();
        longestPauseMs = std::max(longestPauseMs, int(MsSince(start)));
        if (rxWrite > 900) {
            rxRead = 0;
            rxWrite = 0;
        }
        ResumeReceiver();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    camera.join();
    EXPECT_LT(longestPauseMs, 100);
}

TEST_F(ReceiverTest, ClearingTheFlagEndsTheThreadQuickly)
{
    StartConnected();
    const auto start = Clock::now();
    rxThreadRun = false;  // plain assignment, no wake-up signal
    EXPECT_TRUE(WaitReceiverStopped(500));
    EXPECT_LT(MsSince(start), 150);
    EXPECT_EQ(CComm::portHandle, 0);
    EXPECT_EQ(rxThread, nullptr);
    PauseReceiver();  // no thread: returns at once
    ResumeReceiver();
}

TEST_F(ReceiverTest, StopEndsAThreadWhoseOpenKeepsFailing)
{
    const struct {
        uint8_t port, speed;
    } cases[] = {{NO_PORT, 3}, {PORT, 8 /* not yet probed */}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.port));
        portNumber = c.port;
        speedIndex = c.speed;
        StartReceiver();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(WaitReceiverStopped(0));  // still retrying the open
        EXPECT_EQ(CComm::portHandle, 0);
        rxThreadRun = false;
        EXPECT_TRUE(WaitReceiverStopped(200));
        EXPECT_FALSE(rxThreadRun);
    }
}

TEST_F(ReceiverTest, SecondStartReplacesTheFirstThread)
{
    const int baseline = ThreadCount();
    StartConnected();
    StartConnected();  // without a stop in between
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ThreadCount(), baseline + 1);
    EXPECT_TRUE(rxThreadRun);
    pty_.Send("OK");
    EXPECT_TRUE(WaitUntil([] { return rxWrite == 2; }, 1000));
}

// A device that goes away (the far end of the line closes) ends the thread
// by itself: the port is closed, the loss is reported, and nothing is left
// polling the dead port. Bytes that came before the hang-up are kept.
TEST_F(ReceiverTest, HangUpEndsTheThreadAndIsReported)
{
    StartConnected();
    pty_.Send("OK\r\n");
    ASSERT_TRUE(WaitUntil([] { return rxWrite == 4; }, 1000));
    pty_.HangUp();
    EXPECT_TRUE(WaitReceiverStopped(500));  // without rxThreadRun being cleared
    EXPECT_TRUE(rxLineLost);
    EXPECT_EQ(CComm::portHandle, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rxRing), 4), "OK\r\n");

    // The next thread starts with the loss forgotten.
    PtyPort back{PORT + 1};
    portNumber = PORT + 1;
    StartConnected();
    EXPECT_FALSE(rxLineLost);
}

// A stop asked for by the program is no loss of the line.
TEST_F(ReceiverTest, StoppingIsNotReportedAsALoss)
{
    StartConnected();
    StopReceiver();
    EXPECT_TRUE(WaitReceiverStopped(500));
    EXPECT_FALSE(rxLineLost);
}

}  // namespace
