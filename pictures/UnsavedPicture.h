// The question before a picture from the camera that has not been saved is
// replaced or emptied (a new download or photo, a file opened or browsed to,
// the photo page read anew, the window closed). GUI thread only.
#pragma once

// True when the picture buffer may be given up now: it holds nothing that
// came from the camera and is not on disk, or the user answered Yes to
// losing it. No keeps the picture; the caller then drops its action.
bool MayDiscardPicture();
