// The message catalogue as the engine uses it: a code it does not list asks
// the view nothing.
#include "link/ProceduryOgolne.h"
#include "support/EngineTest.h"

namespace {

class MessagesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        StartEngine();
    }
};

}  // namespace

TEST_F(MessagesTest, UnlistedCodeAsksNothingAndReturnsNoEntry)
{
    view.answers[2] = ANSWER_YES;  // would be answered if it reached the view
    for (unsigned code : {2u, 24u, 31u, 33u, 1000u})
        EXPECT_EQ(ProceduryOgolne().ShowMessage(code, "abc"), ANSWER_NO_ENTRY) << code;
    EXPECT_TRUE(view.asked.empty()) << Calls();
}
