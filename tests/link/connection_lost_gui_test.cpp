// A camera that goes away while connected, through the real window: the
// window returns to the state it had before a search and says so once (what
// the engine does: connection_lost_engine_test.cpp).
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "link/MessageCatalogue.h"
#include "app/MainWindowParts.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "support/SimFixture.h"

namespace {

wxString LostText() { return MessageText(*FindMessage(MSG_CONNECTION_LOST), wxEmptyString); }

}  // namespace

// Guards against the settings page still telling of a camera that is no
// longer there.
TEST_F(SimFrameTest, CameraGoneOnTheSettingsPageLeavesOnlyTheSearch)
{
    ASSERT_TRUE(Search());

    wxString text;
    wxTEST_DIALOG(camera->Stop(); ASSERT_TRUE(WaitFor(
        [] { return linkState.connectionState == STATE_NOT_CONNECTED; }, 2000));
                  Pump(200), ExpectMessageBox(wxOK, &text));
    EXPECT_EQ(text, LostText());
    EXPECT_EQ(LogText(), wxString::FromUTF8("UTRACONO połączenie z urządzeniem na porcie 1\n"));

    // As before a search: nothing of the camera to work with but the search
    // button (the photo page keeps its picture and files usable).
    EXPECT_FALSE(mainWindow.settingsPanel->IsEnabled());
    EXPECT_FALSE(mainWindow.restorePanel->IsEnabled());
    EXPECT_FALSE(mainWindow.cardTree->IsEnabled());
    EXPECT_TRUE(mainWindow.aliasCtrl->IsEmpty());
    EXPECT_EQ(mainWindow.uartSpeedChoice->GetCount(), 0u);
    EXPECT_TRUE(mainWindow.rtcTimeCtrl->IsEmpty());
    EXPECT_EQ(mainWindow.portCtrl->GetValue(), "1");  // where the next search looks first

    // The photo page opens for the pictures on disk, without a box.
    {
        UnexpectedDialogGuard noBox;
        mainWindow.notebookCtrl->SetSelection(1);
        Pump(100);
        EXPECT_TRUE(mainWindow.photoPage->IsEnabled());
        EXPECT_FALSE(mainWindow.takePhotoButton->IsEnabled());
        mainWindow.notebookCtrl->SetSelection(0);
    }
}
