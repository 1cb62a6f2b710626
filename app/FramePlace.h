// The main window's place on the desktop: put where the settings file
// remembers it when the window is built, and followed from then on so that
// the place it goes back to from maximised can be remembered too.
#pragma once

#include <wx/gdicmn.h>

#include "app/SettingsText.h"

class wxMoveEvent;
class wxSizeEvent;
class wxTopLevelWindow;

class FramePlace {
public:
    // Puts `frame` (built, not shown yet) at the remembered place and size,
    // fitted to the displays there are now, and maximises it when it was.
    // Nothing remembered leaves it where it is (900×610, centred).
    FramePlace(wxTopLevelWindow* frame, const WindowGeometry& remembered);
    ~FramePlace();
    FramePlace(const FramePlace&) = delete;
    FramePlace& operator=(const FramePlace&) = delete;

    // Brings the window wholly back onto a display when it has grown beyond
    // one since it was put there (it is never smaller than its contents
    // need, which may have grown with larger text). Only a window put at a
    // remembered place, and not while maximised.
    void KeepOnScreen();

    // What to remember: the window's place and size, when maximised those
    // it had before, and whether it is maximised. No card side width.
    WindowGeometry Current() const;

private:
    // Puts the window at `remembered`, fitted to the displays.
    void PlaceAt(const WindowGeometry& remembered);
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    // Keeps the window's rectangle while it is neither maximised nor minimised.
    void FollowNormalRect();

    wxTopLevelWindow* m_frame;
    bool m_placed = false;  // put where the file remembered it
    wxRect m_normalRect;  // the last place and size the window had when not maximised
};
