// A slider's value changed without a drag (arrow and page keys, the mouse
// wheel) becomes the thumb-release event a drag ends with, once the slider
// has been still for SLIDER_SETTLE_MS; a released drag still reports at once
// and cancels the one pending. So every way of moving a slider reaches the
// same handler, once per settled value, not once per key press.
#pragma once

#include <climits>
#include <functional>
#include <wx/event.h>
#include <wx/timer.h>

class wxSlider;

constexpr int SLIDER_SETTLE_MS = 300;

class SliderSettle : public wxEvtHandler {
public:
    using Release = std::function<void(wxScrollEvent&)>;
    // Listens on `slider` until destroyed; `release` gets every thumb release.
    SliderSettle(wxSlider* slider, Release release);
    ~SliderSettle() override;
    SliderSettle(const SliderSettle&) = delete;
    SliderSettle& operator=(const SliderSettle&) = delete;

    bool Pending() const { return timer_.IsRunning(); }

private:
    void OnChanged(wxScrollEvent& event);
    void OnThumbRelease(wxScrollEvent& event);
    void OnTimer(wxTimerEvent& event);
    void Report(wxScrollEvent& release);

    wxSlider* slider_;
    Release release_;
    wxTimer timer_;  // one-shot, restarted by each change not made by a drag
    int reported_ = -1;  // slider value last handed to `release_`; -1 before the first
};
