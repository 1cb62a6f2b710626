// The bitmap the picture panel shows of the picture buffer. Window side: the
// engine keeps only the buffer's bytes.
#pragma once

#include <wx/bitmap.h>

struct ShownPicture {
    wxBitmap currentPicture;  // full-size bitmap of the picture last shown
    // The bitmap shown when a photo or download began, shown again when the
    // user stops it (the engine puts the buffer's bytes back).
    wxBitmap pictureBefore;
    // Why the buffer's file was not shown, in the window's language; empty
    // when it was, or when nothing was tried.
    wxString notShownWhy;

    // Nothing shown.
    void Reset() { *this = ShownPicture(); }
};
extern ShownPicture shownPicture;
