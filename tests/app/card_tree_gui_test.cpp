// The card tree over a camera owner's day: a folder listed by a double
// click opens, the tree and the picture stay while the pages change within
// one connection, F5 lists the chosen folder again, and the folders that
// were open are listed again once the camera is back after a loss.
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include "app/MainWindowParts.h"
#include "command/CardFixture.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"

namespace {

using Frames = std::vector<std::string>;

class CardTreeTest : public CardFrameTest {
protected:
    static bool Expanded(const wxString& path)
    {
        const wxTreeItemId node = Node(path);
        return node.IsOk() && mainWindow.cardTree->IsExpanded(node);
    }

    // The folders whose listing was asked for since ClearSent() (the first
    // frame of a listing names its folder; the ones that go on are empty).
    Frames Listings() const
    {
        Frames out;
        for (const std::string& f : SentFrames()) {
            const size_t cr = f.find('\r');
            if (f.rfind("$_C", 0) == 0 && cr != std::string::npos && cr + 1 < f.size())
                out.push_back(f.substr(cr + 1));
        }
        return out;
    }
};

}  // namespace

TEST_F(CardTreeTest, StaysWithThePictureWhileThePagesChange)
{
    Open();
    List("/");
    EXPECT_TRUE(Expanded("/")) << "a listed folder opens";
    List("/DCIM/");
    EXPECT_TRUE(Expanded("/DCIM/"));
    Activate(Node("/DCIM/IMG00002.JPG"));
    ASSERT_TRUE(WaitDone());
    const std::string picture = Buffer();
    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(pictureState.unsaved);
    SelectOnlyCardNode(Node("/DCIM/IMG00001.JPG"));

    // "Ustawienia" and back: the photo settings are read again, and no
    // unsaved-picture question is asked (the guard fails on any box); the
    // tree, its open folders, its selection and the picture stay. It used
    // to come back as an unlisted root with the picture gone.
    ClearSent();
    mainWindow.notebookCtrl->SetSelection(0);
    Pump(100);
    mainWindow.notebookCtrl->SetSelection(1);
    ASSERT_TRUE(WaitFor([&] { return SentToCamera().size() >= 2 && WaitDone(0); }, 10000));
    ASSERT_TRUE(WaitDone());
    for (const std::string& request : SentToCamera())
        EXPECT_NE(request[0], '$') << "a card frame: " << request;
    EXPECT_TRUE(Expanded("/"));
    EXPECT_TRUE(Expanded("/DCIM/"));
    EXPECT_EQ(Children("/DCIM/").size(), 4u);
    wxArrayTreeItemIds selected;
    ASSERT_EQ(mainWindow.cardTree->GetSelections(selected), 1u);
    EXPECT_EQ(selected[0], Node("/DCIM/IMG00001.JPG"));
    EXPECT_EQ(Buffer(), picture);
    EXPECT_TRUE(pictureState.unsaved);
}

TEST_F(CardTreeTest, F5ListsTheChosenFolderAgain)
{
    Open();
    List("/");
    List("/DCIM/");
    WriteCardFile("/DCIM/NEW.JPG", "new");
    SelectOnlyCardNode(Node("/DCIM/IMG00001.JPG"));
    mainWindow.cardTree->SetFocus();
    Pump(50);
    ClearSent();
    wxUIActionSimulator().Char(WXK_F5);
    ASSERT_TRUE(WaitFor([&] { return !Listings().empty() && WaitDone(0); }, 10000));
    EXPECT_EQ(Listings(), Frames{"/DCIM/"});
    EXPECT_TRUE(Node("/DCIM/NEW.JPG").IsOk());
    EXPECT_TRUE(Expanded("/DCIM/")) << "an open folder stays open";

    // "Karta" > "Odśwież" on the root does the same.
    SelectOnlyCardNode(mainWindow.cardTree->GetRootItem());
    ClearSent();
    wxMenuBar* bar = frame->GetMenuBar();
    const int item = bar->FindMenuItem(wxString::FromUTF8("Karta"), wxString::FromUTF8("Odśwież"));
    ASSERT_NE(item, wxNOT_FOUND);
    wxCommandEvent menu(wxEVT_MENU, item);
    frame->ProcessWindowEvent(menu);
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Listings(), Frames{"/"});
}

TEST_F(CardTreeTest, OpenFoldersAreListedAgainWhenTheCameraIsBack)
{
    Open();
    List("/");
    List("/DCIM/");
    wxString lost;
    wxTEST_DIALOG(camera->Stop();
                  ASSERT_TRUE(WaitFor([] { return linkState.connectionState == STATE_NOT_CONNECTED; }, 3000));
                  Pump(200), ExpectMessageBox(wxOK, &lost));
    ASSERT_EQ(lost, MessageText(*FindMessage(MSG_CONNECTION_LOST), wxEmptyString));

    // Meanwhile the card changed.
    WriteCardFile("/DCIM/NEW.JPG", "new");
    ASSERT_TRUE(camera->Start() && camera->LinkAsPort(workDir->Path(), simPort));
    mainWindow.notebookCtrl->SetSelection(0);
    Pump(50);
    ASSERT_TRUE(Search());
    ClearSent();
    Click(FindButton("FOTO"));
    ASSERT_TRUE(WaitFor([&] { return Node("/DCIM/NEW.JPG").IsOk() && WaitDone(0); }, 15000));
    EXPECT_EQ(Listings(), (Frames{"/", "/DCIM/"}));
    EXPECT_TRUE(Expanded("/"));
    EXPECT_TRUE(Expanded("/DCIM/"));
}
