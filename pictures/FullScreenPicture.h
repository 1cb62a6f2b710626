// The picture on the panel alone on the whole screen, fitted, until F11 or
// Esc leaves it. Window side.
#pragma once

#include <functional>

class wxWindow;

// Opens a full-screen window over `parent` showing the picture the panel
// shows; nothing when the panel shows none (a note, a text dump). Esc first
// calls `escapeFirst`, which returns true when it took the key for itself
// (it stopped a running transfer): the window then stays. Leaving it gives
// the keyboard's focus back to the picture panel.
void ShowPictureFullScreen(wxWindow* parent, std::function<bool()> escapeFirst);
