// A camera that goes away while connected, through the real window: the
// window returns to the state it had before a search, says so once, and the
// next search finds the camera when it is back.
#include <memory>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "link/MessageCatalogue.h"
#include "app/MainWindowParts.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "serial/CComm.h"
#include "serial/ReceiveThread.h"
#include "support/SimFixture.h"

namespace {

wxString LostText() { return MessageText(*FindMessage(MSG_CONNECTION_LOST), wxEmptyString); }

}  // namespace

// Guards against the receive thread polling a dead port for good, the retry
// question coming back every few seconds and the settings page still telling
// of a camera that is no longer there.
TEST_F(SimFrameTest, CameraGoneOnTheSettingsPageIsToldOnceAndFoundAgainWhenBack)
{
    ASSERT_TRUE(Search());
    const std::vector<std::string> firstSearch = camera->Received();
    ASSERT_FALSE(firstSearch.empty());
    EXPECT_EQ(firstSearch.front(), "+++");

    wxString text;
    wxTEST_DIALOG(camera->Stop(); ASSERT_TRUE(WaitFor(
        [] { return linkState.connectionState == STATE_NOT_CONNECTED; }, 2000));
                  // Two clock readings would be due meanwhile: nothing more may happen.
                  Pump(6500), ExpectMessageBox(wxOK, &text));
    EXPECT_EQ(text, LostText());
    EXPECT_EQ(LogText(), wxString::FromUTF8("UTRACONO połączenie z urządzeniem na porcie 1\n"));

    // As before a search: nothing of the camera to work with but the search
    // button (the photo page keeps its picture and files usable).
    EXPECT_TRUE(RequestListIdle());
    EXPECT_FALSE(mainWindow.settingsPanel->IsEnabled());
    EXPECT_FALSE(mainWindow.restorePanel->IsEnabled());
    EXPECT_FALSE(mainWindow.cardTree->IsEnabled());
    EXPECT_TRUE(mainWindow.aliasCtrl->IsEmpty());
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetCount(), 0u);
    EXPECT_TRUE(mainWindow.rtcTimeCtrl->IsEmpty());
    EXPECT_EQ(mainWindow.portCtrl->GetValue(), "1");  // where the next search looks first
    EXPECT_EQ(linkState.followUpAction, FOLLOW_UP_NONE);
    for (EngineTimer* timer : {engineTimers.searchTimer, engineTimers.replyTimer, engineTimers.pollTimer,
                           engineTimers.followUpTimer})
        EXPECT_FALSE(timer->IsRunning());
    // The receive thread has ended and the port is closed: nothing polls it.
    EXPECT_TRUE(WaitReceiverStopped(0));
    EXPECT_FALSE(serialState.rxThreadRun);
    EXPECT_EQ(CComm::portHandle, 0);

    // The photo page opens for the pictures on disk, without a box.
    {
        UnexpectedDialogGuard noBox;
        mainWindow.notebookCtrl->SetSelection(1);
        Pump(100);
        EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
        EXPECT_FALSE(mainWindow.takePhotoButton->IsEnabled());
        mainWindow.notebookCtrl->SetSelection(0);
    }

    // The camera is plugged in again on the same port: one search connects,
    // with the same requests on the line as the first time.
    camera = std::make_unique<tevo3sim::Camera>(simOptions);
    ASSERT_TRUE(camera->Start());
    ASSERT_TRUE(camera->LinkAsPort(workDir->Path(), simPort));
    ASSERT_TRUE(Search());
    EXPECT_EQ(camera->Received(), firstSearch);
    EXPECT_TRUE(mainWindow.cardTree->IsEnabled());
    EXPECT_FALSE(serialState.rxLineLost);
}
