// Step Y of a download: the file that has arrived in the picture buffer.
#include "command/CardImport.h"
#include "command/TrybPolecen.h"
#include "link/CameraView.h"
#include "pictures/PictureState.h"

// A file that came is not on disk until Save writes it. The view shows it: a
// picture, a text dump of a file of another type, or that it is empty.
void TrybPolecen::ProcessReceivedFile(const uint8_t* bytes, const wxString& name, int32_t size)
{
    if (ImportRunning()) {
        ImportFileArrived();  // to disk, not to the view
        return;
    }
    pictureState.unsaved = size > 0;
    View().TransferEnded(TransferOutcome::Done, size, size, true);
    View().FileArrived(bytes, size, name);
}
