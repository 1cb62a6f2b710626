// The main window as the soak's user works it: buttons, pages, the card tree,
// sliders and check boxes, all reached through the published controls.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/treebase.h>

#include "support/WindowControls.h"

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxSlider;
class wxWindow;

namespace soakwin {

// The photo page's picture buttons: 0 take photo, 1 save, 2 previous, 3 open,
// 4 next, 5 delete.
wxBitmapButton* PhotoButton(int nth);

int ShownPage();
// A click on the tab of `page`: the page changes, then the notebook gets the button release.
void ClickTab(int page);

struct CardNode {
    wxTreeItemId id;
    std::string path;  // card path, "/" for the root
    char kind;         // 'K' folder, 'P' file
};
// Every node of the card tree, depth first.
std::vector<CardNode> CardNodes();
wxTreeItemId NodeByPath(const std::string& path);
// Select and double-click (activate) a node.
void Activate(const wxTreeItemId& item);

void ReleaseSlider(wxSlider* slider, int position);
void ToggleFlag(wxCheckBox* box);

// Connected and nothing running: the step list has ended and the link is idle.
bool Idle();
// The device information block is shown after a search and nothing runs.
bool DeviceInformationShown();

}  // namespace soakwin
