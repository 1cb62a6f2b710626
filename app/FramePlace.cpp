#include "app/FramePlace.h"

#include <vector>
#include <wx/display.h>
#include <wx/toplevel.h>

#include "app/WindowPlacement.h"

namespace {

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

}  // namespace

FramePlace::FramePlace(wxTopLevelWindow* frame, const WindowGeometry& remembered)
    : m_frame(frame)
{
    m_placed = remembered.x || remembered.y || remembered.width || remembered.height;
    if (m_placed)
        PlaceAt(remembered);
    m_normalRect = frame->GetRect();
    if (remembered.maximised.value_or(false))
        frame->Maximize();
    frame->Bind(wxEVT_MOVE, &FramePlace::OnMove, this);
    frame->Bind(wxEVT_SIZE, &FramePlace::OnSize, this);
}

void FramePlace::PlaceAt(const WindowGeometry& remembered)
{
    const wxRect now = m_frame->GetRect();
    // Never smaller than the contents need, as far as that is known before
    // the first show: a window shown narrower than its contents has GTK
    // measure its text fields lower than they are, and its smallest size
    // (set once it is on the screen) then comes out too low.
    const wxSize smallest = m_frame->GetBestSize();
    const ScreenRect place = PlaceWindow(remembered, ScreenRect{now.x, now.y, now.width, now.height},
                                         PixelSize{smallest.x, smallest.y}, Screens());
    if (!(place == ScreenRect{now.x, now.y, now.width, now.height}))
        m_frame->SetSize(place.x, place.y, place.width, place.height, wxSIZE_ALLOW_MINUS_ONE);
}

void FramePlace::KeepOnScreen()
{
    if (!m_placed || m_frame->IsMaximized())
        return;
    const wxRect now = m_frame->GetRect();
    WindowGeometry where;
    where.x = now.x;
    where.y = now.y;
    where.width = now.width;
    where.height = now.height;
    PlaceAt(where);
}

FramePlace::~FramePlace()
{
    m_frame->Unbind(wxEVT_MOVE, &FramePlace::OnMove, this);
    m_frame->Unbind(wxEVT_SIZE, &FramePlace::OnSize, this);
}

void FramePlace::OnMove(wxMoveEvent& event)
{
    event.Skip();
    FollowNormalRect();
}

void FramePlace::OnSize(wxSizeEvent& event)
{
    event.Skip();
    FollowNormalRect();
}

void FramePlace::FollowNormalRect()
{
    if (!m_frame->IsMaximized() && !m_frame->IsIconized() && !m_frame->IsFullScreen())
        m_normalRect = m_frame->GetRect();
}

WindowGeometry FramePlace::Current() const
{
    const bool maximised = m_frame->IsMaximized();
    const wxRect rect = maximised ? m_normalRect : m_frame->GetRect();
    WindowGeometry geometry;
    geometry.x = rect.x;
    geometry.y = rect.y;
    geometry.width = rect.width;
    geometry.height = rect.height;
    geometry.maximised = maximised;
    return geometry;
}
