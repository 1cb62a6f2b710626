// wxThread needs the framework's modules initialised; no application window.
#include <gtest/gtest.h>
#include <wx/init.h>

namespace {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(wxInitialize()); }
    void TearDown() override { wxUninitialize(); }
};

[[maybe_unused]] ::testing::Environment* const wxEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace
