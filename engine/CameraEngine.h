// The camera engine's own event handler: the four pacing timers, the wake-up
// by the receive thread, and the order in which the engine stops. The
// program's event loop drives it (the window's, or a console loop without
// a display); what the engine has to say goes to the view it is given.
#pragma once

#include <memory>

#include <wx/event.h>

class CameraView;
class EngineClock;
class EngineTimer;

class CameraEngine : public wxEvtHandler {
public:
    // Starts from the process's first state (not connected, nothing in the
    // buffer) and tells `view` from now on; the view must outlive the engine,
    // which gives the view before it back when it goes. Its timers and time
    // stamps run on `clock` (null: the toolkit's timers), which must outlive it.
    explicit CameraEngine(CameraView& view, EngineClock* clock = nullptr);
    ~CameraEngine() override;
    CameraEngine(const CameraEngine&) = delete;
    CameraEngine& operator=(const CameraEngine&) = delete;

    // Stops the timers, a running search probe and the receive thread (which
    // closes the port); the engine does nothing more afterwards.
    void Stop();

private:
    void OnSearchTimer();
    void OnReplyTimer();
    void OnPollTimer();
    void OnFollowUpTimer();
    // Called on the receive thread when bytes arrived: queues OnDataArrived.
    static void NotifyDataArrived(void* engine);
    // Handles the new bytes at once, as a poll tick would.
    void OnDataArrived();
    // Runs the poll timer only while an answer or a deferred loss is awaited.
    void PollOnlyWhileAwaited();

    EngineClock& clock_;
    std::unique_ptr<EngineTimer> searchTimer_;
    std::unique_ptr<EngineTimer> replyTimer_;
    std::unique_ptr<EngineTimer> pollTimer_;
    std::unique_ptr<EngineTimer> followUpTimer_;
    CameraView* previousView_;
    bool stopped_ = false;
};
