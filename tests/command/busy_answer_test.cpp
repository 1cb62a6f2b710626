// The busy answer's timing and renumbering, on the command state alone.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "command/CommandState.h"
#include "command/TrybPolecen.h"
#include "link/SharedState.h"
#include "support/TestClock.h"

namespace {

// Puts local timers in place of the engine's for one test.
class LocalTimers {
public:
    LocalTimers() : reply_(engineTimers.replyTimer), followUp_(engineTimers.followUpTimer)
    {
        engineTimers.replyTimer = &reply;
        engineTimers.followUpTimer = &followUp;
    }
    ~LocalTimers()
    {
        reply.Stop();
        followUp.Stop();
        engineTimers.replyTimer = reply_;
        engineTimers.followUpTimer = followUp_;
    }
    ManualTimer reply, followUp;

private:
    EngineTimer* reply_;
    EngineTimer* followUp_;
};

std::string TxText() { return std::string(reinterpret_cast<const char*>(serialState.txBuffer)); }

}  // namespace

// "$B2\r300\r" answering a D frame sent as '2' while '3' is next: deadline
// 1300 ms, resend after 300 ms as '3', and only "$A3" acknowledges it.
TEST(BusyAnswer, RenumbersTheFrameAndArmsDelayAndDeadline)
{
    LocalTimers timers;
    serialState.speedIndex = 7;
    linkState.followUpAction = FOLLOW_UP_NONE;
    commandState.sequenceChar = '2';
    TrybPolecen command;
    command.SendFrame('D', "", 0, 1500);
    ASSERT_EQ(TxText(), "$2D0\r");
    commandState.retriesLeft = 0;

    // One CR only: not complete, nothing changes.
    EXPECT_EQ(command.HandleBusyAnswer("$B2\r300"), ANSWER_INCOMPLETE);
    EXPECT_EQ(commandState.sequenceChar, '3');
    EXPECT_EQ(TxText(), "$2D0\r");
    EXPECT_EQ(command.HandleBusyAnswer("$A2D\r"), ANSWER_OTHER);

    EXPECT_EQ(command.HandleBusyAnswer("$B2\r300\r"), ANSWER_BUSY);
    EXPECT_EQ(timers.reply.Interval(), 1300);
    EXPECT_TRUE(timers.reply.IsOneShot());
    EXPECT_TRUE(timers.followUp.IsRunning());
    EXPECT_EQ(timers.followUp.Interval(), 300);
    EXPECT_TRUE(timers.followUp.IsOneShot());
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_RESEND);
    EXPECT_EQ(TxText(), "$3D0\r");
    EXPECT_EQ(commandState.lastSequenceChar, '3');
    EXPECT_EQ(commandState.sequenceChar, '4');
    EXPECT_EQ(commandState.retriesLeft, 3);

    EXPECT_FALSE(command.CheckAcknowledge("$A2D\r"));
    EXPECT_TRUE(command.CheckAcknowledge("$A3D\r"));
    linkState.followUpAction = FOLLOW_UP_NONE;
}

// Deadlines: line time + 1000 ms + the command's extra; a resend keeps the
// stored bytes and the extra of the frame.
TEST(FrameDeadline, FollowsTheLineTimeAndTheCommandExtra)
{
    LocalTimers timers;
    TrybPolecen command;
    commandState.sequenceChar = '5';
    serialState.speedIndex = 3;  // 9600 bit/s: 5 bytes at 65 us, five times over, + 10 = 11 ms
    command.SendFrame('F', "", 0, 0);
    EXPECT_EQ(TxText(), "$5F0\r");
    EXPECT_EQ(timers.reply.Interval(), 11 + 1000);

    commandState.frameExtraMs = 1000;
    command.SendFrame('P', "2", 1, 1000);
    EXPECT_EQ(TxText(), "$6P1\r2");
    EXPECT_EQ(timers.reply.Interval(), 11 + 1000 + 1000);

    serialState.speedIndex = 0;  // 1200 bit/s: 6 bytes take 8320 us each, five times over
    command.ResendLastFrame();
    EXPECT_EQ(TxText(), "$6P1\r2");
    EXPECT_EQ(timers.reply.Interval(), 6 * 5 * 8320 / 1000 + 10 + 1000 + 1000);
    serialState.speedIndex = 7;
}
