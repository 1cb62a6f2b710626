// wxThread needs the framework's modules initialised; no application window.
// The device folder is an empty one, so that no port number reaches the
// machine's own serial devices.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "support/DeviceFolder.h"

namespace {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(wxInitialize()); }
    void TearDown() override { wxUninitialize(); }
};

[[maybe_unused]] ::testing::Environment* const wxEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);
[[maybe_unused]] ::testing::Environment* const deviceFolder =
    ::testing::AddGlobalTestEnvironment(new DeviceFolderEnvironment);

}  // namespace

// Read by ThreadSanitizer builds only. A detached wxThread locks a mutex of
// the (uninstrumented) wx base library on its way out, and the process
// destroys that mutex at exit; nothing joins a detached thread, so the
// sanitizer sees no ordering between the two. Only reports that involve
// destroying a mutex are dropped: a suppression by library would also hide
// every race of the receive thread, whose stack starts inside wx.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:pthread_mutex_destroy\n";
}
