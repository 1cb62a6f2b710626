// Item data of a card-tree node: its card path and whether it is a folder.
#pragma once

#include <wx/string.h>
#include <wx/treectrl.h>

constexpr char KIND_FOLDER = 'K';
constexpr char KIND_FILE = 'P';

class DrzewoKataloguDane : public wxTreeItemData {
public:
    explicit DrzewoKataloguDane(const wxString& cardPath) : path(cardPath) {}
    virtual ~DrzewoKataloguDane() {}

    wxString path;  // "/" for the root; parent path + entry name otherwise
    char kind = 0;  // KIND_FOLDER or KIND_FILE
};

// The node data of `item`, or null.
inline DrzewoKataloguDane* CardNodeData(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    if (!tree || !item.IsOk())
        return nullptr;
    return static_cast<DrzewoKataloguDane*>(tree->GetItemData(item));
}
