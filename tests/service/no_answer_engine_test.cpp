// A camera that stays silent: the question "Urządzenie nie odpowiada..."
// and what each answer does to the running list.
#include "engine/OperationGate.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "support/EngineTest.h"

namespace {

using Requests = std::vector<std::string>;

class NoAnswerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Connect());
        ClearSent();
        camera->IgnoreFor("AT$C=", 1);
        ChangeAliasWhenListEnds("Cam2");
    }
};

}  // namespace

TEST_F(NoAnswerTest, AnswerNoAbandonsTheList)
{
    view.answers[MSG_NO_RESPONSE_RETRY] = ANSWER_NO;
    ASSERT_TRUE(Until([&] { return !view.asked.empty() && RequestListIdle(); })) << Calls();
    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_NO_RESPONSE_RETRY});
    EXPECT_EQ(view.TextsAsked()[0], wxString::FromUTF8("Urządzenie nie odpowiada, ponowić próbę połączenia?"));
    EXPECT_EQ(linkState.requestCursor, linkState.requestList);
    EXPECT_EQ(linkState.connectionState, STATE_IDLE);
    RunFor(1500);  // no second question, nothing more sent
    EXPECT_EQ(view.asked.size(), 1u);
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT$C=Cam2\r"}));
}

TEST_F(NoAnswerTest, AnswerYesEscapesAgainAndResumesAfterTheSilentStep)
{
    view.answers[MSG_NO_RESPONSE_RETRY] = ANSWER_YES;
    ASSERT_TRUE(Until([] { return RequestListIdle() && linkState.followUpAction == FOLLOW_UP_CLOCK; }))
        << Calls();
    EXPECT_EQ(view.CodesAsked(), (std::vector<unsigned>{MSG_NO_RESPONSE_RETRY, MSG_ALIAS_CHANGED}));
    EXPECT_EQ(view.TextsAsked()[1], wxString::FromUTF8("Zmieniono alias urządzenia"));
    // The unanswered write is not asked again: after the escape's "OK" the
    // list goes on with "ATO".
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "AT$C=Cam2\r", "+++", "ATO\r"}));
    EXPECT_EQ(linkState.connectionState, STATE_IDLE);
}
