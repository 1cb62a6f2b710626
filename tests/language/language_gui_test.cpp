// The window in the environment's language. CTest runs this binary under
// LANG=en_US.UTF-8 (English expected), pl_PL.UTF-8 and C (the Polish source
// texts expected, byte for byte); FOTOTEVO3_EXPECT says which.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/translation.h>

#include "app/FotoTevo3Frame.h"
#include "app/Language.h"
#include "command/TransferNote.h"
#include "command/TransferProgress.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "pictures/FileDialogs.h"
#include "pictures/ProceduryPlikow.h"
#include "service/TrybSerwisowy.h"
#include "support/GuiTest.h"
#include "support/RealMessageBox.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"

namespace {

bool English()
{
    const char* expect = std::getenv("FOTOTEVO3_EXPECT");
    return expect && std::strcmp(expect, "en") == 0;
}

// A text in both languages; the Polish one is the source literal.
struct Both {
    const char* pl;
    const char* en;
};

// Compared as UTF-8, so that a failure prints the texts.
std::string Shown(const Both& text) { return English() ? text.en : text.pl; }
std::string Utf8(const wxString& text) { return text.utf8_string(); }

// The language is chosen once, at start-up, as the program does.
wxString language;

class ChooseLanguage : public ::testing::Environment {
    void SetUp() override { language = UseLanguage(FOTOTEVO3_BUILD_LOCALE_DIR); }
};
const auto* chooseLanguage = ::testing::AddGlobalTestEnvironment(new ChooseLanguage);

class LanguageTest : public WindowTest {
protected:
    void SetUp() override
    {
        frame = new FotoTevo3Frame(nullptr);
        frame->Show();
        Pump(50);
    }
    void TearDown() override
    {
        frame->Close(true);
        Pump(100);
    }

