/*
 * Finds the open folders of the card tree and keeps requests between listings in the global
 * cardTreeMemory. ExpandWhenListed notes a path before its listing, and FolderListed uses the note
 * up when the listing ends. NextRemembered joins the two sets: it takes a path off relist and
 * notes it for expansion.
 */
#include "app/CardTreeMemory.h"

#include "app/CardSelection.h"
#include "pictures/CardTreeData.h"

CardTreeMemory cardTreeMemory;

namespace {

void CollectOpen(wxTreeCtrl* tree, const wxTreeItemId& node, std::vector<wxString>& out)
{
    const DrzewoKataloguDane* data = CardNodeData(tree, node);
    // A closed folder ends the walk, so folders open inside it are not reported.
    if (!data || data->kind != KIND_FOLDER || !tree->ItemHasChildren(node) || !tree->IsExpanded(node))
        return;
    // Stored before its children: when the folders are listed again, a subfolder's node can be
    // found only once its parent's listing has brought it back.
    out.push_back(data->path);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(node, cookie); child.IsOk();
         child = tree->GetNextChild(node, cookie))
        CollectOpen(tree, child, out);
}

}  // namespace

std::vector<wxString> OpenFolders(wxTreeCtrl* tree)
{
    std::vector<wxString> open;
    if (tree && !tree->IsEmpty())
        CollectOpen(tree, tree->GetRootItem(), open);
    return open;
}

void ExpandWhenListed(const wxString& path) { cardTreeMemory.expandWhenListed.insert(path); }

void FolderListed(wxTreeCtrl* tree, const wxString& path)
{
    // The erase comes first, so the request is used up even when there is no tree.
    if (cardTreeMemory.expandWhenListed.erase(path) == 0 || !tree)
        return;
    const wxTreeItemId node = FindCardNode(tree, path);
    if (node.IsOk() && tree->ItemHasChildren(node))
        tree->Expand(node);
}

wxString NextRemembered(wxTreeCtrl* tree)
{
    std::deque<wxString>& relist = cardTreeMemory.relist;
    while (!relist.empty()) {
        const wxString path = relist.front();
        relist.pop_front();
        const DrzewoKataloguDane* data = CardNodeData(tree, FindCardNode(tree, path));
        // The path has already left relist, so a folder passed over here is not tried again.
        if (!data || data->kind != KIND_FOLDER)
            continue;
        ExpandWhenListed(path);
        return path;
    }
    return wxString();
}

wxString FolderToRefresh(wxTreeCtrl* tree)
{
    if (!tree || tree->IsEmpty())
        return wxString();
    wxTreeItemId node = FocusedCardNode(tree);
    if (!node.IsOk())
        node = tree->GetRootItem();
    const DrzewoKataloguDane* data = CardNodeData(tree, node);
    if (data && data->kind == KIND_FILE)
        data = CardNodeData(tree, tree->GetItemParent(node));
    return data ? data->path : wxString();
}
