// A delete says what it deletes before and after, and the safe answer is the
// default: the question names the file, or the folder with the number of its
// files (or that it has not been read), the card's root is asked about twice,
// Enter on the real box keeps the files, and the device log names what went.
#include <string>
#include <vector>

#include <wx/textctrl.h>
#include <wx/timer.h>

#include "CardFixture.h"
#include "app/MainWindowParts.h"
#include "support/RealMessageBox.h"

namespace {

const std::string ROOT_QUESTION =
    "To jest katalog główny karty pamięci.\nCzy na pewno skasować całą jego zawartość?";

}  // namespace

class DeleteQuestionsTest : public CardFrameTest {
protected:
    void SetUp() override
    {
        CardFrameTest::SetUp();
        OpenWithDcimListed();
    }

    // Selects `path` and presses delete; the boxes are answered in turn with
    // `answers`, their texts kept in `texts`.
    void Delete(const wxString& path, std::vector<int> answers, std::vector<std::string>& texts)
    {
        SelectOnlyCardNode(Node(path));
        std::vector<wxString> shown(answers.size());
        switch (answers.size()) {
        case 1:
            wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(answers[0], &shown[0]));
            break;
        case 2:
            wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(answers[0], &shown[0]),
                          ExpectMessageBox(answers[1], &shown[1]));
            break;
        default:
            FAIL() << "one or two boxes";
        }
        for (const wxString& text : shown)
            texts.push_back(text.utf8_string());
        ASSERT_TRUE(WaitDone());
    }
};

// The folder question says what is known of the folder; No sends nothing.
TEST_F(DeleteQuestionsTest, QuestionsNameWhatWouldBeDeleted)
{
    struct Case {
        const char* path;
        const char* question;
    } cases[] = {
        {"/DCIM/IMG00002.JPG", "Czy skasować plik?\nIMG00002.JPG"},
        {"/DCIM/", "Czy skasować zawartość podkatalogu?\n/DCIM/\nLiczba plików w katalogu: 4"},
        {"/EMPTY/",
         "Czy skasować zawartość podkatalogu?\n/EMPTY/\nKatalog nie został odczytany: jego zawartość nie jest znana."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> texts;
        Delete(c.path, {wxNO}, texts);
        EXPECT_EQ(texts, std::vector<std::string>{c.question});
    }
    Pump(200);
    EXPECT_TRUE(SentFrames().empty());
}

// The root's contents are asked about a second time; No there keeps them.
TEST_F(DeleteQuestionsTest, RootIsAskedAboutTwice)
{
    std::vector<std::string> texts;
    Delete("/", {wxYES, wxNO}, texts);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].rfind("Czy skasować zawartość podkatalogu?\n/\nLiczba plików w katalogu: 1", 0) == 0)
        << texts[0];
    EXPECT_EQ(texts[1], ROOT_QUESTION);
    Pump(200);
    EXPECT_TRUE(SentFrames().empty());
    EXPECT_FALSE(CardFile("/NOTES.TXT").empty());

    texts.clear();
    Delete("/", {wxYES, wxYES}, texts);
    EXPECT_EQ(SentFrames(), (std::vector<std::string>{"$_F0\r", "$_U1\r/", "$_F0\r"}));
    EXPECT_TRUE(LogText().EndsWith(wxString::FromUTF8("skasowano zawartość katalogu /\n")));
}

// After a delete the log names the file; the tree loses it.
TEST_F(DeleteQuestionsTest, DeletedFileIsNamedInTheLog)
{
    std::vector<std::string> texts;
    Delete("/DCIM/IMG00002.JPG", {wxYES}, texts);
    EXPECT_TRUE(LogText().EndsWith("skasowano plik /DCIM/IMG00002.JPG\n")) << LogText().utf8_string();
    EXPECT_FALSE(Node("/DCIM/IMG00002.JPG").IsOk());
    EXPECT_TRUE(CardFile("/DCIM/IMG00002.JPG").empty());
}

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
