/*
 * Finds buttons in the live window tree and presses them with the toolkit's own click event, so
 * handlers run before the call returns. Plain buttons are matched by label below a root; the
 * search button and card tree are reached through mainWindow.
 */
#include "support/WindowControls.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/MainWindowParts.h"
#include "link/SharedState.h"

namespace {

wxButton* FindPlainButtonIn(wxWindow* window, const wxString& label, int& nth)
{
    if (!window)
        return nullptr;
    for (wxWindow* child : window->GetChildren()) {
        auto* button = dynamic_cast<wxButton*>(child);
        // A wxBitmapButton is also a wxButton, so it is ruled out here. The recursion shares nth,
        // which drops only on a match: with nth 1 the first match leaves 0 and the second is
        // returned.
        if (button && !dynamic_cast<wxBitmapButton*>(child) && button->GetLabel() == label &&
            nth-- == 0)
            return button;
        if (wxButton* found = FindPlainButtonIn(child, label, nth))
            return found;
    }
    return nullptr;
}

}  // namespace

void ClickButton(wxWindow* button)
{
    if (!button)
        return;
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void SelectOnlyCardNode(const wxTreeItemId& item)
{
    wxTreeCtrl* tree = mainWindow.cardTree;
    if (!tree || !item.IsOk())
        return;
    tree->UnselectAll();
    tree->SelectItem(item);
}

wxButton* FindPlainButton(wxWindow* root, const wxString& label, int nth)
{
    return FindPlainButtonIn(root, label, nth);
}

wxBitmapButton* FindSearchButton()
{
    if (!mainWindow.portCtrl)
        return nullptr;
    wxWindow* column = mainWindow.portCtrl->GetParent()->GetParent();
    for (wxWindow* child : column->GetChildren())
        if (auto* button = dynamic_cast<wxBitmapButton*>(child))
            return button;
    return nullptr;
}
