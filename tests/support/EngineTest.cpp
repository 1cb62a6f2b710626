/*
 * Runs the engine against a simulated camera in virtual time. SetUp points the port, device and
 * lock folders into a new temporary folder, and Connect starts both sides and waits for an
 * identity. Until is the loop that Connect and RunFor rest on: it delivers events, tests the
 * condition, sleeps in real time while Settled reports work under way, and then fires the next
 * timer. Settled compares the program's byte counters, less the bases taken by StartCamera, with
 * the camera's own counts.
 */
#include "support/EngineTest.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <stdlib.h>

#include <wx/app.h>

#include "link/ProceduryOgolne.h"
#include "link/SearchProbe.h"
#include "link/SharedState.h"
#include "serial/CComm.h"
#include "serial/PortLock.h"
#include "serial/PortPath.h"
#include "serial/ReceiveThread.h"
#include "support/TimeBounds.h"

namespace fs = std::filesystem;

namespace {

// How long the line may stay busy (in real time) before the test calls it
// stuck: far above any answer, the machine is shared and the sanitizer
// builds are slow.
constexpr int SETTLE_REAL_MS = Bound(20000);

}  // namespace

bool EngineTest::Idle() { return RequestListIdle() && linkState.connectionState == STATE_IDLE; }

void EngineTest::SetUp()
{
    // A writable array, because mkdtemp replaces the X's in place.
    char templ[] = "/tmp/fototevo3-engine-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    folder_ = templ;
    for (const char* sub : {"/links", "/dev", "/lock"})
        fs::create_directory(folder_ + sub);
    SetPortLinkFolder(LinkFolder());
    SetDeviceFolder(folder_ + "/dev");
    SetLockFolder(folder_ + "/lock");
}

void EngineTest::TearDown()
{
    if (engine)
        engine->Stop();
    engine.reset();
    camera.reset();
    SetLockFolder("");
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

bool EngineTest::StartCamera(int port)
{
    // Without this reset the new camera would be built while the old one still exists, since the
    // assignment frees the old object last.
    camera.reset();
    camera = std::make_unique<tevo3sim::Camera>(simOptions);
    // The program's counters run on from one camera to the next. With bytesSent at 500 here and
    // 520 later, 20 is compared with the new camera's BytesTaken.
    sentBase_ = serialState.bytesSent;
    takenBase_ = serialState.bytesTaken;
    sentSeen_ = 0;
    return camera->Start() && camera->LinkAsPort(LinkFolder(), port);
}

void EngineTest::StopCamera()
{
    if (camera)
        camera->Stop();
}

void EngineTest::StartEngine()
{
    if (!engine)
        engine = std::make_unique<CameraEngine>(view, &clock);
}

void EngineTest::Connect()
{
    ASSERT_TRUE(StartCamera());
    StartEngine();
    serialState.portNumber = 1;
    serialState.speedIndex = uint8_t(simOptions.speedIndex);
    // Counted before the search, so that an identity from an earlier Connect cannot end the wait.
    const size_t before = view.identities.size();
    ProceduryOgolne().StartDeviceSearch();
    ASSERT_TRUE(Until([&] { return view.identities.size() > before && Idle(); })) << Calls();
}

void EngineTest::Deliver()
{
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
}

bool EngineTest::Settled() const
{
    if (wxTheApp && wxTheApp->HasPendingEvents())
        return false;
    if (SearchProbeRunning())
        return false;
    if (camera && camera->Running()) {
        // Bytes for a camera that is gone never leave.
        if (serialState.rxThreadRun && serialState.txNext.load() != serialState.txEnd.load())
            return false;
        if (serialState.bytesSent - sentBase_ != camera->BytesTaken())
            return false;
        // Bytes the camera wrote are compared only while the program holds the port open.
        if (CComm::portHandle > 0 && serialState.bytesTaken - takenBase_ != camera->BytesWritten())
            return false;
    }
    return true;
}

bool EngineTest::Until(const std::function<bool()>& done, int64_t ms)
{
    using Real = std::chrono::steady_clock;
    const int64_t limit = clock.NowMs() + ms;
    auto stuckAt = Real::now() + std::chrono::milliseconds(SETTLE_REAL_MS);
    for (;;) {
        Deliver();
        // Tested before Settled, so Until may return true with bytes still moving.
        if (done())
            return true;
        if (!Settled()) {
            if (Real::now() > stuckAt) {
                ADD_FAILURE() << "the line does not settle: sent " << serialState.bytesSent - sentBase_
                              << ", the camera took " << (camera ? camera->BytesTaken() : 0)
                              << " and wrote " << (camera ? camera->BytesWritten() : 0)
                              << ", taken " << serialState.bytesTaken - takenBase_;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        // A timer due exactly at the limit still fires. A later one does not, and the clock stays
        // where the last timer left it.
        const std::optional<int64_t> next = clock.NextDue();
        if (!next || *next > limit)
            return false;
        clock.FireNext();
        // Each fired timer gets a fresh real-time allowance, so a long run of timers does not
        // count as stuck.
        stuckAt = Real::now() + std::chrono::milliseconds(SETTLE_REAL_MS);
    }
}

void EngineTest::RunFor(int64_t ms)
{
    const int64_t end = clock.NowMs() + ms;
    // The condition never holds, so this fires the timers due in the span. If the last one came
    // 800 ms into a span of 1000, the Advance below adds the other 200.
    Until([] { return false; }, ms);
    if (clock.NowMs() < end)
        clock.Advance(end - clock.NowMs());
}

std::vector<std::string> EngineTest::SentToCamera() const
{
    if (!camera)
        return {};
    std::vector<std::string> all = camera->Received();
    // Also keeps the range below from starting past its end, as it could if the list were shorter
    // than the mark.
    if (sentSeen_ >= all.size())
        return {};
    return std::vector<std::string>(all.begin() + long(sentSeen_), all.end());
}

void EngineTest::ClearSent() { sentSeen_ = camera ? camera->Received().size() : 0; }

std::string EngineTest::Calls() const
{
    std::string text = "view calls:\n";
    for (const std::string& line : view.lines)
        text += "  " + line + "\n";
    return text;
}
