// The camera refuses a settings command with an error answer: the error is
// shown once, the list leaves the settings interpreter with "ATO", what the
// operation changed on the window is put back, and no "not responding"
// question or success report follows.
#include <functional>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "link/SharedState.h"
#include "app/MainWindowParts.h"
#include "service/ServiceState.h"
#include "support/SimFixture.h"

namespace {

using Requests = std::vector<std::string>;

const wxString ACCEPT = "Akceptacja nowego ustawienia";
const char* const REFUSED_BOX =
    "Odebrany komunikat błędu:\n  (7)  \nbłąd przesłanego parametru (błędny string lub zakres)";

class RefusedTest : public SimFrameTest {
protected:
    void SetUp() override
    {
        SimFrameTest::SetUp();
        ASSERT_TRUE(Search());
        ClearSent();
    }

    // Runs `start` (which makes the camera answer "ERROR 7"), expects the
    // error box and nothing else, and waits until the list has ended with the
    // camera out of its settings interpreter. Then waits longer than any
    // answer deadline: a further box would fail the test.
    void ExpectRefusalEnds(const std::function<void()>& start)
    {
        wxString box;
        bool ended = false;
        wxTEST_DIALOG((start(), ended = WaitFor([&] { return Ended(); }, 5000)), ExpectMessageBox(wxOK, &box));
        ASSERT_TRUE(ended);
        EXPECT_EQ(box, wxString::FromUTF8(REFUSED_BOX));
        Pump(2500);
        EXPECT_TRUE(Ended());
    }

    bool Ended() const
    {
        return RequestListIdle() && linkState.connectionState == STATE_IDLE &&
               !camera->InServiceMode();
    }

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
                return Requests(sent.begin(), sent.begin() + i - 1);
        }
        return sent;
    }
};

}  // namespace

TEST_F(RefusedTest, AliasRefusedLeavesServiceModeAndShowsTheCamerasAlias)
{
    camera->ErrorFor("AT$C=", 7, 1);
    ExpectRefusalEnds([&] {
        mainWindow.aliasCtrl->ChangeValue("Cam2");
        Click(FindButton(ACCEPT, 0));
    });
    EXPECT_EQ(SentBeforeClockReading(), (Requests{"+++", "AT$C=Cam2\r", "ATO\r"}));
    EXPECT_EQ(mainWindow.aliasCtrl->GetValue(), "TEVO3-demo");
    EXPECT_EQ(ZmienneStatyczne::aliasText, "TEVO3-demo");
    ExpectClockRefreshRuns();
}

TEST_F(RefusedTest, SpeedChangeRefusedStartsNoSearchAndKeepsTheCamerasSpeed)
{
    const int cameraSpeed = linkState.deviceUartSpeed;
    const int lineSpeed = serialState.speedIndex;
    camera->ErrorFor("ATS210=", 7, 1);
    ExpectRefusalEnds([&] {
        mainWindow.uartSpeedChoice->SetSelection(4);
        Click(FindButton(ACCEPT, 1));
    });
    EXPECT_EQ(SentBeforeClockReading(), (Requests{"+++", "ATS210=5\r", "ATO\r"}));
    EXPECT_EQ(linkState.deviceUartSpeed, cameraSpeed);
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetSelection(), cameraSpeed - 1);
    EXPECT_EQ(serialState.speedIndex, lineSpeed);
    ExpectClockRefreshRuns();
}

TEST_F(RefusedTest, ClockSyncRefusedReportsNoSuccess)
{
    camera->ErrorFor("AT$S231=", 7, 1);
    ExpectRefusalEnds([&] { Click(FindButton(wxString::FromUTF8("Przesłanie ustawień z komputera"))); });
    const Requests sent = SentBeforeClockReading();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], "+++");
    EXPECT_EQ(sent[1].rfind("AT$S230=", 0), 0u);
    EXPECT_EQ(sent[2].rfind("AT$S231=", 0), 0u);
    EXPECT_EQ(sent[3], "ATO\r");
    ExpectClockRefreshRuns();
}

