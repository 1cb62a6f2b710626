// The photo settings of the "Foto" page against the simulated camera: the
// page read-out, a flag write, a level write and an error answer.
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "service/PhotoReadOut.h"
#include "service/ServiceState.h"
#include "service/TrybSerwisowy.h"
#include "support/EngineTest.h"

namespace {

using Requests = std::vector<std::string>;
using photo_read_out::Framed;
using photo_read_out::PAGE_READ_OUT;
using Codes = std::vector<unsigned>;

void ExpectLevel(const RegisterLevel& level, int32_t min, int32_t max, int32_t value)
{
    EXPECT_EQ(level.min, min);
    EXPECT_EQ(level.max, max);
    EXPECT_EQ(level.value, value);
}

class PhotoPageTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Connect());
        ClearSent();
        ProceduryOgolne().OnPhotoPageShown(1);
        ASSERT_TRUE(Until([this] { return !view.photoSettings.empty() && Idle(); })) << Calls();
    }
};

}  // namespace

TEST_F(PhotoPageTest, PageReadsModesLevelsAndFlagsFromTheCamera)
{
    EXPECT_EQ(SentToCamera(), Framed(PAGE_READ_OUT));
    EXPECT_LT(view.Find("PhotoSettingsCleared"), view.Find("PhotoSettings 1")) << Calls();
    ASSERT_EQ(view.photoSettings.size(), 1u) << Calls();
    const PhotoSettingsValues& values = view.photoSettings[0];

    ASSERT_EQ(values.modes.size(), 3u);
    EXPECT_EQ(values.modes[2], "(3)Night");

    ExpectLevel(values.brightness, 0, 255, 128);
    ExpectLevel(values.contrast, 0, 63, 32);
    ExpectLevel(values.colour, 0, 15, 8);

    // Flags 1, 2, 3 and 5 are described; 4 and 6 have no tag and get no label.
    const std::vector<std::pair<int, wxString>> labels{{1, "Auto AE"}, {2, "Flash"}, {3, "Mirror"}, {5, "Night mode"}};
    EXPECT_EQ(values.flagLabels, labels);
    // 1 and 3 are set.
    EXPECT_EQ(values.flags & 0x3Fu, 0x05u);
    EXPECT_TRUE(view.asked.empty()) << Calls();
}

TEST_F(PhotoPageTest, FlagWriteRereadsTheValuesAndReports)
{
    ClearSent();
    TrybSerwisowy().SetPhotoFlag(1, false);
    ASSERT_TRUE(Until([this] { return view.photoSettings.size() > 1 && Idle(); })) << Calls();
    EXPECT_EQ(view.CodesAsked(), Codes{MSG_SETTINGS_CHANGED});
    EXPECT_EQ(view.TextsAsked()[0], wxString::FromUTF8("Ustawienia zostały zmienione"));
    Requests expected{"ATS404= 1=0 2=0 3=1 5=0\r"};
    expected.insert(expected.end(), PAGE_READ_OUT.begin() + 1, PAGE_READ_OUT.end());
    EXPECT_EQ(SentToCamera(), Framed(expected));
    EXPECT_EQ(view.photoSettings.back().flags & 0x3Fu, 0x04u);
}

TEST_F(PhotoPageTest, LevelWriteSendsTheLevel)
{
    ClearSent();
    TrybSerwisowy().SetBrightness(127);
    ASSERT_TRUE(Until([] { return Idle(); })) << Calls();
    EXPECT_EQ(SentToCamera(), Framed({"ATS400=127\r"}));
    EXPECT_EQ(serviceState.s400Value, 127);
    EXPECT_TRUE(view.asked.empty()) << Calls();
}

TEST_F(PhotoPageTest, ErrorAnswerIsShownAndTheListEnds)
{
    camera->ErrorFor("ATS400=", 7, 1);
    ClearSent();
    TrybSerwisowy().SetBrightness(51);
    ASSERT_TRUE(Until([] { return Idle(); })) << Calls();
    EXPECT_EQ(view.CodesAsked(), Codes{MSG_DEVICE_ERROR});
    EXPECT_EQ(view.TextsAsked()[0], wxString::FromUTF8("Odebrany komunikat błędu:\n  (7)  \nbłąd przesłanego "
                                                       "parametru (błędny string lub zakres)"));
    // The list has ended: the next level is written at once.
    TrybSerwisowy().SetContrast(6);
    ASSERT_TRUE(Until([] { return Idle(); })) << Calls();
    RunFor(300);
    EXPECT_EQ(SentToCamera(), (Requests{"+++", "ATS400=51\r", "ATO\r", "+++", "ATS401=6\r", "ATO\r"}));
    EXPECT_EQ(view.asked.size(), 1u) << Calls();
}
