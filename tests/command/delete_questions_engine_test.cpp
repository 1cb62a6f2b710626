// A delete says what it deletes before and after: the question names the
// file, or the folder with the number of its files (or that it has not been
// read), the card's root is asked about twice, and the device log names what
// went.
#include <string>
#include <vector>

#include "CardEngine.h"

namespace {

const char* const ROOT_QUESTION =
    "To jest katalog główny karty pamięci.\nCzy na pewno skasować całą jego zawartość?";

class DeleteQuestionsTest : public CardEngineTest {
protected:
    void SetUp() override
    {
        CardEngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenWithDcimListed());
    }

    // Deletes `path` as the delete button does with it selected, the
    // questions answered by `answers` (folder or file, then the root's);
    // returns the texts of the questions asked.
    std::vector<wxString> Delete(const std::string& path, int answer, int rootAnswer = ANSWER_NO)
    {
        view.answers[MSG_CONFIRM_DELETE_FILE] = answer;
        view.answers[MSG_CONFIRM_DELETE_FOLDER] = answer;
        view.answers[MSG_CONFIRM_DELETE_ROOT] = rootAnswer;
        const size_t from = view.asked.size();
        TrybPolecen().DeleteCardEntry(CardText(path));
        EXPECT_TRUE(Done()) << Calls();
        RunFor(200);
        return view.TextsAsked(from);
    }
};

}  // namespace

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
        EXPECT_EQ(Delete(c.path, ANSWER_NO), std::vector<wxString>{wxString::FromUTF8(c.question)});
    }
    EXPECT_TRUE(SentFrames().empty());
    EXPECT_EQ(Listed("/DCIM/").size(), 4u);
}

// The root's contents are asked about a second time; No there keeps them,
// Yes deletes them and the log says so.
TEST_F(DeleteQuestionsTest, RootIsAskedAboutTwice)
{
    const std::vector<wxString> texts = Delete("/", ANSWER_YES, ANSWER_NO);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].StartsWith(
        wxString::FromUTF8("Czy skasować zawartość podkatalogu?\n/\nLiczba plików w katalogu: 1")))
        << texts[0];
    EXPECT_EQ(texts[1], wxString::FromUTF8(ROOT_QUESTION));
    EXPECT_TRUE(SentFrames().empty());
    EXPECT_FALSE(CardFile("/NOTES.TXT").empty());

    EXPECT_EQ(Delete("/", ANSWER_YES, ANSWER_YES).size(), 2u);
    EXPECT_EQ(SentFrames(), (Frames{"$_F0\r", "$_U1\r/", "$_F0\r"}));
    EXPECT_TRUE(view.log.EndsWith(wxString::FromUTF8("skasowano zawartość katalogu /\n"))) << view.log;
    EXPECT_EQ(view.Count("CardEntryRemoved /"), 1);
}

// After a delete the log names the file; the view is told it is gone.
TEST_F(DeleteQuestionsTest, DeletedFileIsNamedInTheLog)
{
    Delete("/DCIM/IMG00002.JPG", ANSWER_YES);
    EXPECT_TRUE(view.log.EndsWith("skasowano plik /DCIM/IMG00002.JPG\n")) << view.log;
    EXPECT_EQ(view.Count("CardEntryRemoved /DCIM/IMG00002.JPG"), 1);
    EXPECT_TRUE(CardFile("/DCIM/IMG00002.JPG").empty());
}
