#include "soak/SoakWindow.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "link/SharedState.h"
#include "pictures/CardTreeData.h"

namespace soakwin {

namespace {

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
    // The toolkit reports the change as it does for a click on the tab.
    mainWindow.notebookCtrl->SetSelection(page);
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
    mainWindow.cardTree->SelectItem(item);
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, mainWindow.cardTree, item);
    mainWindow.cardTree->GetEventHandler()->ProcessEvent(event);
}

void ReleaseSlider(wxSlider* slider, int position)
{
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
    event.SetInt(state);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

bool Idle() { return RequestListIdle() && linkState.connectionState == STATE_IDLE; }

bool DeviceInformationShown()
{
    return mainWindow.settingsPanel && mainWindow.settingsPanel->IsEnabled() && Idle() &&
           mainWindow.logCtrl &&
           mainWindow.logCtrl->GetValue().Contains(wxString::FromUTF8("numer urządzenia"));
}

}  // namespace soakwin
