// EngineTest: the camera engine without a window, on a clock the test turns,
// against a simulated camera in the same process.
//
// The fixture makes a fresh folder whose ports/com<simPort> links to the
// camera's pseudo-terminal (no search reaches the machine's own ports or
// lock files), starts the camera and an engine that tells a RecordingView.
// Until() runs the engine: it delivers the receive thread's wake-ups, and
// only when the line has settled (every byte either side wrote has been
// taken and answered, no probe runs, nothing waits to be handled) does it
// move the clock to the next timer. A silent camera's 2.5 s deadline thus
// costs no waiting, and a deadline never fires before the answer that
// would have beaten it.
//
//     TEST_F(EngineTest, Something) {
//         ASSERT_NO_FATAL_FAILURE(Connect());
//         ClearSent();
//         ProceduryOgolne().OnPhotoPageShown(1);
//         ASSERT_TRUE(Until([] { return Idle(); }));
//         EXPECT_EQ(SentToCamera().front(), "+++");
//     }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <wx/string.h>

#include "engine/CameraEngine.h"
#include "sim/Tevo3Sim.h"
#include "support/RecordingView.h"
#include "support/TestClock.h"

// Test failures print the engine's texts readably.
inline void PrintTo(const wxString& text, std::ostream* out) { *out << '"' << text.utf8_string() << '"'; }

class EngineTest : public ::testing::Test {
public:
    // How long (on the test clock) an operation may take before Until gives up.
    static constexpr int64_t OPERATION_MS = 120000;

    // Connected, no list running.
    static bool Idle();

protected:
    // ---- Set-up, to be changed before Connect() or StartCamera() -------------
    tevo3sim::Options simOptions;  // the camera (speedIndex, alias, card, ...)

    void SetUp() override;
    void TearDown() override;

    // Starts the camera (a new one in place of a running one) as
    // ports/com<port>. False when its pseudo-terminal cannot be opened.
    bool StartCamera(int port = 1);
    // Stops the camera: its device disappears, as an unplugged one.
    void StopCamera();
    // Makes the engine (when there is none) on the test clock.
    void StartEngine();
    // Starts the camera and the engine and searches as the window does with a
    // remembered port and speed: the search connects on its first step and
    // reads the camera's identity.
    void Connect();

    // Runs the engine until `done` holds (checked whenever something
    // happened) or the test clock has moved `ms` on with nothing left to do
    // before; false then. A line that does not settle within a long real
    // time fails the test.
    bool Until(const std::function<bool()>& done, int64_t ms = OPERATION_MS);
    // Runs the engine for `ms` on the test clock: everything due in that
    // time happens, in order.
    void RunFor(int64_t ms);
    // True when no byte is on its way or waits to be answered or handled.
    bool Settled() const;

    // Every request the camera received since the last ClearSent(), byte for byte.
    std::vector<std::string> SentToCamera() const;
    void ClearSent();

    // The view's calls, one per line, for a failure message.
    std::string Calls() const;

    const std::string& Folder() const { return folder_; }
    std::string LinkFolder() const { return folder_ + "/links"; }

    TestClock clock;
    RecordingView view;  // outlives the engine
    std::unique_ptr<tevo3sim::Camera> camera;
    std::unique_ptr<CameraEngine> engine;

private:
    // Hands the receive thread's and the probe's news to the engine.
    static void Deliver();

    std::string folder_;
    size_t sentSeen_ = 0;
    uint64_t sentBase_ = 0;   // the program's byte counts when the camera started
    uint64_t takenBase_ = 0;
};
