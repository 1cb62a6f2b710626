// A notebook page was chosen: the photo page loads the camera's photo
// settings; the service page starts the clock refresh.
#include <wx/treectrl.h>

#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"

void ProceduryOgolne::OnPhotoPageShown(int page)
{
    StopFollowUpTimer();
    if (page == 1) {
        if (linkState.connectionState == STATE_NOT_CONNECTED) {
            ShowMessage(MSG_NOT_CONNECTED, wxEmptyString);
            return;
        }
        linkState.followUpAction = FOLLOW_UP_NONE;
        if (mainWindow.cardTree && mainWindow.cardTree->IsEnabled())
            LoadPhotoSettings();
    } else if (page == 0) {
        if (linkState.connectionState != STATE_NOT_CONNECTED) {
            StartFollowUpTimer(3000, false);
            linkState.followUpAction = FOLLOW_UP_CLOCK;
        }
    }
}
