// Test main for the engine's tests without a window: the toolkit's base
// library set up once, and its assertions turned into test failures.
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/string.h>

static void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    ADD_FAILURE() << "wx assertion at " << file.utf8_string() << ":" << line << " in " << func.utf8_string()
                  << ": " << cond.utf8_string() << " " << msg.utf8_string();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "cannot initialise the toolkit's base library\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    return RUN_ALL_TESTS();
}
