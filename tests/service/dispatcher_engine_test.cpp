// The dispatcher's rules for questions that run timer steps in the middle of
// a step, and for the no-answer recovery. No camera: the lists are driven by
// hand and the ring is filled by the test.
#include <cstring>

#include "link/SharedState.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"
#include "support/EngineTest.h"

namespace {

using Codes = std::vector<unsigned>;

class DispatcherTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        StartEngine();
        linkState.connectionState = STATE_SERVICE;
        serviceState.responseTerminator = '\r';
        EmptyTheRing();
    }

    static void SetList(const std::vector<uint8_t>& codes, int cursor)
    {
        int i = 0;
        for (uint8_t code : codes)
            linkState.requestList[i++] = code;
        linkState.requestList[i] = STEP_END;
        linkState.requestCursor = linkState.requestList + cursor;
    }

    // Bytes as the receive thread would have stored them.
    static void Arrive(const char* bytes)
    {
        const size_t n = std::strlen(bytes);
        std::memcpy(serialState.rxRing + serialState.rxWrite, bytes, n);
        serialState.rxWrite = static_cast<uint16_t>(serialState.rxWrite + n);
    }

    static void EmptyTheRing()
    {
        serialState.rxRead = 0;
        serialState.rxWrite = 0;
    }

    static std::string Queued()
    {
        return std::string(serialState.txNext.load(), serialState.txEnd.load());
    }
};

}  // namespace

// A clock refresh that fires while the last step's box is open starts a new
// list; the returning step must leave that list at its first answer step.
TEST_F(DispatcherTest, ListStartedInsideABoxIsNotAdvancedByTheReturningStep)
{
    SetList({REPORT_SETTINGS_CHANGED}, 0);
    view.whileAsked = [](unsigned) {
        TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, LEAVE_SERVICE, AWAIT_LEFT});
    };
    TrybSerwisowy().AdvanceRequestList("");
    EXPECT_EQ(view.CodesAsked(), Codes{MSG_SETTINGS_CHANGED});
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 1);
    EXPECT_EQ(Queued(), "+++");
}

// The poll keeps firing inside the box of a step: the next answer stays in
// the ring until that step has returned, then is offered to the next step.
TEST_F(DispatcherTest, AnswerArrivingWhileABoxIsOpenWaitsForTheStep)
{
    SetList({REPORT_SETTINGS_CHANGED, AWAIT_BRIGHTNESS_OK}, 0);
    int cursorInside = -1;
    uint16_t ringInside = 0;
    view.whileAsked = [&](unsigned) {
        Arrive("OK\r");
        TrybSerwisowy().PollServiceAnswer();
        cursorInside = static_cast<int>(linkState.requestCursor - linkState.requestList);
        ringInside = serialState.rxWrite;
    };
    TrybSerwisowy().AdvanceRequestList("");
    EXPECT_EQ(view.CodesAsked(), Codes{MSG_SETTINGS_CHANGED});
    EXPECT_EQ(view.TextsAsked()[0], wxString::FromUTF8("Ustawienia zostały zmienione"));
    EXPECT_EQ(cursorInside, 0);
    EXPECT_EQ(ringInside, 3);
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 1);

    view.whileAsked = nullptr;
    TrybSerwisowy().PollServiceAnswer();
    EXPECT_TRUE(RequestListIdle());
    EXPECT_EQ(serialState.rxWrite, 0);
    EXPECT_EQ(view.asked.size(), 1u);
}

// Noise ending in a CR before the "OK" (here "7\r"): the step does not take
// the line, and the deadline runs again instead of the list waiting for good
// with no timer left to end it.
TEST_F(DispatcherTest, LineTheStepDoesNotTakeKeepsTheDeadlineRunning)
{
    SetList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_BRIGHTNESS, AWAIT_BRIGHTNESS_OK, LEAVE_SERVICE, AWAIT_LEFT}, 3);
    EngineTimer* const timer = engineTimers.replyTimer;
    timer->Stop();
    Arrive("7\r");
    TrybSerwisowy().PollServiceAnswer();
    EXPECT_TRUE(view.asked.empty());
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 3);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->Interval(), 1000);
}

