/*
 * Drives the main window by setting its controls and handing them hand-built events, and reads
 * back what the window shows. Everything goes through the shared `mainWindow` controls, and
 * nothing is cached here: the card tree is walked again for each lookup. The events are processed
 * synchronously, so their handlers have run by the time a call returns. Work that a handler starts
 * may still be going on, which is what `Idle` tells.
 */
#include "soak/SoakWindow.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/CardTreeMemory.h"
#include "app/MainWindowParts.h"
#include "link/SharedState.h"
#include "pictures/CardTreeData.h"

namespace soakwin {

namespace {

// A node without data is left out of the list, but its children are still visited.
void CollectNodes(const wxTreeItemId& item, std::vector<CardNode>& out)
{
    const DrzewoKataloguDane* data = CardNodeData(mainWindow.cardTree, item);
    if (data)
        out.push_back({item, data->path.utf8_string(), data->kind});
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = mainWindow.cardTree->GetFirstChild(item, cookie); c.IsOk();
         c = mainWindow.cardTree->GetNextChild(item, cookie))
        CollectNodes(c, out);
}

}  // namespace

// Counts down over the picture buttons alone, in child order: with `nth` 2 the first two are
// passed over and the third is returned. Null when there are fewer.
wxBitmapButton* PhotoButton(int nth)
{
    for (wxWindow* child : mainWindow.photoPage->GetChildren())
        if (auto* button = dynamic_cast<wxBitmapButton*>(child))
            if (nth-- == 0)
                return button;
    return nullptr;
}

int ShownPage() { return mainWindow.notebookCtrl ? mainWindow.notebookCtrl->GetSelection() : -1; }

void ClickTab(int page)
{
    // As the toolkit delivers a click on the tab: the press, the page change
    // (none on the tab already shown), the release.
    wxNotebook* book = mainWindow.notebookCtrl;
    // wxDefaultCoord is -1, so a negative `at.x` means "not found yet" and ends both loops once a
    // point hits the tab.
    wxPoint at(wxDefaultCoord, wxDefaultCoord);
    for (int y = 2; y < 60 && at.x < 0; y += 4)
        for (int x = 2; x < book->GetSize().x && at.x < 0; x += 4)
            if (book->HitTest(wxPoint(x, y)) == page)
                at = wxPoint(x, y);
    auto mouse = [&](wxEventType type) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(book);
        book->ProcessWindowEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN);
    book->SetSelection(page);
    mouse(wxEVT_LEFT_UP);
}

std::vector<CardNode> CardNodes()
{
    std::vector<CardNode> out;
    if (mainWindow.cardTree && mainWindow.cardTree->GetRootItem().IsOk())
        CollectNodes(mainWindow.cardTree->GetRootItem(), out);
    return out;
}

wxTreeItemId NodeByPath(const std::string& path)
{
    for (const CardNode& node : CardNodes())
        if (node.path == path)
            return node.id;
    return wxTreeItemId();
}

void Activate(const wxTreeItemId& item)
{
    SelectOnlyCardNode(item);
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, mainWindow.cardTree, item);
    mainWindow.cardTree->GetEventHandler()->ProcessEvent(event);
}

void ReleaseSlider(wxSlider* slider, int position)
{
    // SetValue sends no scroll event, so the release has to be delivered by hand.
    slider->SetValue(position);
    wxScrollEvent event(wxEVT_SCROLL_THUMBRELEASE, slider->GetId(), position);
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
}

void ToggleFlag(wxCheckBox* box)
{
    const bool state = !box->GetValue();
    box->SetValue(state);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    // Handlers that ask the event instead of the box read the new state from here.
    event.SetInt(state);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

bool Idle()
{
    // The folders left open before a reconnection are listed again by the
    // window itself once the photo page has been read: not idle until then.
    const bool relisting = !cardTreeMemory.relist.empty() && ShownPage() == 1 && linkState.cameraReady;
    // Folders waiting to be relisted hold this back only while page 1 is shown and the camera is
    // ready.
    return RequestListIdle() && linkState.connectionState == STATE_IDLE && !relisting;
}

bool DeviceInformationShown()
{
    return mainWindow.settingsPanel && mainWindow.settingsPanel->IsEnabled() && Idle() &&
           mainWindow.logCtrl &&
           mainWindow.logCtrl->GetValue().Contains(wxString::FromUTF8("numer urządzenia"));
}

}  // namespace soakwin
