/*
 * Finds a card-tree node by its path and builds the tooltip of a file node, both from the data
 * attached to the nodes. The search goes down one level per pass and never backs up. Looking for
 * "/A/b.jpg", it passes "/" and "/A/" and returns the file's node on the third pass.
 */
#include "pictures/CardTreeData.h"

#include <wx/numformatter.h>

#include "link/Translation.h"
#include "pictures/ImportDialog.h"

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
            // A file counts only on an exact match: a file "/a" also begins "/a.jpg" but has
            // nothing below it.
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

wxString CardNodeToolTip(const DrzewoKataloguDane& data)
{
    if (data.kind != KIND_FILE)
        return wxString();
    wxString text;
    // Zero is a real size and is shown; only the -1 of a missing size is left out.
    if (data.size >= 0) {
        // Formatted beforehand and inserted as text, while TN gets the plain number to choose the
        // plural form.
        const wxString bytes = wxNumberFormatter::ToString(static_cast<wxLongLong_t>(data.size),
                                                           wxNumberFormatter::Style_WithThousandsSep);
        text = ShownByteSize(data.size) + " (" +
               wxString::Format(TN("%s bajt", "%s bajtów", static_cast<unsigned long long>(data.size)), bytes) +
               ")";
    }
    // Stripping removes the joining space when the date or the time is missing, and leaves nothing
    // when both are.
    const wxString when = (data.date + " " + data.time).Strip(wxString::both);
    if (!when.empty())
        text += (text.empty() ? "" : "\n") + when;
    return text;
}
