// A speed index outside 0..7 (a camera that offers more than eight speeds, or
// a stray remembered value) must never select a speed: it means "port not yet
// probed", so the search probes the port and starts at 1200 bit/s.
#include "link/ProceduryOgolne.h"
#include "support/SimFixture.h"

namespace {

class SpeedIndexTest : public SimFrameTest {
protected:
    SpeedIndexTest() { simOptions.speedIndex = 0; }  // the camera talks at 1200 bit/s
};

TEST_F(SpeedIndexTest, NewSpeedBeyondTheTableRestartsAsNotProbed)
{
    deviceUartSpeed = 12;
    wxTEST_DIALOG(ProceduryOgolne().RestartSearchAtNewSpeed(), ExpectMessageBox(wxOK, nullptr));
    EXPECT_EQ(speedIndex, SPEED_NOT_PROBED);
    ASSERT_TRUE(WaitFor([] { return DeviceInformationShown(); }, 15000));
    EXPECT_EQ(speedIndex, 0);
    EXPECT_EQ(portNumber, 1);
}

TEST_F(SpeedIndexTest, StrayIndexIsTreatedAsNotProbed)
{
    speedIndex = 200;
    ASSERT_TRUE(Search());
    EXPECT_EQ(speedIndex, 0);
    EXPECT_EQ(speedCtrl->GetValue(), "1200");
}

}  // namespace
