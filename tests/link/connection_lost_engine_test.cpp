// A camera that goes away while connected: the engine returns to the state
// it had before a search, tells the view once, and the next search finds the
// camera when it is back.
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "serial/CComm.h"
#include "serial/ReceiveThread.h"
#include "support/EngineTest.h"

namespace {

class ConnectionLostTest : public EngineTest {};

}  // namespace

// Guards against the receive thread polling a dead port for good, the retry
// question coming back every few seconds and the clock still being read from
// a camera that is no longer there.
TEST_F(ConnectionLostTest, CameraGoneIsToldOnceAndFoundAgainWhenBack)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::vector<std::string> firstSearch = camera->Received();
    ASSERT_FALSE(firstSearch.empty());
    EXPECT_EQ(firstSearch.front(), "+++");

    StopCamera();
    ASSERT_TRUE(Until([] { return linkState.connectionState == STATE_NOT_CONNECTED; })) << Calls();
    // Two clock readings would be due meanwhile: nothing more may happen.
    RunFor(6500);
    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_CONNECTION_LOST});
    EXPECT_EQ(view.TextsAsked()[0], MessageText(*FindMessage(MSG_CONNECTION_LOST), wxEmptyString));
    EXPECT_EQ(view.Count("ConnectionLost"), 1) << Calls();
    EXPECT_EQ(view.log, wxString::FromUTF8("UTRACONO połączenie z urządzeniem na porcie 1\n"));

    // As before a search, with the port the next search looks at first.
    EXPECT_TRUE(RequestListIdle());
    EXPECT_EQ(linkState.connectionState, STATE_NOT_CONNECTED);
    EXPECT_EQ(serialState.portNumber, 1);
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_NONE);
    for (EngineTimer* timer :
         {engineTimers.searchTimer, engineTimers.replyTimer, engineTimers.pollTimer, engineTimers.followUpTimer})
        EXPECT_FALSE(timer->IsRunning());
    // The receive thread has ended and the port is closed: nothing polls it.
    EXPECT_TRUE(WaitReceiverStopped(0));
    EXPECT_FALSE(serialState.rxThreadRun);
    EXPECT_EQ(CComm::portHandle, 0);

    // The photo page without a camera reads nothing and asks nothing.
    const size_t told = view.lines.size();
    ProceduryOgolne().OnPhotoPageShown(1);
    RunFor(100);
    ProceduryOgolne().OnPhotoPageShown(0);
    RunFor(3500);
    EXPECT_EQ(view.lines.size(), told) << Calls();

    // The camera is plugged in again on the same port: one search connects,
    // with the same requests on the line as the first time.
    ASSERT_TRUE(StartCamera());
    ProceduryOgolne().StartDeviceSearch();
    ASSERT_TRUE(Until([this] { return view.identities.size() == 2 && Idle(); })) << Calls();
    EXPECT_EQ(camera->Received(), firstSearch);
    EXPECT_FALSE(serialState.rxLineLost);
    EXPECT_EQ(view.asked.size(), 1u) << Calls();
}
