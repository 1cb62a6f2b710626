// The keys of the picture panel: what each stands for, and the browse and
// zoom commands they run. Window side.
#pragma once

enum class PictureKey {
    None,
    Previous,    // Left, Page Up, Backspace
    Next,        // Right, Page Down, Space
    First,       // Home
    Last,        // End
    ZoomIn,      // +
    ZoomOut,     // -
    ZoomFitted,  // 0
    FullScreen,  // F11
};

// The command of a key pressed on the picture panel (a character event's key
// code and modifiers). None for other keys, and for keys held with Ctrl or
// Alt: those are the window's (Ctrl+PgDn changes the page).
PictureKey PictureKeyOf(int keyCode, int modifiers);

// Runs a browse or zoom command. The browse keys step through the folder of
// the file shown as the arrow buttons do, and only while the buffer holds
// that file (a picture from the camera has no folder) and `mayBrowse`.
void RunPictureKey(PictureKey key, bool mayBrowse);
