#include "pictures/CardTreeData.h"

wxTreeItemId FindCardNode(wxTreeCtrl* tree, const wxString& path)
{
    if (!tree || path.empty())
        return wxTreeItemId();
    wxTreeItemId node = tree->GetRootItem();
    for (;;) {
        const DrzewoKataloguDane* data = CardNodeData(tree, node);
        if (!data)
            return wxTreeItemId();
        if (data->path == path)
            return node;
        // Each level's path extends its folder's: only the child whose path
        // begins the one looked for can lead to it.
        wxTreeItemIdValue cookie;
        wxTreeItemId next;
        for (wxTreeItemId child = tree->GetFirstChild(node, cookie); child.IsOk();
             child = tree->GetNextChild(node, cookie)) {
            const DrzewoKataloguDane* childData = CardNodeData(tree, child);
            if (childData && path.StartsWith(childData->path) &&
                (childData->path == path || childData->kind == KIND_FOLDER)) {
                next = child;
                break;
            }
        }
        if (!next.IsOk())
            return wxTreeItemId();
        node = next;
    }
}
