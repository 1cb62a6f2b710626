// The message catalogue: the box each code shows through the window's view
// and the answer it returns to the engine.
#include "link/ProceduryOgolne.h"
#include "support/SimFixture.h"

namespace {

class MessagesTest : public WindowTest {};

}  // namespace

TEST_F(MessagesTest, UnlistedCodeShowsNothingAndReturnsNoEntry)
{
    for (unsigned code : {2u, 24u, 31u, 33u, 1000u})
        EXPECT_EQ(ProceduryOgolne().ShowMessage(code, "abc"), ANSWER_NO_ENTRY) << code;
}

TEST_F(MessagesTest, DeviceErrorShowsTheExtraTextOnItsOwnLine)
{
    wxString text;
    int answer = 0;
    wxTEST_DIALOG(answer = ProceduryOgolne().ShowMessage(MSG_DEVICE_ERROR, "abc"), ExpectMessageBox(wxOK, &text));
    EXPECT_EQ(answer, ANSWER_OK);
    EXPECT_EQ(text, wxString::FromUTF8("Odebrany komunikat błędu:\nabc"));
}

TEST_F(MessagesTest, RetryQuestionReturnsTheButtonPressed)
{
    const struct { int button, answer; } cases[] = {{wxNO, ANSWER_NO}, {wxYES, ANSWER_YES}};
    for (const auto& c : cases) {
        wxString text;
        int answer = 0;
        wxTEST_DIALOG(answer = ProceduryOgolne().ShowMessage(MSG_NO_RESPONSE_RETRY, "ignored"),
                      ExpectMessageBox(c.button, &text));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(text, wxString::FromUTF8("Urządzenie nie odpowiada, ponowić próbę połączenia?"));
    }
}
