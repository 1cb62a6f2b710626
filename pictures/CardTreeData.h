// Item data of a card-tree node: its card path, whether it is a folder, and
// a file's size and time as listed.
// The tree shows the engine's card listing (pictures/CardListing.h).
#pragma once

#include <cstdint>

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
    int64_t size = -1;       // a file's bytes; -1 when the listing gave none
    wxString date, time;     // as listed; empty when not given
};

// A file node's tooltip: its size in the window's usual form and in bytes
// ("15.1 kB (15053 bajtów)", in the locale's number form) and, on the next
// line, its date and time; "" for a folder or a file the listing told
// nothing of.
wxString CardNodeToolTip(const DrzewoKataloguDane& data);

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
