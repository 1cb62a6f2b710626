// The operations of the service page against the simulated camera: alias,
// UART speed, clock synchronisation and the restore of the standard settings.
#include <ctime>

#include "engine/OperationGate.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "support/EngineTest.h"

namespace {

using Requests = std::vector<std::string>;
using Codes = std::vector<unsigned>;

// Starts each test connected and with an empty list of sent requests, so that a test can compare
// the whole list with what its one operation sends. The connection has already left one entry in
// view.identities.
class ServicePageTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A failed ASSERT only leaves the function it stands in. The wrapper makes a failed
        // Connect() end SetUp() as well.
        ASSERT_NO_FATAL_FAILURE(Connect());
        ClearSent();
    }

    // A settings list has ended and the clock refresh is back.
    static bool Done() { return Idle() && linkState.followUpAction == FOLLOW_UP_CLOCK; }
};

}  // namespace

TEST_F(ServicePageTest, AliasIsCutToTheLimitSentAndLogged)
{
    // Twenty characters go in, A to T, and fifteen are sent, A to O. The log and the identity
    // shown must carry the shortened alias, not the typed one.
    ChangeAliasWhenListEnds("ABCDEFGHIJKLMNOPQRST");
    ASSERT_TRUE(Until(Done)) << Calls();
    // The camera's limit 17 leaves 16 characters; the cut keeps one fewer.
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT$C=ABCDEFGHIJKLMNO\r", "ATO\r"}));
    EXPECT_EQ(view.CodesAsked(), Codes{MSG_ALIAS_CHANGED});
    EXPECT_EQ(view.TextsAsked()[0], wxString::FromUTF8("Zmieniono alias urządzenia"));
    EXPECT_TRUE(view.log.Contains("  alias (nazwa):\nABCDEFGHIJKLMNO\n")) << view.log;
    EXPECT_EQ(view.identities.back().alias, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(linkState.connectionState, STATE_IDLE);
}

TEST_F(ServicePageTest, AliasWithForbiddenCharacterIsRefusedAndEmptyAliasIsSent)
{
    const wxString before = ZmienneStatyczne::aliasText;
    for (const char* alias : {"my cam", "cam.1", "cam(2)", "a$b"}) {
        SCOPED_TRACE(alias);
        // Questions pile up in view.asked over the whole test; the count taken here limits the
        // checks to those of this alias.
        const size_t asked = view.asked.size();
        ChangeAliasWhenListEnds(alias);
        ASSERT_EQ(view.CodesAsked(asked), Codes{MSG_FORBIDDEN_CHARACTERS});
        EXPECT_TRUE(view.TextsAsked(asked)[0].StartsWith(
            wxString::FromUTF8("W zdefiniowanym stringu znajdują się niedozwolone znaki")));
    }
    // The refusals come within the call itself, but a request would be sent only as the engine
    // runs. These 200 ms give a wrongly queued one the time to show up.
    RunFor(200);
    EXPECT_TRUE(SentToCamera().empty());
    EXPECT_EQ(ZmienneStatyczne::aliasText, before);

    const size_t asked = view.asked.size();
    ChangeAliasWhenListEnds("");
    ASSERT_TRUE(Until(Done)) << Calls();
    EXPECT_EQ(view.CodesAsked(asked), Codes{MSG_ALIAS_CHANGED});
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT$C=\r", "ATO\r"}));
}

// The index counts from 0 and the register from 1, so index 4 is written as ATS210=5.
TEST_F(ServicePageTest, SpeedChangeIsFollowedByASearchAtTheNewSpeed)
{
    const size_t told = view.lines.size();
    ChangeUartSpeedWhenListEnds(4);  // "(5)19200"
    // The engine may be idle for a moment between the speed write and the new search, so one wait
    // is not enough. The second waits for another identity, as the first came from Connect().
    ASSERT_TRUE(Until([] { return serialState.speedIndex == 4 && Idle(); }));
    ASSERT_TRUE(Until([this] { return view.identities.size() > 1 && Idle(); })) << Calls();
    EXPECT_EQ(view.CodesAsked(), Codes{MSG_UART_SPEED_CHANGED});
    EXPECT_EQ(view.TextsAsked()[0],
              wxString::FromUTF8("Zmieniono szybkość transmisji głównego portu\nszeregowego UART"));
    EXPECT_EQ(camera->SpeedIndex(), 4);
    EXPECT_EQ(serialState.speedIndex, 4);
    EXPECT_GE(view.Find("SearchTrial 1 19200", told), 0) << Calls();
    EXPECT_EQ(view.identities.back().uartSpeedIndex, 4);
    // No "ATO" after the speed write: the next "+++" is the new search's.
    const Requests sent = SentToCamera();
    // Must be an ASSERT: begin() + 4 below would lie past the end of a shorter list.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(Requests(sent.begin(), sent.begin() + 4), (Requests{"+++", "ATS210=5\r", "+++", "AT/V\r"}));
}

TEST_F(ServicePageTest, ClockSyncSendsTheComputersTimeAndDateWithWeekday)
{
    const std::time_t before = std::time(nullptr);
    StartWhenListEnds(WAITING_CLOCK_SYNC);
    ASSERT_TRUE(Until(Done)) << Calls();
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(view.CodesAsked(), Codes{MSG_CLOCK_SYNCHRONISED});
    EXPECT_EQ(view.TextsAsked()[0],
              wxString::FromUTF8("Zegar RTC urządzenia został zsynchronizowany\nz czasem systemowym komputera"));

    const Requests sent = SentToCamera();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], "+++");
    EXPECT_EQ(sent[3], "ATO\r");
    // The time and the date are those of the computer while the list ran.
    bool timeMatches = false, dateMatches = false;
    // Tries each second of the span in which the list ran, since the exact moment of sending is
    // not known. Time and date are matched separately, so a run over midnight passes even when the
    // time belongs to the old day and the date to the new one.
    for (std::time_t t = before; t <= after; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char time[32], date[32];
        std::strftime(time, sizeof time, "AT$S230=%H:%M:%S\r", &local);
        std::strftime(date, sizeof date, "AT$S231=%Y-%m-%d-", &local);
        timeMatches = timeMatches || sent[1] == time;
        const int weekday = local.tm_wday == 0 ? 7 : local.tm_wday;
        dateMatches = dateMatches || sent[2] == std::string(date) + char('0' + weekday) + "\r";
    }
    EXPECT_TRUE(timeMatches) << sent[1];
    EXPECT_TRUE(dateMatches) << sent[2];
}

