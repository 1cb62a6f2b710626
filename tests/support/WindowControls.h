// Finding and pressing the main window's buttons as a user would, for the
// window tests, the fault soak and the benchmarks.
#pragma once

#include <vector>
#include <wx/string.h>
#include <wx/treebase.h>
#include <wx/window.h>

class wxBitmapButton;
class wxButton;
class wxWindow;

// Delivers a button click to `button` the way the toolkit does; nothing for null.
void ClickButton(wxWindow* button);

// The `nth` plain (not bitmap) button labelled `label` under `root`, in window order.
wxButton* FindPlainButton(wxWindow* root, const wxString& label, int nth = 0);

// The search button: the bitmap button of the connection column.
wxBitmapButton* FindSearchButton();

// A plain click on the card tree's node `item`: it alone is selected and has
// the focus (SelectItem on a tree of several selections adds to them).
void SelectOnlyCardNode(const wxTreeItemId& item);

// Every window of type T under `root`, depth first in window order.
template <typename T>
std::vector<T*> FindWindows(wxWindow* root)
{
    std::vector<T*> found;
    for (wxWindow* child : root->GetChildren()) {
        if (auto* t = dynamic_cast<T*>(child))
            found.push_back(t);
        const std::vector<T*> below = FindWindows<T>(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}
