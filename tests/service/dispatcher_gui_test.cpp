// The dispatcher's rules for message boxes that run an event loop in the
// middle of a step, and for the no-answer recovery. No window and no camera:
// the lists are driven by hand and the ring is filled by the test.
#include <cstring>

#include <wx/timer.h>

#include "link/SharedState.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"
#include "support/SimFixture.h"
#include "support/TestClock.h"

namespace {

class DispatcherTest : public WindowTest {
protected:
    void SetUp() override
    {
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
    SetList({65}, 0);  // ReportSettingsChanged: a box
    wxTEST_DIALOG(TrybSerwisowy().AdvanceRequestList(""),
                  ExpectMessageBox(wxOK, nullptr, [] { TrybSerwisowy().StartRequestList({0, 1, 2, 3}); }));
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 1);
    EXPECT_EQ(Queued(), "+++");
}

// The poll keeps firing inside the box of a step: the next answer stays in
// the ring until that step has returned, then is offered to the next step.
TEST_F(DispatcherTest, AnswerArrivingWhileABoxIsOpenWaitsForTheStep)
{
    SetList({65, 40}, 0);  // ReportSettingsChanged (a box), then AwaitOk
    int cursorInside = -1;
    uint16_t ringInside = 0;
    wxString box;
    wxTEST_DIALOG(TrybSerwisowy().AdvanceRequestList(""), ExpectMessageBox(wxOK, &box, [&] {
                      Arrive("OK\r");
                      TrybSerwisowy().PollServiceAnswer();
                      cursorInside =
                          static_cast<int>(linkState.requestCursor - linkState.requestList);
                      ringInside = serialState.rxWrite;
                  }));
    EXPECT_EQ(box, wxString::FromUTF8("Ustawienia zostały zmienione"));
    EXPECT_EQ(cursorInside, 0);
    EXPECT_EQ(ringInside, 3);
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 1);

    TrybSerwisowy().PollServiceAnswer();
    EXPECT_TRUE(RequestListIdle());
    EXPECT_EQ(serialState.rxWrite, 0);
}

// Noise ending in a CR before the "OK" (here "7\r"): the step does not take
// the line, and the deadline runs again instead of the list waiting for good
// with no timer left to end it.
TEST_F(DispatcherTest, LineTheStepDoesNotTakeKeepsTheDeadlineRunning)
{
    EngineTimer* const windowTimer = engineTimers.replyTimer;
    ManualTimer timer;
    engineTimers.replyTimer = &timer;
    SetList({0, 1, 39, 40, 2, 3}, 3);  // AwaitOk after a level write
    timer.Stop();
    Arrive("7\r");
    TrybSerwisowy().PollServiceAnswer();  // no box: the guard fails on any
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 3);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.Interval(), 1000);
    timer.Stop();
    engineTimers.replyTimer = windowTimer;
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
        wxTEST_DIALOG(TrybSerwisowy().PollServiceAnswer(), ExpectMessageBox(wxOK, nullptr));
        EXPECT_EQ(serviceState.refusedStep, c.list[c.waiting]);
        EXPECT_EQ(
            std::vector<uint8_t>(linkState.requestList, linkState.requestList + c.wayOut.size()),
            c.wayOut);
        EXPECT_EQ(linkState.requestCursor, linkState.requestList + 1);  // "ATO" has been queued
    }
}

TEST_F(DispatcherTest, TimeoutWhileBytesStillArriveOnlyWaitsLonger)
{
    SetList({0, 1, 17, 18}, 3);
    linkState.replyWatchPosition = 0;
    Arrive("AT$");
    TrybSerwisowy().HandleServiceTimeout();  // no question (the guard fails on any box)
    EXPECT_EQ(linkState.replyWatchPosition, 3);
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 3);
}

// Yes sends "+++"; a second silence asks again without losing the step to
// resume after; the escape's "OK" resumes behind the step that had no answer.
TEST_F(DispatcherTest, RecoveryEscapeRepeatsAndResumesBehindTheSilentStep)
{
    SetList({0, 1, 17, 18, 2, 3}, 3);
    for (int attempt = 0; attempt < 2; ++attempt) {
        linkState.replyWatchPosition = serialState.rxWrite;
        wxTEST_DIALOG(TrybSerwisowy().HandleServiceTimeout(), ExpectMessageBox(wxYES, nullptr));
        EXPECT_EQ(Queued(), "+++");
        EXPECT_EQ(linkState.requestCursor, linkState.recoveryList + 1);
        EXPECT_EQ(linkState.savedRequestCursor, linkState.requestList + 3);
    }
    Arrive("OK\r");
    TrybSerwisowy().PollServiceAnswer();
    EXPECT_EQ(Queued(), "ATO\r");
    EXPECT_EQ(linkState.requestCursor, linkState.requestList + 5);
}
