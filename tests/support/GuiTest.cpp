/*
 * Sets up a wx application without entering its main loop, so that the test stays in control.
 * InitGuiApp makes an event loop active but does not run it; WaitFor and Pump turn it in small
 * steps through DispatchOnce, and ShutdownGuiApp takes it all down.
 */
#include "support/GuiTest.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

wxGUIEventLoop* testLoop = nullptr;

}  // namespace

bool InitGuiApp(int& argc, char** argv)
{
    if (wxTheApp)
        return true;
    // Set before wxEntryStart, which then uses this object; wxEntryCleanup deletes it.
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv))
        return false;
    if (!wxTheApp->CallOnInit())
        return false;
    testLoop = new wxGUIEventLoop;
    wxEventLoopBase::SetActive(testLoop);
    return true;
}

void ShutdownGuiApp()
{
    if (!wxTheApp)
        return;
    Pump(50);
    // The loop is made inactive first, so that wx holds no pointer to it once it is deleted.
    wxEventLoopBase::SetActive(nullptr);
    delete testLoop;
    testLoop = nullptr;
    wxEntryCleanup();
}

static void DispatchOnce()
{
    // While a modal dialog is open the active loop is the dialog's own, so that one is turned
    // first.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop)
        loop = testLoop;
    // Waits 2 ms at most, so WaitFor tests its condition again soon even when no event comes.
    if (loop)
        loop->DispatchTimeout(2);
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();  // idle handlers and the deletion of destroyed windows
    }
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end)
            return pred();
        DispatchOnce();
    }
    return true;
}

void Pump(int ms)
{
    WaitFor([] { return false; }, ms);
}

ScopedWorkDir::ScopedWorkDir()
{
    char templ[] = "/tmp/fototevo3-test-XXXXXX";
    const char* made = mkdtemp(templ);
    path_ = made ? made : "/tmp";
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

ScopedWorkDir::~ScopedWorkDir()
{
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}