TEST_F(RefusedTest, RestoreRefusedEnablesThePagesAndPutsItsTextBack)
{
    const wxString infoText = mainWindow.restoreInfoLabel->GetLabel();
    camera->ErrorFor("ATD=", 7, 1);
    ASSERT_TRUE(WaitIdle(1000));
    wxTEST_DIALOG(Click(FindButton("USTAWIENIA STANDARDOWE")), ExpectMessageBox(wxYES, nullptr));
    ExpectRefusalEnds([] {});
    EXPECT_EQ(SentBeforeClockReading(), (Requests{"+++", "ATD=\r", "ATO\r"}));
    EXPECT_EQ(mainWindow.restoreInfoLabel->GetLabel(), infoText);
    EXPECT_TRUE(mainWindow.servicePage->IsEnabled());
    EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
    ExpectClockRefreshRuns();
}

// The identity read after a search: a refused read still ends with the
// device information shown, so the window can be used.
class RefusedIdentityTest : public SimFrameTest {};

TEST_F(RefusedIdentityTest, RefusedReadStillShowsTheDeviceInformation)
{
    camera->ErrorFor("ATS210>", 7, 1);
    wxString box;
    bool shown = false;
    wxTEST_DIALOG((Click(SearchButton()),
                   shown = WaitFor([&] { return DeviceInformationShown() && !camera->InServiceMode(); }, 10000)),
                  ExpectMessageBox(wxOK, &box));
    ASSERT_TRUE(shown);
    EXPECT_EQ(box, wxString::FromUTF8(REFUSED_BOX));
    const Requests sent = camera->Received();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(Requests(sent.end() - 2, sent.end()), (Requests{"ATS210>\r", "ATO\r"}));
    EXPECT_TRUE(LogText().Contains("  alias (nazwa):\nTEVO3-demo\n"));
    Pump(2500);  // no question follows
}

class RefusedPhotoTest : public RefusedTest {
protected:
    void SetUp() override
    {
        RefusedTest::SetUp();
        Click(FindButton("FOTO"));
        ASSERT_TRUE(WaitIdle(5000));
        ClearSent();
    }
};

TEST_F(RefusedPhotoTest, SliderAndFlagWritesRefusedPutTheCamerasValuesBack)
{
    const int brightness = serviceState.s400Value;
    const int position = mainWindow.brightnessSlider->GetValue();
    camera->ErrorFor("ATS400=", 7, 1);
    ExpectRefusalEnds([&] {
        mainWindow.brightnessSlider->SetValue(20);
        wxScrollEvent event(wxEVT_SCROLL_THUMBRELEASE, mainWindow.brightnessSlider->GetId(), 20);
        event.SetEventObject(mainWindow.brightnessSlider);
        mainWindow.brightnessSlider->GetEventHandler()->ProcessEvent(event);
    });
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "ATS400=51\r", "ATO\r"}));
    EXPECT_EQ(serviceState.s400Value, brightness);
    EXPECT_EQ(mainWindow.brightnessSlider->GetValue(), position);
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_NONE);  // no clock reading on the photo page

    ClearSent();
    const uint32_t flags = serviceState.s404Flags;
    ASSERT_TRUE(mainWindow.flagCheck1->IsShown());
    const bool ticked = mainWindow.flagCheck1->GetValue();
    camera->ErrorFor("ATS404=", 7, 1);
    ExpectRefusalEnds([&] {
        mainWindow.flagCheck1->SetValue(!ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, mainWindow.flagCheck1->GetId());
        event.SetInt(!ticked);
        event.SetEventObject(mainWindow.flagCheck1);
        mainWindow.flagCheck1->GetEventHandler()->ProcessEvent(event);
    });
    const Requests sent = SentToCamera();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].rfind("ATS404=", 0), 0u);
    EXPECT_EQ(sent[2], "ATO\r");
    EXPECT_EQ(serviceState.s404Flags, flags);
    EXPECT_EQ(mainWindow.flagCheck1->GetValue(), ticked);
}
