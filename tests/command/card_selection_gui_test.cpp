// Several entries of the card tree selected at once, by real clicks and keys:
// Ctrl and Shift clicks select as GTK does, Ctrl+A selects a folder's
// entries, Enter and the RAW import box follow the focused node alone, and
// the delete button asks once for all the selected entries and then deletes
// exactly those, one list after another.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <wx/radiobox.h>
#include <wx/uiaction.h>

#include "CardFixture.h"
#include "app/MainWindowParts.h"
#include "command/CardText.h"

namespace {

const std::string ROOT_QUESTION =
    "To jest katalog główny karty pamięci.\nCzy na pewno skasować całą jego zawartość?";

std::string SeveralQuestion(int files, int folders)
{
    return "Czy skasować zaznaczone pozycje?\nPlików: " + std::to_string(files) +
           "\nKatalogów, których zawartość zostanie skasowana: " + std::to_string(folders);
}

// The frames of one delete, the sequence character blanked out.
std::vector<std::string> DeleteFrames(const std::string& path)
{
    return {"$_F0\r", "$_U" + std::to_string(path.size()) + "\r" + path, "$_F0\r"};
}

wxTreeCtrl* Tree() { return mainWindow.cardTree; }

std::set<std::string> SelectedPaths()
{
    std::set<std::string> paths;
    wxArrayTreeItemIds selected;
    Tree()->GetSelections(selected);
    for (const wxTreeItemId item : selected)
        paths.insert(CardNodeData(Tree(), item)->path.utf8_string());
    return paths;
}

std::string FocusedPath()
{
    const DrzewoKataloguDane* data = CardNodeData(Tree(), Tree()->GetFocusedItem());
    return data ? data->path.utf8_string() : std::string();
}

}  // namespace

class CardSelectionTest : public CardFrameTest {
protected:
    void SetUp() override
    {
        CardFrameTest::SetUp();
        OpenWithDcimListed();
        Tree()->Expand(Tree()->GetRootItem());
        Tree()->Expand(Node("/DCIM/"));
        frame->Raise();
        Pump(100);
    }

    // A click with the pointer on the node's text, with Ctrl or Shift held
    // when `modifiers` says so.
    static void ClickNode(const wxString& path, int modifiers = wxMOD_NONE)
    {
        const wxTreeItemId item = Node(path);
        ASSERT_TRUE(item.IsOk()) << path.utf8_string();
        wxRect rect;
        ASSERT_TRUE(Tree()->GetBoundingRect(item, rect, true));
        wxUIActionSimulator sim;
        sim.MouseMove(Tree()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        Pump(30);
        const int key = modifiers == wxMOD_CONTROL ? WXK_CONTROL : modifiers == wxMOD_SHIFT ? WXK_SHIFT : 0;
        if (key)
            sim.KeyDown(key);
        sim.MouseClick();
        if (key)
            sim.KeyUp(key);
        Pump(80);
    }

    // A key pressed with the keyboard's focus in the tree.
    static void TreeKey(int key, int modifiers = wxMOD_NONE)
    {
        Tree()->SetFocus();
        Pump(30);
        wxUIActionSimulator().Char(key, modifiers);
        Pump(80);
    }

    // Selects exactly `paths`, the focus on the last one.
    static void Select(const std::vector<std::string>& paths)
    {
        SelectOnlyCardNode(Node(wxString::FromUTF8(paths.front())));
        for (size_t i = 1; i < paths.size(); ++i)
            Tree()->SelectItem(Node(wxString::FromUTF8(paths[i])));
    }

    // Presses delete; the boxes are answered in turn with `answers`, their
    // texts returned.
    std::vector<std::string> PressDelete(const std::vector<int>& answers)
    {
        std::vector<wxString> shown(answers.size());
        if (answers.size() == 1) {
            wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(answers[0], &shown[0]));
        } else {
            wxTEST_DIALOG(Click(PhotoButton(5)), ExpectMessageBox(answers[0], &shown[0]),
                          ExpectMessageBox(answers[1], &shown[1]));
        }
        std::vector<std::string> texts;
        for (const wxString& text : shown)
            texts.push_back(text.utf8_string());
        return texts;
    }
};

