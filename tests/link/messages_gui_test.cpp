// The message catalogue: the box each code shows through the window's view
// and the answer it returns to the engine (a code it does not list:
// messages_engine_test.cpp).
#include <wx/menu.h>

#include "app/BuildInfo.h"
#include "app/FotoTevo3Frame.h"
#include "link/ProceduryOgolne.h"
#include "support/SimFixture.h"

namespace {

class MessagesTest : public WindowTest {};

// The real window, for its menu.
class AboutBoxTest : public SimFrameTest {};

}  // namespace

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

// The about box names the version the program was built as, the one
// --version prints.
TEST_F(AboutBoxTest, NamesTheBuildsVersion)
{
    const int item = frame->GetMenuBar()->FindMenuItem("Info", "Info");
    ASSERT_NE(item, wxNOT_FOUND);
    wxString text;
    wxTEST_DIALOG(
        {
            wxCommandEvent event(wxEVT_MENU, item);
            frame->GetEventHandler()->ProcessEvent(event);
        },
        ExpectMessageBox(wxOK, &text));
    EXPECT_TRUE(text.Contains(wxString("\nwersja ") + FOTOTEVO3_VERSION + "\n")) << text.utf8_string();
    EXPECT_FALSE(text.Contains("1-03-7")) << text.utf8_string();
}
