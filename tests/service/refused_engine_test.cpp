// The camera refuses a settings command with an error answer: the error is
// shown once, the list leaves the settings interpreter with "ATO", the view
// is told the values the operation changed as the camera still has them,
// and no "not responding" question or success report follows.
#include <functional>

#include "engine/OperationGate.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "service/ServiceState.h"
#include "service/TrybSerwisowy.h"
#include "support/EngineTest.h"

namespace {

using Requests = std::vector<std::string>;
using Codes = std::vector<unsigned>;

const char* const REFUSED_BOX =
    "Odebrany komunikat błędu:\n  (7)  \nbłąd przesłanego parametru (błędny string lub zakres)";

class RefusedTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Connect());
        ClearSent();
    }

    // Runs `start` (which makes the camera answer "ERROR 7"), expects the
    // questions `codes` (the error last) and runs until the list has ended
    // with the camera out of its settings interpreter. Then runs longer than
    // any answer deadline: nothing more may be asked.
    void ExpectRefusalEnds(const std::function<void()>& start, const Codes& codes = {MSG_DEVICE_ERROR})
    {
        const size_t asked = view.asked.size();
        start();
        ASSERT_TRUE(Until([this] { return Ended(); })) << Calls();
        EXPECT_EQ(view.CodesAsked(asked), codes) << Calls();
        ASSERT_FALSE(view.asked.empty());
        EXPECT_EQ(view.TextsAsked().back(), wxString::FromUTF8(REFUSED_BOX));
        RunFor(2500);
        EXPECT_TRUE(Ended());
        EXPECT_EQ(view.asked.size(), asked + codes.size()) << Calls();
    }

    bool Ended() const { return Idle() && !camera->InServiceMode(); }

    // The clock refresh goes on as after any finished list of the settings page.
    static void ExpectClockRefreshRuns()
    {
        EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_CLOCK);
        EXPECT_TRUE(engineTimers.followUpTimer->IsRunning());
        EXPECT_EQ(engineTimers.followUpTimer->Interval(), 3000);
    }

    // The requests of one refused list, without the clock readings that the
    // follow-up timer may have started after it.
    Requests SentBeforeClockReading() const
    {
        Requests sent = SentToCamera();
        for (size_t i = 1; i < sent.size(); ++i) {
            if (sent[i - 1] == "+++" && sent[i] == "ATS230>\r")
                return Requests(sent.begin(), sent.begin() + long(i) - 1);
        }
        return sent;
    }
};

}  // namespace

// Alias, speed, clock and standard settings: each refusal leaves the camera's
// values as they were, on the line and in what the view is told.
TEST_F(RefusedTest, SettingsRefusedLeaveServiceModeAndKeepTheCamerasValues)
{
    view.answers[MSG_CONFIRM_RESTORE_DEFAULTS] = ANSWER_YES;
    const struct {
        const char* name;
        std::string fault;
        std::function<void()> start;
        Requests sent;  // each request begins with its line
        std::string toldBack;  // the view's call that puts the value back; "" none
        Codes asked;
    } cases[] = {
        {"alias", "AT$C=", [] { ChangeAliasWhenListEnds("Cam2"); }, {"+++", "AT$C=Cam2\r", "ATO\r"},
         "Alias TEVO3-demo", {MSG_DEVICE_ERROR}},
        // No new search at the refused speed: the line keeps its own.
        {"speed", "ATS210=", [] { ChangeUartSpeedWhenListEnds(4); }, {"+++", "ATS210=5\r", "ATO\r"},
         "UartSpeed 7", {MSG_DEVICE_ERROR}},
        // No report of success.
        {"clock", "AT$S231=", [] { StartWhenListEnds(WAITING_CLOCK_SYNC); },
         {"+++", "AT$S230=", "AT$S231=", "ATO\r"}, "", {MSG_DEVICE_ERROR}},
        // The pages are given back.
        {"restore", "ATD=", [] { StartWhenListEnds(WAITING_RESTORE); }, {"+++", "ATD=\r", "ATO\r"},
         "RestoreRunning 0", {MSG_CONFIRM_RESTORE_DEFAULTS, MSG_DEVICE_ERROR}},
    };
    const int cameraSpeed = linkState.deviceUartSpeed;
    const int lineSpeed = serialState.speedIndex;
    ASSERT_EQ(cameraSpeed, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSent();
        const size_t told = view.lines.size();
        camera->ErrorFor(c.fault, 7, 1);
        ASSERT_NO_FATAL_FAILURE(ExpectRefusalEnds(c.start, c.asked));
        const Requests sent = SentBeforeClockReading();
        ASSERT_EQ(sent.size(), c.sent.size());
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_EQ(sent[i].rfind(c.sent[i], 0), 0u) << sent[i];
        if (!c.toldBack.empty()) {
            EXPECT_GE(view.Find(c.toldBack, told), 0) << Calls();
        }
        EXPECT_EQ(view.Find("Identity", told), -1) << Calls();
        EXPECT_EQ(ZmienneStatyczne::aliasText, "TEVO3-demo");
        EXPECT_EQ(linkState.deviceUartSpeed, cameraSpeed);
        EXPECT_EQ(serialState.speedIndex, lineSpeed);
        EXPECT_EQ(camera->SpeedIndex(), lineSpeed);
        ExpectClockRefreshRuns();
    }
}

