// What the window shows of the camera's identity after a search, and of the
// clock it is told (the lists themselves: device_info_engine_test.cpp).
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "link/CameraView.h"
#include "app/MainWindowParts.h"
#include "support/SimFixture.h"

class DeviceInformationTest : public SimFrameTest {
protected:
    DeviceInformationTest() { launchInSetUp = false; }
};

TEST_F(DeviceInformationTest, SearchFillsTheLogTheSettingsAndTheClockFields)
{
    simOptions.alias = "Kamera7";
    simOptions.speedIndex = 5;
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(Search());

    const wxString rule = "----------------------------\n";
    const wxString expectedLog = wxString::FromUTF8("SUKCES odnaleziono dołączone urządzenie\n\n") +
                                 "port 1: ports/com1 -> " + camera->DevicePath() + "\n" + rule +
                                 "  oprogramowanie wersja:\nTEVO3 v2.14 (2009-05-11)\n" + rule +
                                 "  alias (nazwa):\nKamera7\n" + rule +
                                 wxString::FromUTF8("  numer urządzenia:\n") + "30415\n";
    EXPECT_EQ(LogText(), expectedLog);
    EXPECT_EQ(mainWindow.aliasCtrl->GetValue(), "Kamera7");
    ASSERT_EQ(mainWindow.uartSpeedChoice->GetCount(), 8u);
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetString(0), "(1)1200 ");
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetString(7), "(8)115200");
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetSelection(), 5);
    EXPECT_TRUE(mainWindow.restorePanel->IsEnabled());
    EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
    EXPECT_TRUE(mainWindow.cardTree->IsEnabled());  // the photo page's card parts with it

    // The clock as the engine tells it, the weekday by its name.
    View().Clock("2026-12-18", "10:02:43", wxString::FromUTF8("PIĄTEK"));
    EXPECT_EQ(mainWindow.rtcDateCtrl->GetValue(), "2026-12-18");
    EXPECT_EQ(mainWindow.rtcTimeCtrl->GetValue(), "10:02:43");
    EXPECT_EQ(mainWindow.rtcWeekdayCtrl->GetValue(), wxString::FromUTF8("PIĄTEK"));
}
