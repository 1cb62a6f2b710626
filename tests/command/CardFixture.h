// The real window connected to the simulated camera, on the photo page, with
// helpers to work the card tree and to read the card and the picture buffer.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "app/MainWindowParts.h"
#include "command/CommandState.h"
#include "link/SharedState.h"
#include "pictures/CardTreeData.h"
#include "pictures/PictureState.h"
#include "support/SimFixture.h"

class CardFrameTest : public SimFrameTest {
protected:
    CardFrameTest() { launchInSetUp = false; }

    // Starts the camera and the window, searches and shows the photo page the
    // way the user does, and waits until the photo settings have been read.
    void Open()
    {
        ASSERT_TRUE(Launch());
        ASSERT_TRUE(Search());
        Click(FindButton("FOTO"));
        ASSERT_TRUE(WaitFor(
            [] {
                return RequestListIdle() && linkState.connectionState == STATE_IDLE &&
                       mainWindow.photoModeChoice->GetCount() > 0;
            },
            10000));
        ASSERT_TRUE(mainWindow.cardTree->GetRootItem().IsOk());
        ClearSent();
    }

    // Open(), then the root and /DCIM/ listed; the requests seen start after.
    void OpenWithDcimListed()
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        List("/");
        List("/DCIM/");
        ClearSent();
    }

    // The photo page's picture buttons in window order: 0 take photo, 1 save,
    // 2 previous, 3 open, 4 next, 5 delete.
    static wxBitmapButton* PhotoButton(int nth)
    {
        for (wxWindow* child : mainWindow.photoPage->GetChildren())
            if (auto* button = dynamic_cast<wxBitmapButton*>(child))
                if (nth-- == 0)
                    return button;
        return nullptr;
    }

    // The tree node whose card path is `path`, searched from `from` down.
    static wxTreeItemId Node(const wxString& path, wxTreeItemId from = wxTreeItemId())
    {
        if (!from.IsOk())
            from = mainWindow.cardTree->GetRootItem();
        const DrzewoKataloguDane* data = CardNodeData(mainWindow.cardTree, from);
        if (data && data->path == path)
            return from;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = mainWindow.cardTree->GetFirstChild(from, cookie); c.IsOk();
             c = mainWindow.cardTree->GetNextChild(from, cookie)) {
            const wxTreeItemId found = Node(path, c);
            if (found.IsOk())
                return found;
        }
        return wxTreeItemId();
    }

    struct Child {
        std::string text, path;
        char kind;
    };
    static std::vector<Child> Children(const wxString& path)
    {
        std::vector<Child> out;
        const wxTreeItemId node = Node(path);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = mainWindow.cardTree->GetFirstChild(node, cookie); c.IsOk();
             c = mainWindow.cardTree->GetNextChild(node, cookie)) {
            const DrzewoKataloguDane* data = CardNodeData(mainWindow.cardTree, c);
            out.push_back({mainWindow.cardTree->GetItemText(c).utf8_string(),
                           data ? data->path.utf8_string() : "", data ? data->kind : '?'});
        }
        return out;
    }

    // Double-click on a node: select it, then the activation event.
    static void Activate(const wxTreeItemId& item)
    {
        ASSERT_TRUE(item.IsOk());
        SelectOnlyCardNode(item);
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, mainWindow.cardTree, item);
        mainWindow.cardTree->GetEventHandler()->ProcessEvent(event);
    }

    static bool WaitDone(int timeoutMs = 10000)
    {
        return WaitFor([] { return RequestListIdle() && linkState.connectionState == STATE_IDLE; },
                       timeoutMs);
    }

    // Activate() on a file node; Yes to the question that comes first when
    // the picture in the buffer came from the camera and was not saved.
    static void FetchGivingUpThePicture(const wxTreeItemId& item)
    {
        if (pictureState.unsaved) {
            wxTEST_DIALOG(Activate(item), ExpectMessageBox(wxYES, nullptr));
        } else {
            Activate(item);
        }
    }

    // Lists the folder node `path` and waits for the listing to end.
    void List(const wxString& path)
    {
        Activate(Node(path));
        ASSERT_TRUE(WaitDone()) << "listing " << path.utf8_string();
    }

    std::string CardFile(const std::string& path) const
    {
        std::ifstream in(camera->CardDir() + path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteCardFile(const std::string& path, const std::string& bytes) const
    {
        std::ofstream(camera->CardDir() + path, std::ios::binary) << bytes;
    }

    static std::string Buffer()
    {
        if (!pictureState.pictureData || pictureState.bufferSize <= 0)
            return std::string();
        return std::string(reinterpret_cast<const char*>(pictureState.pictureData.get()),
                           size_t(pictureState.bufferSize));
    }

    // The frames sent since ClearSent(), as their letters and payloads with
    // the sequence character blanked out ("$_D0\r").
    std::vector<std::string> SentFrames() const
    {
        std::vector<std::string> out = SentToCamera();
        for (std::string& f : out)
            if (f.size() > 1 && f[0] == '$')
                f[1] = '_';
        return out;
    }
};