// No answer is entered in view.answers, and the question then counts as answered No. Neither the
// camera nor the view may notice anything of the restore.
TEST_F(ServicePageTest, RestoreAnsweredNoSendsNothing)
{
    StartWhenListEnds(WAITING_RESTORE);
    EXPECT_EQ(view.CodesAsked(), Codes{MSG_CONFIRM_RESTORE_DEFAULTS});
    RunFor(200);
    EXPECT_TRUE(SentToCamera().empty());
    EXPECT_EQ(view.Find("RestoreRunning"), -1) << Calls();
}

class RestoreTest : public ServicePageTest {
protected:
    // Set in the constructor because SetUp() already connects to the camera. The three steps are
    // the three "OK" lines that the test counts.
    RestoreTest()
    {
        simOptions.restoreSteps = 3;
        simOptions.restoreStepMs = 400;
    }

    // True while the request list stands at the step that waits for "END"; the loop below ends
    // when the list moves on.
    static bool AwaitingEnd() { return *linkState.requestCursor == AWAIT_RESTORE_END; }
};

// Three "OK" lines, then "END": each "OK" gives the camera another second.
// The test clock moves 700 ms after each of them, as a camera that takes its
// time: an answer deadline that were not renewed would run out.
TEST_F(RestoreTest, WaitsThroughTheOkLinesForEnd)
{
    view.answers[MSG_CONFIRM_RESTORE_DEFAULTS] = ANSWER_YES;
    // The cast gives access to Order() and Due(), with which the test sees when the deadline was
    // started again and when it runs out.
    auto* const deadline = dynamic_cast<ManualTimer*>(engineTimers.replyTimer);
    ASSERT_NE(deadline, nullptr);
    const size_t told = view.lines.size();
    StartWhenListEnds(WAITING_RESTORE);
    ASSERT_EQ(view.CodesAsked(), Codes{MSG_CONFIRM_RESTORE_DEFAULTS});
    EXPECT_TRUE(view.TextsAsked()[0].StartsWith(
        wxString::FromUTF8("Czy przywrócić standardowe ustawienia urządzenia?")));
    EXPECT_EQ(view.Find("RestoreRunning 1", told), int(told) + 1) << Calls();  // right after the question

    // The deadline as "ATD=" has armed it, before the camera's first "OK".
    uint64_t armed = 0;
    // Two requests sent means that "ATD=" is out. The order number is noted at that moment, so a
    // later change stands for a renewal.
    ASSERT_TRUE(Until([&] {
        const Requests sent = SentToCamera();
        if (sent.size() < 2)
            return false;
        armed = deadline->Order();
        return true;
    })) << Calls();
    ASSERT_EQ(SentToCamera()[1], "ATD=\r");
    int renewed = 0;
    for (;;) {
        ASSERT_TRUE(Until([&] { return deadline->Order() != armed || !AwaitingEnd(); })) << Calls();
        // Checked before counting: once the list has moved on, a new order number belongs to a
        // later request and not to an "OK".
        if (!AwaitingEnd())
            break;
        ++renewed;
        armed = deadline->Order();
        EXPECT_TRUE(deadline->IsRunning());
        EXPECT_EQ(deadline->Due(), clock.NowMs() + 1000);
        // Leaves 300 ms of the renewed second. Without renewal the second advance would bring the
        // total to 1400 ms, past the 1000 ms allowed.
        clock.Advance(700);
    }
    ASSERT_TRUE(Until(Done)) << Calls();
    EXPECT_EQ(renewed, 3);
    EXPECT_EQ(view.CodesAsked(), (Codes{MSG_CONFIRM_RESTORE_DEFAULTS, MSG_DEFAULTS_RESTORED}));
    EXPECT_TRUE(view.TextsAsked()[1].StartsWith(
        wxString::FromUTF8("Standardowe ustawienia urządzenia zostały przywrócone.")));
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "ATD=\r", "ATO\r"}));
    // A missing "RestoreRunning 0" is found as -1, so this also fails when the end of the restore
    // is never told.
    EXPECT_GT(view.Find("RestoreRunning 0", told), view.Find("RestoreRunning 1", told)) << Calls();
}
