// The camera engine's own event handler: the four pacing timers, the wake-up
// by the receive thread, and the order in which the engine stops. The
// program's event loop drives it (the window's, or a console loop without
// a display); what the engine has to say goes to the view it is given.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>

class CameraView;

class CameraEngine : public wxEvtHandler {
public:
    // Starts from the process's first state (not connected, nothing in the
    // buffer) and tells `view` from now on; the view must outlive the engine.
    explicit CameraEngine(CameraView& view);
    ~CameraEngine() override;
    CameraEngine(const CameraEngine&) = delete;
    CameraEngine& operator=(const CameraEngine&) = delete;

    // Stops the timers, a running search probe and the receive thread (which
    // closes the port); the engine does nothing more afterwards.
    void Stop();

private:
    void OnSearchTimer(wxTimerEvent& event);
    void OnReplyTimer(wxTimerEvent& event);
    void OnPollTimer(wxTimerEvent& event);
    void OnFollowUpTimer(wxTimerEvent& event);
    // Called on the receive thread when bytes arrived: queues OnDataArrived.
    static void NotifyDataArrived(void* engine);
    // Handles the new bytes at once, as a poll tick would.
    void OnDataArrived();
    // Runs the poll timer only while an answer or a deferred loss is awaited.
    void PollOnlyWhileAwaited();

    // Each timer is its own owner: its event goes to the handler bound on it.
    // (A timer owned by the engine would send the event to the engine, where
    // no handler is bound, and the steps would never run.)
    wxTimer searchTimer_;
    wxTimer replyTimer_;
    wxTimer pollTimer_;
    wxTimer followUpTimer_;
    bool stopped_ = false;
};
