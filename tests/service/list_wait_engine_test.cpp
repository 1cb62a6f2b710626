// An operation asked for while a request list runs waits for that list to
// end. Started at once, its "+++" emptied the receive ring while the answer
// to the clock read (every three seconds on the settings page) was still
// arriving: at 1200 bit/s the next answer line was lost and a false "no
// answer" question followed.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/OperationGate.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "support/EngineTest.h"

namespace {

using Requests = std::vector<std::string>;

const Requests CLOCK_READ = {"+++", "ATS230>\r", "ATS231>\r", "ATO\r"};

class ListWaitTest : public EngineTest {
protected:
    // Every byte at the line rate of 1200 bit/s: an answer line takes tens of
    // milliseconds, so a request right after another falls into its answer.
    void SetUp() override
    {
        EngineTest::SetUp();
        simOptions.speedIndex = 0;
        simOptions.paceBytes = true;
        ASSERT_NO_FATAL_FAILURE(Connect());
        ClearSent();
        // The next clock read has asked for the time; its answer is on the way.
        ASSERT_TRUE(Until([this] { return SentToCamera().size() >= 2; })) << Calls();
        ASSERT_EQ(SentToCamera()[1], "ATS230>\r");
    }

    // The first `count` requests since the clock read began.
    Requests First(size_t count) const
    {
        const Requests sent = SentToCamera();
        return Requests(sent.begin(), sent.begin() + long(std::min(count, sent.size())));
    }
};

}  // namespace

// Asked twice during the clock read: the alias is written once, after the
// clock read has ended, and the only question is the report of the change.
TEST_F(ListWaitTest, AliasAskedForDuringTheClockReadWaitsForItToEnd)
{
    ChangeAliasWhenListEnds("NOWY");
    ChangeAliasWhenListEnds("NOWY");
    ASSERT_TRUE(Until([this] {
        return SentToCamera().size() >= 7 && RequestListIdle() && linkState.followUpAction == FOLLOW_UP_CLOCK;
    })) << Calls();
    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>{MSG_ALIAS_CHANGED});
    EXPECT_EQ(view.TextsAsked()[0], wxString::FromUTF8("Zmieniono alias urządzenia"));
    Requests expected = CLOCK_READ;
    expected.insert(expected.end(), {"+++", "AT$C=NOWY\r", "ATO\r"});
    EXPECT_EQ(First(7), expected);
    RunFor(500);
    const Requests sent = SentToCamera();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "AT$C=NOWY\r"), 1);
    EXPECT_EQ(view.asked.size(), 1u) << Calls();
}

// The photo page shown during the clock read reads the photo settings once
// the clock read has ended.
TEST_F(ListWaitTest, PhotoPageShownDuringTheClockReadReadsItAfterwards)
{
    ProceduryOgolne().OnPhotoPageShown(1);
    ASSERT_TRUE(Until([this] { return Idle() && !view.photoSettings.empty(); })) << Calls();
    Requests expected = CLOCK_READ;
    expected.push_back("+++");
    EXPECT_EQ(First(5), expected);
    EXPECT_EQ(view.photoSettings.back().modes.size(), 3u);
    EXPECT_TRUE(view.asked.empty()) << Calls();
}
