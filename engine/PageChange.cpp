// A notebook page was chosen: the photo page loads the camera's photo
// settings; the service page starts the clock refresh. Without a camera the
// photo page is for the pictures on disk, and nothing is read.
#include "engine/OperationGate.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"

void ProceduryOgolne::OnPhotoPageShown(int page)
{
    linkState.shownPage = uint8_t(page);
    StopFollowUpTimer();
    // A read of the photo page still waiting for a list to end is for a page
    // that is no longer (or is again) shown.
    if (linkState.waitingOperation == WAITING_PHOTO_SETTINGS)
        linkState.waitingOperation = WAITING_NONE;
    if (page == 1) {
        if (linkState.connectionState == STATE_NOT_CONNECTED)
            return;
        linkState.followUpAction = FOLLOW_UP_NONE;
        if (linkState.cameraReady)
            StartWhenListEnds(WAITING_PHOTO_SETTINGS);
    } else if (page == 0) {
        if (linkState.connectionState != STATE_NOT_CONNECTED) {
            StartFollowUpTimer(3000, false);
            linkState.followUpAction = FOLLOW_UP_CLOCK;
        }
    } else if (linkState.followUpAction == FOLLOW_UP_CLOCK) {
        // No page (a program without pages): nothing is read by itself, and
        // a clock read is asked about when unanswered, as any other list.
        linkState.followUpAction = FOLLOW_UP_NONE;
    }
}
