#include "app/FramePlace.h"

#include <vector>
#include <wx/display.h>
#include <wx/toplevel.h>

#include "app/WindowPlacement.h"

namespace {

// A window manager that places windows by its own rule (as openbox does)
// ignores the place asked for before the window is shown, and may place it
// after a first request made since: the place is asked for again, as often
// as this, when the window turns up elsewhere.
constexpr int PLACE_REQUESTS = 3;

// The usable part of every display, the primary one first: a window that
// was on no display now goes there.
std::vector<ScreenRect> Screens()
{
    std::vector<ScreenRect> screens;
    const unsigned count = wxDisplay::GetCount();
    for (unsigned i = 0; i < count; ++i) {
        const wxDisplay display(i);
        const wxRect area = display.GetClientArea();
        const ScreenRect screen{area.x, area.y, area.width, area.height};
        if (display.IsPrimary())
            screens.insert(screens.begin(), screen);
        else
            screens.push_back(screen);
    }
    return screens;
}

WindowGeometry Geometry(const wxRect& rect)
{
    WindowGeometry geometry;
    geometry.x = rect.x;
    geometry.y = rect.y;
    geometry.width = rect.width;
    geometry.height = rect.height;
    return geometry;
}

}  // namespace

FramePlace::FramePlace(wxTopLevelWindow* frame, const WindowGeometry& remembered) : m_frame(frame)
{
    m_placed = remembered.x || remembered.y || remembered.width || remembered.height;
    if (m_placed)
        PlaceAt(remembered);
    m_settling = remembered.x && remembered.y;
    m_normalRect = frame->GetRect();
    m_maximise = remembered.maximised.value_or(false);
    frame->Bind(wxEVT_MOVE, &FramePlace::OnMove, this);
    frame->Bind(wxEVT_SIZE, &FramePlace::OnSize, this);
}

FramePlace::~FramePlace()
{
    m_frame->Unbind(wxEVT_MOVE, &FramePlace::OnMove, this);
    m_frame->Unbind(wxEVT_SIZE, &FramePlace::OnSize, this);
}

void FramePlace::PlaceAt(const WindowGeometry& wanted)
{
    const wxRect now = m_frame->GetRect();
    // Never smaller than the contents need, as far as that is known before
    // the first show: a window shown narrower than its contents has GTK
    // measure its text fields lower than they are, and its smallest size
    // (set once it is on the screen) then comes out too low.
    const wxSize smallest = m_frame->GetBestSize();
    const ScreenRect place = PlaceWindow(wanted, ScreenRect{now.x, now.y, now.width, now.height},
                                         PixelSize{smallest.x, smallest.y}, Screens());
    if (!(place == ScreenRect{now.x, now.y, now.width, now.height}))
        m_frame->SetSize(place.x, place.y, place.width, place.height, wxSIZE_ALLOW_MINUS_ONE);
    m_wanted = wxRect(place.x, place.y, place.width, place.height);
}

void FramePlace::Fitted()
{
    m_following = true;
    if (m_placed && !m_frame->IsMaximized())
        PlaceAt(Geometry(wxRect(m_wanted.GetPosition(), m_frame->GetSize())));
    if (!m_frame->IsMaximized())
        m_normalRect = m_frame->GetRect();
}

void FramePlace::Drawn()
{
    // While a window manager takes the window in, GTK may give it a size of
    // its own for a moment and keep the smallest one after it.
    if (m_placed && !m_frame->IsMaximized() && m_frame->GetRect() != m_wanted)
        m_frame->SetSize(m_wanted, wxSIZE_ALLOW_MINUS_ONE);
    if (m_maximise)
        m_frame->Maximize();
}

void FramePlace::OnMove(wxMoveEvent& event)
{
    event.Skip();
    Follow();
}

void FramePlace::OnSize(wxSizeEvent& event)
{
    event.Skip();
    Follow();
}

void FramePlace::Follow()
{
    if (!m_following)
        return;
    if (m_frame->IsMaximized() || m_frame->IsIconized() || m_frame->IsFullScreen()) {
        m_settling = false;  // the window manager places it now
        return;
    }
    if (m_settling)
        SettlePosition();
    m_normalRect = m_frame->GetRect();
}

void FramePlace::SettlePosition()
{
    if (m_frame->GetPosition() == m_wanted.GetPosition() || m_placeRequests == PLACE_REQUESTS) {
        m_settling = false;
        return;
    }
    ++m_placeRequests;
    m_frame->Move(m_wanted.GetPosition());
}

WindowGeometry FramePlace::Current() const
{
    const bool maximised = m_frame->IsMaximized();
    // Minimised (closed from the task bar), the window's own rectangle is
    // not where it comes back to.
    const bool away = maximised || m_frame->IsIconized() || m_frame->IsFullScreen();
    WindowGeometry geometry = Geometry(away ? m_normalRect : m_frame->GetRect());
    geometry.maximised = maximised;
    return geometry;
}