// Clicks select as GTK does: a plain click one node, Ctrl+click adds or takes
// out one, Shift+click the range from the last plain click; the focus is on
// the node clicked last, but for a Shift+click, which keeps it on the range's
// first node.
TEST_F(CardSelectionTest, ClicksWithCtrlAndShiftSelectSeveral)
{
    struct Click {
        const char* path;
        int modifiers;
    };
    const struct Case {
        std::vector<Click> clicks;
        std::set<std::string> selected;
        const char* focused;
    } cases[] = {
        {{{"/DCIM/IMG00001.JPG", wxMOD_NONE}, {"/DCIM/IMG00003.JPG", wxMOD_CONTROL}},
         {"/DCIM/IMG00001.JPG", "/DCIM/IMG00003.JPG"}, "/DCIM/IMG00003.JPG"},
        {{{"/DCIM/IMG00001.JPG", wxMOD_NONE}, {"/DCIM/IMG00003.JPG", wxMOD_SHIFT}},
         {"/DCIM/IMG00001.JPG", "/DCIM/IMG00002.JPG", "/DCIM/IMG00003.JPG"}, "/DCIM/IMG00001.JPG"},
        {{{"/DCIM/IMG00001.JPG", wxMOD_NONE}, {"/DCIM/IMG00003.JPG", wxMOD_SHIFT}, {"/DCIM/IMG00002.JPG", wxMOD_CONTROL}},
         {"/DCIM/IMG00001.JPG", "/DCIM/IMG00003.JPG"}, "/DCIM/IMG00002.JPG"},
        {{{"/DCIM/", wxMOD_NONE}, {"/NOTES.TXT", wxMOD_CONTROL}, {"/DCIM/IMG00004.RAW", wxMOD_CONTROL}},
         {"/DCIM/", "/NOTES.TXT", "/DCIM/IMG00004.RAW"}, "/DCIM/IMG00004.RAW"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const Click& click : c.clicks) {
            ClickNode(wxString::FromUTF8(click.path), click.modifiers);
            trace += std::string(click.path) + (click.modifiers ? "+mod " : " ");
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(SelectedPaths(), c.selected);
        EXPECT_EQ(FocusedPath(), c.focused);
    }
    EXPECT_TRUE(SentFrames().empty());  // selecting sends nothing
}

// Ctrl+A in the tree selects the entries of the focused folder when it is
// expanded, otherwise those of the folder the focused node is in; the focus
// stays where it was.
TEST_F(CardSelectionTest, CtrlASelectsTheEntriesOfTheFocusedFolder)
{
    const std::set<std::string> dcim{"/DCIM/IMG00001.JPG", "/DCIM/IMG00002.JPG", "/DCIM/IMG00003.JPG",
                                     "/DCIM/IMG00004.RAW"};
    const std::set<std::string> root{"/DCIM/", "/EMPTY/", "/NOTES.TXT"};
    const struct Case {
        const char* focused;
        bool expandDcim;
        std::set<std::string> selected;
    } cases[] = {
        {"/DCIM/IMG00002.JPG", true, dcim},
        {"/DCIM/", true, dcim},
        {"/DCIM/", false, root},
        {"/EMPTY/", true, root},  // a folder with nothing listed under it
        {"/NOTES.TXT", false, root},
        {"/", true, root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        if (c.expandDcim)
            Tree()->Expand(Node("/DCIM/"));
        else
            Tree()->Collapse(Node("/DCIM/"));
        SelectOnlyCardNode(Node(c.focused));
        TreeKey('A', wxMOD_CONTROL);
        EXPECT_EQ(SelectedPaths(), c.selected);
        EXPECT_EQ(FocusedPath(), c.focused);
    }
}

// With several nodes selected, Enter fetches the focused file only, and the
// RAW import box follows the focused node, selected or not (Ctrl+click on a
// selected node takes it out of the selection and leaves the focus on it).
TEST_F(CardSelectionTest, EnterAndTheRawBoxFollowTheFocusedNode)
{
    ClickNode("/DCIM/IMG00004.RAW");
    EXPECT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 2000));
    ClickNode("/DCIM/IMG00002.JPG", wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([] { return !mainWindow.rawImportRadio->IsEnabled(); }, 2000));
    ASSERT_EQ(SelectedPaths().size(), 2u);

    TreeKey(WXK_RETURN);
    ASSERT_TRUE(WaitDone());
    EXPECT_TRUE(Buffer() == CardFile("/DCIM/IMG00002.JPG"));

    ClickNode("/DCIM/IMG00004.RAW", wxMOD_CONTROL);
    EXPECT_EQ(SelectedPaths(), std::set<std::string>{"/DCIM/IMG00002.JPG"});
    EXPECT_EQ(FocusedPath(), "/DCIM/IMG00004.RAW");
    EXPECT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 2000));
    // The JPG in the buffer was not saved: the user gives it up for the RAW file.
    ClearSent();
    wxTEST_DIALOG(TreeKey(WXK_RETURN), ExpectMessageBox(wxYES, nullptr));
    ASSERT_TRUE(WaitDone());
    const std::vector<std::string> sent = SentFrames();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_NE(sent[1].find("DCIM/IMG00004.RAW"), std::string::npos) << sent[1];
}

