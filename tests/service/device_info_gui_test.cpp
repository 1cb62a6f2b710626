// The service-mode lists that run without a user's request: the identity
// read-out after a search and the clock refresh every three seconds.
#include <chrono>

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "link/SharedState.h"
#include "app/MainWindowParts.h"
#include "service/ServiceState.h"
#include "support/SimFixture.h"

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

}  // namespace

class DeviceInformationTest : public SimFrameTest {
protected:
    DeviceInformationTest() { launchInSetUp = false; }
};

TEST_F(DeviceInformationTest, SearchReadsTheIdentityAndFillsTheSettings)
{
    simOptions.alias = "Kamera7";
    simOptions.speedIndex = 5;
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Search());

    // After the search's own "+++" the list asks without a second escape and
    // leaves service mode; nothing else is sent before the clock refresh.
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT/V\r", "ATC?\r", "ATC>\r", "AT/N\r", "ATS210?\r",
                                        "ATS210>\r", "ATO\r"}));
    EXPECT_FALSE(camera->InServiceMode());

    const wxString rule = "----------------------------\n";
    const wxString expectedLog = wxString::FromUTF8("SUKCES odnaleziono dołączone urządzenie\n\n") +
                                 "port 1: ports/com1 -> " + camera->DevicePath() + "\n" + rule +
                                 "  oprogramowanie wersja:\nTEVO3 v2.14 (2009-05-11)\n" + rule +
                                 "  alias (nazwa):\nKamera7\n" + rule +
                                 wxString::FromUTF8("  numer urządzenia:\n") + "30415\n";
    EXPECT_EQ(LogText(), expectedLog);
    EXPECT_EQ(serviceState.aliasMaxLength, 16);
    EXPECT_EQ(mainWindow.aliasCtrl->GetValue(), "Kamera7");
    ASSERT_EQ(mainWindow.uartSpeedChoice->GetCount(), 8u);
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetString(0), "(1)1200 ");
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetString(7), "(8)115200");
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetSelection(), 5);
    EXPECT_TRUE(mainWindow.restorePanel->IsEnabled());
    EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
    EXPECT_TRUE(mainWindow.cardTree->IsEnabled());  // the photo page's card parts with it
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_CLOCK);
}

TEST_F(DeviceInformationTest, ClockIsReadEveryThreeSecondsAndShown)
{
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Search());
    ClearSent();
    const Requests cycle{"+++", "ATS230>\r", "ATS231>\r", "ATO\r"};

    ASSERT_TRUE(WaitSent(4, 4000));
    ASSERT_TRUE(WaitIdle(2000));
    EXPECT_EQ(SentToCamera(), cycle);
    // The fields show what the camera answered, the weekday by its name.
    EXPECT_EQ(mainWindow.rtcTimeCtrl->GetValue(), LastAnswer(*camera, "AT$S230<"));
    const std::string date = LastAnswer(*camera, "AT$S231<");
    ASSERT_EQ(date.size(), 12u);
    EXPECT_EQ(mainWindow.rtcDateCtrl->GetValue(), date.substr(0, 10));
    const int weekday = date[11] - '0';
    const char* const names[] = {"", "PONIEDZIAŁEK", "WTOREK", "ŚRODA", "CZWARTEK", "PIĄTEK", "SOBOTA",
                                 "NIEDZIELA"};
    EXPECT_EQ(mainWindow.rtcWeekdayCtrl->GetValue(), wxString::FromUTF8(names[weekday]));

    // Three seconds later the same four requests again.
    const auto firstCycleEnd = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitSent(8, 4000));
    const auto gap = std::chrono::steady_clock::now() - firstCycleEnd;
    EXPECT_GT(gap, std::chrono::milliseconds(2500));
    ASSERT_TRUE(WaitIdle(2000));
    EXPECT_EQ(SentToCamera(), (Requests{cycle[0], cycle[1], cycle[2], cycle[3], cycle[0], cycle[1],
                                        cycle[2], cycle[3]}));
}