// The identity read after a search: a refused read still ends with the
// device information told, so the camera can be used.
class RefusedIdentityTest : public EngineTest {};

TEST_F(RefusedIdentityTest, RefusedReadStillTellsTheDeviceInformation)
{
    ASSERT_TRUE(StartCamera());
    camera->ErrorFor("ATS210>", 7, 1);
    StartEngine();
    serialState.portNumber = 1;
    serialState.speedIndex = uint8_t(simOptions.speedIndex);
    ProceduryOgolne().StartDeviceSearch();
    ASSERT_TRUE(Until([this] { return !view.identities.empty() && Idle() && !camera->InServiceMode(); }))
        << Calls();
    EXPECT_EQ(view.CodesAsked(), Codes{MSG_DEVICE_ERROR});
    EXPECT_EQ(view.TextsAsked()[0], wxString::FromUTF8(REFUSED_BOX));
    const Requests sent = camera->Received();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(Requests(sent.end() - 2, sent.end()), (Requests{"ATS210>\r", "ATO\r"}));
    EXPECT_TRUE(view.log.Contains("  alias (nazwa):\nTEVO3-demo\n")) << view.log;
    EXPECT_EQ(view.identities[0].alias, "TEVO3-demo");
    RunFor(2500);  // no question follows
    EXPECT_EQ(view.asked.size(), 1u) << Calls();
}

class RefusedPhotoTest : public RefusedTest {
protected:
    void SetUp() override
    {
        RefusedTest::SetUp();
        ProceduryOgolne().OnPhotoPageShown(1);
        ASSERT_TRUE(Until([this] { return !view.photoSettings.empty() && Idle(); })) << Calls();
        ClearSent();
    }
};

TEST_F(RefusedPhotoTest, LevelAndFlagWritesRefusedTellTheCamerasValuesAgain)
{
    const int brightness = serviceState.s400Value;
    camera->ErrorFor("ATS400=", 7, 1);
    size_t told = view.photoSettings.size();
    ASSERT_NO_FATAL_FAILURE(ExpectRefusalEnds([] { TrybSerwisowy().SetBrightness(51); }));
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "ATS400=51\r", "ATO\r"}));
    EXPECT_EQ(serviceState.s400Value, brightness);
    ASSERT_EQ(view.photoSettings.size(), told + 1) << Calls();
    EXPECT_EQ(view.photoSettings.back().brightness.value, brightness);
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_NONE);  // no clock reading on the photo page

    ClearSent();
    const uint32_t flags = serviceState.s404Flags;
    const bool ticked = (flags & 1u) != 0;
    camera->ErrorFor("ATS404=", 7, 1);
    told = view.photoSettings.size();
    ASSERT_NO_FATAL_FAILURE(ExpectRefusalEnds([ticked] { TrybSerwisowy().SetPhotoFlag(1, !ticked); }));
    const Requests sent = SentToCamera();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].rfind("ATS404=", 0), 0u);
    EXPECT_EQ(sent[2], "ATO\r");
    EXPECT_EQ(serviceState.s404Flags, flags);
    ASSERT_GT(view.photoSettings.size(), told) << Calls();
    EXPECT_EQ(view.photoSettings.back().flags, flags);
}
