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
    // fitted to the displays there are now. Nothing remembered leaves it
    // where it is (900×610, centred).
    FramePlace(wxTopLevelWindow* frame, const WindowGeometry& remembered);
    ~FramePlace();
    FramePlace(const FramePlace&) = delete;
    FramePlace& operator=(const FramePlace&) = delete;

    // Called each time the window has been fitted to its contents (at the
    // start). The first call starts following the window's place (the sizes
    // GTK reports before are its own guesses). Each call puts a window with
    // a remembered place or size back at its place, with the size fitting
    // gave it (larger than remembered when its contents need more room, with
    // larger text), wholly on a display.
    void Fitted();
    // Called once the window has first been drawn: puts it back at its
    // place and size when taking it in changed them, and maximises it when
    // it was. Not sooner: a window a window manager takes in maximised has
    // no size of its own to go back to (GTK gives it its smallest).
    void Drawn();

    // What to remember: the window's place and size, when maximised or
    // minimised those it had before, and whether it is maximised. No card
    // side width.
    WindowGeometry Current() const;

private:
    // Puts the window at `wanted`, fitted to the displays.
    void PlaceAt(const WindowGeometry& wanted);
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    void Follow();
    // Asks again for the remembered place when the window manager has put
    // the window elsewhere, a few times at most.
    void SettlePosition();

    wxTopLevelWindow* m_frame;
    bool m_placed = false;     // put at a remembered place or size
    bool m_maximise = false;   // to be maximised once it has been drawn
    bool m_following = false;  // fitted once: the sizes reported are the window's own
    wxRect m_normalRect;       // the last place and size the window had when not maximised
    wxRect m_wanted;           // the remembered place and size, fitted to the displays and contents
    bool m_settling = false;   // the window has not yet been seen at m_wanted's place
    int m_placeRequests = 0;   // times the place was asked for again
};