// An error answer ends the list: after the box its way out is "ATO", its
// "OK" and the step that puts the operation's values back.
TEST_F(DispatcherTest, RefusedCommandTurnsTheRestOfTheListIntoItsWayOut)
{
    const struct {
        std::vector<uint8_t> list;
        int waiting;
        std::vector<uint8_t> wayOut;
    } cases[] = {
        // the alias change: its report of success is dropped
        {{ESCAPE, AWAIT_ESCAPE_OK, WRITE_ALIAS, AWAIT_ALIAS_OK, LEAVE_SERVICE, AWAIT_LEFT, SHOW_ALIAS_CHANGED}, 3,
         {LEAVE_SERVICE, AWAIT_LEFT, FINISH_REFUSED_LIST, STEP_END}},
        // the speed change, which has no "ATO" of its own and no new search
        {{ESCAPE, AWAIT_ESCAPE_OK, WRITE_UART_SPEED, AWAIT_UART_SPEED_OK, RESTART_SEARCH_AT_NEW_SPEED}, 3,
         {LEAVE_SERVICE, AWAIT_LEFT, FINISH_REFUSED_LIST, STEP_END}},
        // the identity read after a search: what was read is still shown
        {{READ_VERSION, VERSION_ANSWER, ASK_ALIAS_LIMIT, ALIAS_LIMIT_ANSWER, READ_ALIAS, ALIAS_ANSWER,
          READ_DEVICE_NUMBER, DEVICE_NUMBER_ANSWER, LEAVE_SERVICE, AWAIT_LEFT, SHOW_DEVICE_INFORMATION},
         5,
         {LEAVE_SERVICE, AWAIT_LEFT, SHOW_DEVICE_INFORMATION, FINISH_REFUSED_LIST, STEP_END}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list[c.waiting]);
        SetList(c.list, c.waiting);
        Arrive("ERROR 7\r");
        const size_t asked = view.asked.size();
        TrybSerwisowy().PollServiceAnswer();
        EXPECT_EQ(view.CodesAsked(asked), Codes{MSG_DEVICE_ERROR});
        EXPECT_EQ(serviceState.refusedStep, c.list[c.waiting]);
        EXPECT_EQ(
            std::vector<uint8_t>(linkState.requestList, linkState.requestList + c.wayOut.size()),
            c.wayOut);
        EXPECT_EQ(linkState.requestCursor, linkState.requestList + 1);  // "ATO" has been queued
    }
}

TEST_F(DispatcherTest, TimeoutWhileBytesStillArriveOnlyWaitsLonger)
{
    SetList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_ALIAS, AWAIT_ALIAS_OK}, 3);
    linkState.replyWatchPosition = 0;
    Arrive("AT$");
    TrybSerwisowy().HandleServiceTimeout();
    EXPECT_TRUE(view.asked.empty());
    EXPECT_EQ(linkState.replyWatchPosition, 3);
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 3);
}

// Yes sends "+++"; a second silence asks again without losing the step to
// resume after; the escape's "OK" resumes behind the step that had no answer.
TEST_F(DispatcherTest, RecoveryEscapeRepeatsAndResumesBehindTheSilentStep)
{
    view.answers[MSG_NO_RESPONSE_RETRY] = ANSWER_YES;
    SetList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_ALIAS, AWAIT_ALIAS_OK, LEAVE_SERVICE, AWAIT_LEFT}, 3);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        linkState.replyWatchPosition = serialState.rxWrite;
        TrybSerwisowy().HandleServiceTimeout();
        EXPECT_EQ(view.CodesAsked(), Codes(size_t(attempt) + 1, MSG_NO_RESPONSE_RETRY));
        EXPECT_EQ(Queued(), "+++");
        EXPECT_EQ(linkState.requestCursor, linkState.recoveryList + 1);
        EXPECT_EQ(linkState.savedRequestCursor, linkState.requestList + 3);
    }
    Arrive("OK\r");
    TrybSerwisowy().PollServiceAnswer();
    EXPECT_EQ(Queued(), "ATO\r");
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 5);
}
