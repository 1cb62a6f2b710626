// What the toolkit leaves to the native window: small steps taken through
// GTK itself.
#pragma once

class wxWindow;

// Creates the native window of `window` before it is first shown. wxGTK
// otherwise defers the first show until the window manager has told the
// size of the frame around the window, and meanwhile lays the contents out
// at 2×1 pixels once, which GTK's menu bar reports on stderr as a critical
// error. A window created beforehand is shown at once, at its size.
void CreateNativeWindowBeforeShowing(wxWindow* window);
