// Item data of a card-tree node: its card path and whether it is a folder.
// The tree shows the engine's card listing (pictures/CardListing.h).
#pragma once

#include <wx/string.h>
#include <wx/treectrl.h>

#include "pictures/CardListing.h"  // KIND_FOLDER, KIND_FILE

class DrzewoKataloguDane : public wxTreeItemData {
public:
    explicit DrzewoKataloguDane(const wxString& cardPath) : path(cardPath) {}
    virtual ~DrzewoKataloguDane() {}

    // "/" for the root; parent path + entry name otherwise. Kept as CardText
    // of the camera's bytes (command/CardText.h): CardBytes(path) gives back
    // exactly the bytes the camera listed, also for names that are not UTF-8.
    wxString path;
    char kind = 0;  // KIND_FOLDER or KIND_FILE
};

// The node data of `item`, or null.
inline DrzewoKataloguDane* CardNodeData(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    if (!tree || !item.IsOk())
        return nullptr;
    return static_cast<DrzewoKataloguDane*>(tree->GetItemData(item));
}

// The node whose card path is `path`, found from the root down; invalid when
// the tree holds no such node (it was emptied or listed anew meanwhile).
wxTreeItemId FindCardNode(wxTreeCtrl* tree, const wxString& path);
