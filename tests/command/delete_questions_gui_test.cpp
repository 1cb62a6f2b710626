// The safe answer to a delete question is the default: Enter on the real box
// keeps the file. (What the questions say and what a delete does are the
// engine's: delete_questions_engine_test.cpp.)
#include <string>
#include <vector>

#include <wx/textctrl.h>
#include <wx/timer.h>

#include "CardFixture.h"
#include "app/MainWindowParts.h"
#include "support/RealMessageBox.h"

class DeleteQuestionsTest : public CardFrameTest {
protected:
    void SetUp() override
    {
        CardFrameTest::SetUp();
        OpenWithDcimListed();
    }
};

// On the real GTK box No is the default button: Enter keeps the file (it
// answered Yes before).
TEST_F(DeleteQuestionsTest, EnterOnTheRealBoxKeepsTheFile)
{
    RealMessageBox seen;
    wxTimer enter;
    enter.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        seen = FindRealMessageBox();
        if (seen.dialog)
            PressEnterOn(seen);
        else
            enter.StartOnce(100);
    });
    enter.StartOnce(300);
    wxTimer giveUp;  // a box Enter does not close must not hold the test
    giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ADD_FAILURE() << "Enter did not close the box";
        AnswerRealMessageBox(FindRealMessageBox(), GTK_RESPONSE_NO);
    });
    giveUp.StartOnce(10000);

    SelectOnlyCardNode(Node("/DCIM/IMG00002.JPG"));
    {
        RealMessageBoxes real;
        Click(PhotoButton(5));
    }
    giveUp.Stop();
    enter.Stop();

    ASSERT_NE(seen.dialog, nullptr);
    EXPECT_EQ(seen.text, "Czy skasować plik?\nIMG00002.JPG");
    EXPECT_TRUE(seen.noIsDefault);
    Pump(300);
    EXPECT_TRUE(SentFrames().empty());
    EXPECT_TRUE(Node("/DCIM/IMG00002.JPG").IsOk());
    EXPECT_FALSE(CardFile("/DCIM/IMG00002.JPG").empty());
}
