// The operations of the service page against the simulated camera: alias,
// UART speed, clock synchronisation and the restore of the standard settings.
#include <chrono>
#include <ctime>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "link/SharedState.h"
#include "app/MainWindowParts.h"
#include "service/ServiceState.h"
#include "support/SimFixture.h"

namespace {

using Requests = std::vector<std::string>;

const wxString ACCEPT = "Akceptacja nowego ustawienia";

class ServicePageTest : public SimFrameTest {
protected:
    void SetUp() override
    {
        SimFrameTest::SetUp();
        ASSERT_TRUE(Search());
        ClearSent();
    }

    // Types `alias` into the alias field and presses its accept button.
    void AcceptAlias(const wxString& alias)
    {
        mainWindow.aliasCtrl->ChangeValue(alias);
        Click(FindButton(ACCEPT, 0));
    }
};

}  // namespace

TEST_F(ServicePageTest, AliasIsCutToTheLimitSentAndShown)
{
    wxString box;
    bool done = false;
    wxTEST_DIALOG(
        (AcceptAlias("ABCDEFGHIJKLMNOPQRST"),
         done = WaitFor(
             [] { return RequestListIdle() && linkState.followUpAction == FOLLOW_UP_CLOCK; },
             5000)),
        ExpectMessageBox(wxOK, &box));
    ASSERT_TRUE(done);
    // The camera's limit 17 leaves 16 characters; the cut keeps one fewer.
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT$C=ABCDEFGHIJKLMNO\r", "ATO\r"}));
    EXPECT_EQ(box, wxString::FromUTF8("Zmieniono alias urządzenia"));
    EXPECT_TRUE(LogText().Contains("  alias (nazwa):\nABCDEFGHIJKLMNO\n"));
    EXPECT_EQ(linkState.connectionState, STATE_IDLE);
}

TEST_F(ServicePageTest, AliasWithForbiddenCharacterIsRefusedAndEmptyAliasIsSent)
{
    const wxString before = ZmienneStatyczne::aliasText;
    for (const char* alias : {"my cam", "cam.1", "cam(2)", "a$b"}) {
        wxString box;
        wxTEST_DIALOG(AcceptAlias(alias), ExpectMessageBox(wxOK, &box));
        EXPECT_TRUE(box.StartsWith(wxString::FromUTF8("W zdefiniowanym stringu znajdują się niedozwolone znaki")))
            << alias;
    }
    Pump(200);
    EXPECT_TRUE(SentToCamera().empty());
    EXPECT_EQ(ZmienneStatyczne::aliasText, before);

    bool done = false;
    wxTEST_DIALOG(
        (AcceptAlias(""),
         done = WaitFor([] { return linkState.followUpAction == FOLLOW_UP_CLOCK; }, 5000)),
        ExpectMessageBox(wxOK, nullptr));
    ASSERT_TRUE(done);
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT$C=\r", "ATO\r"}));
}

TEST_F(ServicePageTest, SpeedChangeIsFollowedByASearchAtTheNewSpeed)
{
    mainWindow.uartSpeedChoice->SetSelection(4);  // "(5)19200"
    wxString box;
    bool found = false;
    wxTEST_DIALOG(
        (Click(FindButton(ACCEPT, 1)),
         found = WaitFor([&] { return serialState.speedIndex == 4 && DeviceInformationShown(); },
                         10000)),
        ExpectMessageBox(wxOK, &box));
    ASSERT_TRUE(found);
    EXPECT_EQ(box, wxString::FromUTF8("Zmieniono szybkość transmisji głównego portu\nszeregowego UART"));
    EXPECT_EQ(camera->SpeedIndex(), 4);
    EXPECT_EQ(mainWindow.speedCtrl->GetValue(), "19200");
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetSelection(), 4);
    // No "ATO" after the speed write: the next "+++" is the new search's.
    const Requests sent = SentToCamera();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(Requests(sent.begin(), sent.begin() + 4), (Requests{"+++", "ATS210=5\r", "+++", "AT/V\r"}));
}

TEST_F(ServicePageTest, ClockSyncSendsTheComputersTimeAndDateWithWeekday)
{
    ASSERT_TRUE(WaitIdle(1000));
    const std::time_t before = std::time(nullptr);
    wxString box;
    bool done = false;
    wxTEST_DIALOG(
        (Click(FindButton(wxString::FromUTF8("Przesłanie ustawień z komputera"))),
         done = WaitFor(
             [] { return RequestListIdle() && linkState.followUpAction == FOLLOW_UP_CLOCK; },
             5000)),
        ExpectMessageBox(wxOK, &box));
    ASSERT_TRUE(done);
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(box, wxString::FromUTF8("Zegar RTC urządzenia został zsynchronizowany\nz czasem systemowym komputera"));

    const Requests sent = SentToCamera();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], "+++");
    EXPECT_EQ(sent[3], "ATO\r");
    // The time and the date are those of the computer while the list ran.
    bool timeMatches = false, dateMatches = false;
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

class RestoreTest : public ServicePageTest {
protected:
    RestoreTest()
    {
        simOptions.restoreSteps = 3;
        simOptions.restoreStepMs = 700;
    }
};

TEST_F(RestoreTest, AnsweredNoSendsNothing)
{
    ASSERT_TRUE(WaitIdle(1000));
    wxTEST_DIALOG(Click(FindButton("USTAWIENIA STANDARDOWE")), ExpectMessageBox(wxNO, nullptr));
    Pump(200);
    EXPECT_TRUE(SentToCamera().empty());
    EXPECT_TRUE(mainWindow.servicePage->IsEnabled());
    EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
}

TEST_F(RestoreTest, WaitsThroughTheOkLinesForEndWithThePagesDisabled)
{
    const wxString infoText = mainWindow.restoreInfoLabel->GetLabel();
    ASSERT_TRUE(WaitIdle(1000));
    wxString question;
    wxTEST_DIALOG(Click(FindButton("USTAWIENIA STANDARDOWE")), ExpectMessageBox(wxYES, &question));
    EXPECT_TRUE(question.StartsWith(wxString::FromUTF8("Czy przywrócić standardowe ustawienia urządzenia?")));
    EXPECT_EQ(mainWindow.restoreInfoLabel->GetLabel(), "PRZYWRACANIE\nW\nTOKU");
    EXPECT_FALSE(mainWindow.servicePage->IsEnabled());
    EXPECT_FALSE(mainWindow.photoPage->IsEnabled());

    // Three "OK" lines 700 ms apart, then "END": each "OK" gives the camera
    // another second, so the 1-second deadline never runs out.
    const auto start = std::chrono::steady_clock::now();
    wxString box;
    bool done = false;
    wxTEST_DIALOG(
        done = WaitFor(
            [] { return RequestListIdle() && linkState.followUpAction == FOLLOW_UP_CLOCK; }, 8000),
        ExpectMessageBox(wxOK, &box));
    ASSERT_TRUE(done);
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_TRUE(box.StartsWith(wxString::FromUTF8("Standardowe ustawienia urządzenia zostały przywrócone.")));
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "ATD=\r", "ATO\r"}));
    EXPECT_EQ(mainWindow.restoreInfoLabel->GetLabel(), infoText);
    EXPECT_TRUE(mainWindow.servicePage->IsEnabled());
    EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
}
