// The camera refuses a settings command with an error answer: what the
// window shows afterwards. Each control sends its operation, the error box
// is the only box, and the fields show the camera's values again (what the
// engine does with the refusal: refused_engine_test.cpp).
#include <algorithm>
#include <functional>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "link/SharedState.h"
#include "app/MainWindowParts.h"
#include "service/ServiceState.h"
#include "support/SimFixture.h"

namespace {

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

    // Makes the camera refuse `fault`, runs `start` and expects the error box
    // and nothing else until the list has ended with the camera out of its
    // settings interpreter; the refused request (beginning with `fault`) has
    // been sent.
    // With `confirm` the operation first asks its question, answered Yes.
    void ExpectRefused(const std::string& fault, const std::function<void()>& start, bool confirm = false)
    {
        ASSERT_TRUE(WaitIdle(5000));
        ClearSent();
        camera->ErrorFor(fault, 7, 1);
        wxString box;
        bool ended = false;
        auto run = [&] {
            start();
            ended = WaitFor([&] { return Ended(); }, 5000);
        };
        if (confirm) {
            wxTEST_DIALOG(run(), ExpectMessageBox(wxYES, nullptr), ExpectMessageBox(wxOK, &box));
        } else {
            wxTEST_DIALOG(run(), ExpectMessageBox(wxOK, &box));
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(box, wxString::FromUTF8(REFUSED_BOX));
        const std::vector<std::string> sent = SentToCamera();
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                                [&](const std::string& r) { return r.rfind(fault, 0) == 0; }))
            << fault;
    }

    bool Ended() const
    {
        return RequestListIdle() && linkState.connectionState == STATE_IDLE &&
               !camera->InServiceMode();
    }
};

}  // namespace

TEST_F(RefusedTest, RefusedSettingsShowTheCamerasValuesAgain)
{
    ExpectRefused("AT$C=Cam2", [&] {
        mainWindow.aliasCtrl->ChangeValue("Cam2");
        Click(FindButton(ACCEPT, 0));
    });
    EXPECT_EQ(mainWindow.aliasCtrl->GetValue(), "TEVO3-demo");

    const int cameraSpeed = linkState.deviceUartSpeed;
    ExpectRefused("ATS210=5", [&] {
        mainWindow.uartSpeedChoice->SetSelection(4);
        Click(FindButton(ACCEPT, 1));
    });
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetSelection(), cameraSpeed - 1);

    ExpectRefused("AT$S231=", [&] { Click(FindButton(wxString::FromUTF8("Przesłanie ustawień z komputera"))); });

    const wxString infoText = mainWindow.restoreInfoLabel->GetLabel();
    ExpectRefused("ATD=", [&] { Click(FindButton("USTAWIENIA STANDARDOWE")); }, true);
    EXPECT_EQ(mainWindow.restoreInfoLabel->GetLabel(), infoText);
    EXPECT_TRUE(mainWindow.servicePage->IsEnabled());
    EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
}

TEST_F(RefusedTest, RefusedPhotoWritesPutTheSliderAndTheFlagBack)
{
    Click(FindButton("FOTO"));
    ASSERT_TRUE(WaitIdle(5000));

    const int position = mainWindow.brightnessSlider->GetValue();
    ExpectRefused("ATS400=51", [&] {
        mainWindow.brightnessSlider->SetValue(20);
        wxScrollEvent event(wxEVT_SCROLL_THUMBRELEASE, mainWindow.brightnessSlider->GetId(), 20);
        event.SetEventObject(mainWindow.brightnessSlider);
        mainWindow.brightnessSlider->GetEventHandler()->ProcessEvent(event);
    });
    EXPECT_EQ(mainWindow.brightnessSlider->GetValue(), position);

    ASSERT_TRUE(mainWindow.flagCheck1->IsShown());
    const bool ticked = mainWindow.flagCheck1->GetValue();
    ExpectRefused("ATS404=", [&] {
        mainWindow.flagCheck1->SetValue(!ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, mainWindow.flagCheck1->GetId());
        event.SetInt(!ticked);
        event.SetEventObject(mainWindow.flagCheck1);
        mainWindow.flagCheck1->GetEventHandler()->ProcessEvent(event);
    });
    EXPECT_EQ(mainWindow.flagCheck1->GetValue(), ticked);
}
