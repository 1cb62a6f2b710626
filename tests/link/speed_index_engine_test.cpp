// A speed index outside 0..7 (a camera that offers more than eight speeds, or
// a stray remembered value) must never select a speed: it means "port not yet
// probed", so the search probes the port and starts at 1200 bit/s.
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "support/EngineTest.h"

namespace {

class SpeedIndexTest : public EngineTest {
protected:
    // The camera talks at 1200 bit/s, the remembered port is 1.
    void SetUp() override
    {
        EngineTest::SetUp();
        simOptions.speedIndex = 0;
        ASSERT_TRUE(StartCamera());
        StartEngine();
        serialState.portNumber = 1;
    }

    // The last port and speed the search tried.
    std::string LastTrial() const
    {
        for (auto line = view.lines.rbegin(); line != view.lines.rend(); ++line)
            if (line->rfind("SearchTrial ", 0) == 0)
                return *line;
        return "";
    }
};

}  // namespace

TEST_F(SpeedIndexTest, NewSpeedBeyondTheTableRestartsAsNotProbed)
{
    serialState.speedIndex = 0;
    linkState.deviceUartSpeed = 12;
    ProceduryOgolne().RestartSearchAtNewSpeed();
    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_UART_SPEED_CHANGED});
    EXPECT_EQ(serialState.speedIndex, SPEED_NOT_PROBED);
    ASSERT_TRUE(Until([this] { return !view.identities.empty() && Idle(); })) << Calls();
    EXPECT_EQ(serialState.speedIndex, 0);
    EXPECT_EQ(serialState.portNumber, 1);
    EXPECT_EQ(LastTrial(), "SearchTrial 1 1200");
}

TEST_F(SpeedIndexTest, StrayIndexIsTreatedAsNotProbed)
{
    serialState.speedIndex = 200;
    ProceduryOgolne().StartDeviceSearch();
    ASSERT_TRUE(Until([this] { return !view.identities.empty() && Idle(); })) << Calls();
    EXPECT_EQ(serialState.speedIndex, 0);
    EXPECT_EQ(LastTrial(), "SearchTrial 1 1200");
}
