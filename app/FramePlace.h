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

    // What to remember: the window's place and size, when maximised those
    // it had before, and whether it is maximised. No card side width.
    WindowGeometry Current() const;

private:
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    // Keeps the window's rectangle while it is neither maximised nor minimised.
    void FollowNormalRect();

    wxTopLevelWindow* m_frame;
    wxRect m_normalRect;  // the last place and size the window had when not maximised
};
