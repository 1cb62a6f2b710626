// The service-mode lists that run without a user's request: the identity
// read-out after a search and the clock refresh every three seconds.
#include "link/SharedState.h"
#include "service/ServiceState.h"
#include "support/EngineTest.h"

namespace {

using Requests = std::vector<std::string>;

// The last answer the camera gave that begins with `key`, without its CR.
std::string LastAnswer(const tevo3sim::Camera& camera, const std::string& key)
{
    std::string found;
    for (const std::string& line : camera.LogLines()) {
        const std::string prefix = "-> " + key;
        if (line.compare(0, prefix.size(), prefix) == 0)
            found = line.substr(prefix.size());
    }
    const size_t cr = found.find("\\r");
    return cr == std::string::npos ? found : found.substr(0, cr);
}

class DeviceInformationTest : public EngineTest {};

}  // namespace

TEST_F(DeviceInformationTest, SearchReadsTheIdentityAndLogsIt)
{
    simOptions.alias = "Kamera7";
    simOptions.speedIndex = 5;
    ASSERT_NO_FATAL_FAILURE(Connect());

    // After the search's own "+++" the list asks without a second escape and
    // leaves service mode; nothing else is sent before the clock refresh.
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT/V\r", "ATC?\r", "ATC>\r", "AT/N\r", "ATS210?\r",
                                        "ATS210>\r", "ATO\r"}));
    EXPECT_FALSE(camera->InServiceMode());

    const wxString rule = "----------------------------\n";
    const wxString expectedLog = wxString::FromUTF8("SUKCES odnaleziono dołączone urządzenie\n\n") +
                                 "port 1: " + LinkFolder() + "/ports/com1 -> " + camera->DevicePath() + "\n" +
                                 rule + "  oprogramowanie wersja:\nTEVO3 v2.14 (2009-05-11)\n" + rule +
                                 "  alias (nazwa):\nKamera7\n" + rule +
                                 wxString::FromUTF8("  numer urządzenia:\n") + "30415\n";
    EXPECT_EQ(view.log, expectedLog);
    EXPECT_EQ(serviceState.aliasMaxLength, 16);

    ASSERT_EQ(view.identities.size(), 1u) << Calls();
    const DeviceIdentity& identity = view.identities[0];
    EXPECT_EQ(identity.alias, "Kamera7");
    ASSERT_EQ(identity.uartSpeeds.size(), 8u);
    EXPECT_EQ(identity.uartSpeeds[0], "(1)1200 ");
    EXPECT_EQ(identity.uartSpeeds[7], "(8)115200");
    EXPECT_EQ(identity.uartSpeedIndex, 5);
    EXPECT_TRUE(view.asked.empty()) << Calls();
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_CLOCK);
}

TEST_F(DeviceInformationTest, ClockIsReadEveryThreeSecondsAndToldWithItsWeekday)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ClearSent();
    const int64_t connected = clock.NowMs();
    const Requests cycle{"+++", "ATS230>\r", "ATS231>\r", "ATO\r"};

    ASSERT_TRUE(Until([&] { return !SentToCamera().empty(); })) << Calls();
    EXPECT_EQ(clock.NowMs() - connected, 3000);
    ASSERT_TRUE(Until([&] { return SentToCamera().size() >= 4 && Idle(); })) << Calls();
    EXPECT_EQ(SentToCamera(), cycle);
    // The view is told what the camera answered, the weekday by its name.
    const int told = view.Find("Clock ");
    ASSERT_GE(told, 0) << Calls();
    const std::string time = LastAnswer(*camera, "AT$S230<");
    const std::string date = LastAnswer(*camera, "AT$S231<");
    ASSERT_EQ(date.size(), 12u);
    const char* const names[] = {"", "PONIEDZIAŁEK", "WTOREK", "ŚRODA", "CZWARTEK", "PIĄTEK", "SOBOTA",
                                 "NIEDZIELA"};
    const int weekday = date[11] - '0';
    ASSERT_GE(weekday, 1);
    ASSERT_LE(weekday, 7);
    EXPECT_EQ(view.lines[size_t(told)], "Clock " + date.substr(0, 10) + " " + time + " " + names[weekday]);

    // Three seconds later the same four requests again.
    ASSERT_TRUE(Until([&] { return SentToCamera().size() > 4; })) << Calls();
    EXPECT_EQ(clock.NowMs() - connected, 6000);
    ASSERT_TRUE(Until([&] { return SentToCamera().size() >= 8 && Idle(); })) << Calls();
    EXPECT_EQ(SentToCamera(), (Requests{cycle[0], cycle[1], cycle[2], cycle[3], cycle[0], cycle[1],
                                        cycle[2], cycle[3]}));
    EXPECT_GT(view.Find("Clock ", size_t(told) + 1), told) << Calls();
}
