// An import's time: it ends with its last file, not when its summary is told
// after a question the user took long to answer.
#include "command/CardImport.h"
#include "link/ProceduryOgolne.h"
#include "support/EngineTest.h"

namespace {

class ImportTimeTest : public EngineTest {
protected:
    void StartImport(const std::string& destination)
    {
        ImportRequest request;
        request.selection.cardPaths = {"/"};
        request.destination = wxString::FromUTF8(destination);
        ASSERT_TRUE(::StartImport(request));
    }
};

}  // namespace

TEST_F(ImportTimeTest, BoxesOpenAfterTheLastFileDoNotCount)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::string destination = Folder() + "/imported";

    // A camera pulled during the second file; the box that says so stays
    // open a minute.
    int files = 0;
    view.onCall = [&](const std::string& call) {
        if (call.rfind("ImportFileWritten", 0) == 0 && ++files == 1)
            StopCamera();
    };
    view.whileAsked = [&](unsigned code) {
        if (code == MSG_CONNECTION_LOST)
            RunFor(60000);
    };
    StartImport(destination);
    ASSERT_TRUE(Until([&] { return view.importEnded; })) << Calls();
    EXPECT_EQ(view.importSummary.end, ImportEnd::CameraLost);
    EXPECT_TRUE(view.WasAsked(MSG_CONNECTION_LOST)) << Calls();
    EXPECT_LT(view.importSummary.elapsedMs, 30000);
}
