// A speed index outside 0..7 (a camera that offers more than eight speeds, or
// a stray remembered value) must never select a speed: it means "port not yet
// probed", so the search probes the port and starts at 1200 bit/s.
#include "link/ProceduryOgolne.h"
#include "app/MainWindowParts.h"
#include "support/SimFixture.h"

namespace {

class SpeedIndexTest : public SimFrameTest {
protected:
    SpeedIndexTest() { simOptions.speedIndex = 0; }  // the camera talks at 1200 bit/s
};

TEST_F(SpeedIndexTest, NewSpeedBeyondTheTableRestartsAsNotProbed)
{
    linkState.deviceUartSpeed = 12;
    wxTEST_DIALOG(ProceduryOgolne().RestartSearchAtNewSpeed(), ExpectMessageBox(wxOK, nullptr));
    EXPECT_EQ(serialState.speedIndex, SPEED_NOT_PROBED);
    ASSERT_TRUE(WaitFor([] { return DeviceInformationShown(); }, 15000));
    EXPECT_EQ(serialState.speedIndex, 0);
    EXPECT_EQ(serialState.portNumber, 1);
}

TEST_F(SpeedIndexTest, StrayIndexIsTreatedAsNotProbed)
{
    serialState.speedIndex = 200;
    ASSERT_TRUE(Search());
    EXPECT_EQ(serialState.speedIndex, 0);
    EXPECT_EQ(mainWindow.speedCtrl->GetValue(), "1200");
}

}  // namespace
