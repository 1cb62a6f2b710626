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
    if (remembered.x || remembered.y || remembered.width || remembered.height) {
        const wxRect now = frame->GetRect();
        const ScreenRect place =
            PlaceWindow(remembered, ScreenRect{now.x, now.y, now.width, now.height}, Screens());
        frame->SetSize(place.x, place.y, place.width, place.height, wxSIZE_ALLOW_MINUS_ONE);
    }
    m_normalRect = frame->GetRect();
    if (remembered.maximised.value_or(false))
        frame->Maximize();
    frame->Bind(wxEVT_MOVE, &FramePlace::OnMove, this);
    frame->Bind(wxEVT_SIZE, &FramePlace::OnSize, this);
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
