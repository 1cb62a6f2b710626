// Test main for window tests: one wx application object for the whole run,
// toolkit assertions turned into test failures instead of modal boxes, an
// empty device folder, so that no search reaches the machine's ports, and the
// window's view for engine calls made without a window (a window's engine
// tells its own window while it exists).
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include "app/WindowView.h"
#include "support/DeviceFolder.h"
#include "support/GuiTest.h"

static void FailOnAssert(const wxString& file, int line, const wxString& func,
                         const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "wx assertion at " << file.utf8_string() << ":" << line << " in "
                  << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DeviceFolderEnvironment);
    if (!InitGuiApp(argc, argv)) {
        fprintf(stderr, "cannot initialise the toolkit (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    WindowView view;
    SetCameraView(&view);
    const int result = RUN_ALL_TESTS();
    SetCameraView(nullptr);
    ShutdownGuiApp();
    return result;
}