    ScopedWorkDir dir;
    FotoTevo3Frame* frame = nullptr;
};

TEST(LanguageChoice, FollowsTheEnvironment)
{
    EXPECT_EQ(Utf8(language), English() ? "en" : "pl");
    // The toolkit's own texts come from wx3.2-i18n, which has Polish and no English.
    EXPECT_EQ(wxTranslations::Get()->IsLoaded("wxstd-3.2"), !English());
}

// Layout texts of both pages, the menu and a picture-only control's name: a
// text that missed the lookup stays Polish under English, and a catalog
// loaded under C or Polish would change the Polish ones.
TEST_F(LanguageTest, WindowTexts)
{
    wxNotebook* pages = FindWindows<wxNotebook>(frame).at(0);
    EXPECT_EQ(Utf8(pages->GetPageText(0)), Shown({"Ustawienia", "Settings"}));
    EXPECT_EQ(Utf8(pages->GetPageText(1)), Shown({"Foto", "Photo"}));

    wxMenuBar* menus = frame->GetMenuBar();
    EXPECT_EQ(Utf8(menus->GetMenuLabelText(0)), Shown({"Koniec", "Exit"}));
    EXPECT_EQ(Utf8(menus->GetMenu(0)->FindItemByPosition(0)->GetItemLabelText()), Shown({"Zakończ", "Quit"}));

    std::vector<std::string> labels;
    for (wxStaticText* text : FindWindows<wxStaticText>(frame))
        labels.push_back(Utf8(text->GetLabel()));
    const Both expected[] = {
        {"Log podłączonego urządzenia", "Connected device log"},
        {"prędkość", "speed"},
        {"PRZYWRACANIE USTAWIEŃ\nSTANDARDOWYCH", "RESTORING THE STANDARD\nSETTINGS"},
        {"rozmiar pliku do przesłania", "size of the file to transfer"},
    };
    for (const Both& text : expected)
        EXPECT_NE(std::find(labels.begin(), labels.end(), Shown(text)), labels.end())
            << Shown(text);

    EXPECT_NE(FindPlainButton(frame, wxString::FromUTF8(Shown({"USTAWIENIA STANDARDOWE", "STANDARD SETTINGS"}))), nullptr);
    EXPECT_EQ(Utf8(FindSearchButton()->GetName()),
              Shown({"Wyszukaj podłączone urządzenie", "Search for the connected device"}));
}

// The camera's error code is matched in its own bytes ("ERROR") and only the
// program's text for it is translated.
TEST_F(LanguageTest, CameraErrorBox)
{
    wxString text;
    wxTEST_DIALOG(EXPECT_TRUE(TrybSerwisowy().CheckErrorAnswer("ERROR 3\r\n", true)),
                  ExpectMessageBox(&text));
    EXPECT_EQ(Utf8(text), Shown({"Odebrany komunikat błędu:\n  (3)  \nbłąd zapisu do pamięci konfiguracyjnej urządzenia",
                           "Error message received:\n  (3)  \nerror writing the device's configuration memory"}));
}

// The open dialog's title and file types, all pictures first; the patterns
// (of either case) and their order stay as they are.
TEST_F(LanguageTest, OpenDialogTitleAndFileTypes)
{
    struct Recorder : FilePrompt {
        bool ChooseFile(const FilePromptRequest& request, FilePromptAnswer&) override
        {
            seen = request;
            return false;  // cancelled
        }
        bool ChooseFolder(wxWindow*, const wxString&, const wxString&, wxString&) override { return false; }
        FilePromptRequest seen;
    } prompt;
    SetFilePromptForTests(&prompt);
    ProceduryPlikow().ChooseAndOpenFile();
    SetFilePromptForTests(nullptr);
    EXPECT_EQ(Utf8(prompt.seen.title), Shown({"Wybór pliku do otwarcia", "Choose a file to open"}));
    const std::string bmp = "*.[bB][mM][pP]", png = "*.[pP][nN][gG]", jpg = "*.[jJ][pP][gG]",
                      raw = "*.[rR][aA][wW]";
    const std::string all = bmp + ";" + png + ";" + jpg + ";" + raw;
    const std::string pl = "Wszystkie obrazy|" + all + "|obraz BMP (*.bmp)|" + bmp + "|obraz PNG (*.png)|" + png +
                           "|obraz JPG (*.jpg)|" + jpg + "|format RAW (*.raw)|" + raw + "|format dowolny (*.*)|*.*";
    const std::string en = "All pictures|" + all + "|BMP picture (*.bmp)|" + bmp + "|PNG picture (*.png)|" + png +
                           "|JPG picture (*.jpg)|" + jpg + "|RAW format (*.raw)|" + raw + "|any format (*.*)|*.*";
    EXPECT_EQ(Utf8(prompt.seen.wildcard), Shown({pl.c_str(), en.c_str()}));
}

// Counts take the language's plural form; Polish keeps "bajtów" throughout.
TEST(LanguagePlurals, ByteCounts)
{
    struct Case {
        int64_t received, total, elapsedMs;
        Both progress, interrupted;
    };
    const Case cases[] = {
        {1, 1, 0, {"100% · 1 z 1 bajtów", "100% · 1 of 1 byte"},
         {"Pobieranie pliku zostało przerwane\nodebrano 1 z 1 bajtów",
          "The file download was interrupted\nreceived 1 of 1 byte"}},
        {500, 1000, 0, {"50% · 500 z 1000 bajtów", "50% · 500 of 1000 bytes"},
         {"Pobieranie pliku zostało przerwane\nodebrano 500 z 1000 bajtów",
          "The file download was interrupted\nreceived 500 of 1000 bytes"}},
        {11520, 1160000, 1000,
         {"0% · 11520 z 1160000 bajtów · 11520 B/s · pozostało 1 min 40 s",
          "0% · 11520 of 1160000 bytes · 11520 B/s · 1 min 40 s left"},
         {"Pobieranie pliku zostało przerwane\nodebrano 11520 z 1160000 bajtów",
          "The file download was interrupted\nreceived 11520 of 1160000 bytes"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(TransferProgressText(c.received, c.total, c.elapsedMs)), Shown(c.progress));
        EXPECT_EQ(Utf8(InterruptedTransferText(c.received, c.total, true)), Shown(c.interrupted));
    }
}

// ---- The real GTK message box ---------------------------------------------

struct OpenBox {
    bool found = false;
    std::string title, text, yes, no;
};

// Reads the open message box and answers No.
OpenBox ReadAndAnswerNo()
{
    const RealMessageBox real = FindRealMessageBox();
    AnswerRealMessageBox(real, GTK_RESPONSE_NO);
    return {real.dialog != nullptr, real.title, real.text, real.yes, real.no};
}

// The question the program asks when the camera is silent, shown for real:
// its title and text in the program's language and GTK's Yes/No buttons in
// the same language ("_Tak"/"_Nie" under Polish and C).
TEST(LanguageRealBox, QuestionWithToolkitButtons)
{
    OpenBox box;
    wxTimer reader;
    reader.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { box = ReadAndAnswerNo(); });
    reader.StartOnce(300);
    wxTimer giveUp;  // a box that never shows must not hold the test
    giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ADD_FAILURE() << "no message box read"; });
    giveUp.StartOnce(5000);

    const int answer = ProceduryOgolne().ShowMessage(MSG_NO_RESPONSE_RETRY, wxString());

    giveUp.Stop();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(answer, ANSWER_NO);
    EXPECT_EQ(box.title, English() ? "ERROR!" : "BŁĄD!");
    EXPECT_EQ(box.text, English() ? "The device does not answer. Try to connect again?"
                                  : "Urządzenie nie odpowiada, ponowić próbę połączenia?");
    EXPECT_EQ(box.yes, English() ? "_Yes" : "_Tak");
    EXPECT_EQ(box.no, English() ? "_No" : "_Nie");
}

}  // namespace