// Several selected entries are asked about once, with their numbers and No
// as the answer that sends nothing; Yes deletes exactly those, one delete
// list after another, and the tree and the log follow.
TEST_F(CardSelectionTest, DeleteOfSeveralAsksOnceAndDeletesExactlyThose)
{
    ClickNode("/DCIM/IMG00001.JPG");
    ClickNode("/DCIM/IMG00003.JPG", wxMOD_CONTROL);
    ClickNode("/NOTES.TXT", wxMOD_CONTROL);

    EXPECT_EQ(PressDelete({wxNO}), std::vector<std::string>{SeveralQuestion(3, 0)});
    Pump(200);
    EXPECT_TRUE(SentFrames().empty());

    EXPECT_EQ(PressDelete({wxYES}), std::vector<std::string>{SeveralQuestion(3, 0)});
    std::vector<std::string> expected;
    for (const char* path : {"/DCIM/IMG00001.JPG", "/DCIM/IMG00003.JPG", "/NOTES.TXT"}) {
        const std::vector<std::string> frames = DeleteFrames(path);
        expected.insert(expected.end(), frames.begin(), frames.end());
    }
    ASSERT_TRUE(WaitSent(expected.size(), 10000));
    ASSERT_TRUE(WaitDone());
    Pump(200);
    EXPECT_EQ(SentFrames(), expected);
    for (const char* gone : {"/DCIM/IMG00001.JPG", "/DCIM/IMG00003.JPG", "/NOTES.TXT"}) {
        EXPECT_TRUE(CardFile(gone).empty()) << gone;
        EXPECT_FALSE(Node(gone).IsOk()) << gone;
    }
    for (const char* kept : {"/DCIM/IMG00002.JPG", "/DCIM/IMG00004.RAW"}) {
        EXPECT_FALSE(CardFile(kept).empty()) << kept;
        EXPECT_TRUE(Node(kept).IsOk()) << kept;
    }
    EXPECT_TRUE(LogText().EndsWith("skasowano plik /DCIM/IMG00001.JPG\nskasowano plik /DCIM/IMG00003.JPG\n"
                                   "skasowano plik /NOTES.TXT\n"))
        << LogText().utf8_string();
}

// A folder's contents go with the folder: an entry below a selected folder
// is not deleted on its own (nor counted), and the card's root in the
// selection is asked about a second time.
TEST_F(CardSelectionTest, EntriesBelowASelectedFolderGoWithIt)
{
    Select({"/", "/NOTES.TXT", "/DCIM/IMG00002.JPG"});
    EXPECT_EQ(PressDelete({wxYES, wxNO}), (std::vector<std::string>{SeveralQuestion(0, 1), ROOT_QUESTION}));
    Pump(200);
    EXPECT_TRUE(SentFrames().empty());

    Select({"/DCIM/IMG00001.JPG", "/DCIM/", "/NOTES.TXT"});
    EXPECT_EQ(PressDelete({wxYES}), std::vector<std::string>{SeveralQuestion(1, 1)});
    std::vector<std::string> expected = DeleteFrames("/DCIM/");
    const std::vector<std::string> notes = DeleteFrames("/NOTES.TXT");
    expected.insert(expected.end(), notes.begin(), notes.end());
    ASSERT_TRUE(WaitSent(expected.size(), 10000));
    ASSERT_TRUE(WaitDone());
    Pump(200);
    EXPECT_EQ(SentFrames(), expected);
    for (const char* gone : {"/DCIM/IMG00001.JPG", "/DCIM/IMG00004.RAW", "/NOTES.TXT"})
        EXPECT_TRUE(CardFile(gone).empty()) << gone;
    EXPECT_TRUE(Node("/EMPTY/").IsOk());
}

