#include "app/SliderSettle.h"

#include <utility>
#include <wx/slider.h>
#include <wx/utils.h>

SliderSettle::SliderSettle(wxSlider* slider, Release release)
    : slider_(slider), release_(std::move(release)), timer_(this)
{
    // GTK reports "changed" for keys, the wheel and a click on the track, but
    // not while a thumb is dragged; a drag ends with the thumb release.
    slider_->Bind(wxEVT_SCROLL_CHANGED, &SliderSettle::OnChanged, this);
    slider_->Bind(wxEVT_SCROLL_THUMBRELEASE, &SliderSettle::OnThumbRelease, this);
    Bind(wxEVT_TIMER, &SliderSettle::OnTimer, this);
}

SliderSettle::~SliderSettle()
{
    timer_.Stop();
    slider_->Unbind(wxEVT_SCROLL_CHANGED, &SliderSettle::OnChanged, this);
    slider_->Unbind(wxEVT_SCROLL_THUMBRELEASE, &SliderSettle::OnThumbRelease, this);
}

void SliderSettle::OnChanged(wxScrollEvent& event)
{
    event.Skip();
    timer_.StartOnce(SLIDER_SETTLE_MS);
}

void SliderSettle::OnThumbRelease(wxScrollEvent& event)
{
    timer_.Stop();
    Report(event);
}

void SliderSettle::Report(wxScrollEvent& release)
{
    reported_ = slider_->GetValue();
    release_(release);
}

void SliderSettle::OnTimer(wxTimerEvent&)
{
    // A thumb held at either end of the track reports "changed" while the
    // button is still down: its release will come.
    if (wxGetMouseState().LeftIsDown()) {
        timer_.StartOnce(SLIDER_SETTLE_MS);
        return;
    }
    // GTK may settle a released thumb with one more "changed": the value
    // has been reported already.
    if (slider_->GetValue() == reported_)
        return;
    wxScrollEvent release(wxEVT_SCROLL_THUMBRELEASE, slider_->GetId(), slider_->GetValue(),
                          wxHORIZONTAL);
    release.SetEventObject(slider_);
    Report(release);
}
