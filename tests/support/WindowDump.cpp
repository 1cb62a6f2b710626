/*
 * Turns a window tree into text by walking it parent first and writing one line per window. Dump
 * adds the position, size and state that every window has, and asks Content for the part that
 * depends on the kind of control. Content in turn uses small formatters for item lists, trees and
 * menus. All screen text passes through Quoted, so a label with line breaks cannot split a line of
 * the dump.
 */
#include "support/WindowDump.h"

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/ctrlsub.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/treectrl.h>
#include <wx/window.h>

namespace {

// Screen text on one line: line breaks, tabs and backslashes escaped, the
// rest as UTF-8.
std::string Quoted(const wxString& text)
{
    std::string out = "\"";
    // The loop runs over UTF-8 bytes. Bytes of a multi-byte character are never equal to an ASCII
    // one, so such characters pass through whole. Escaping the backslash too keeps a real line
    // break (\n) distinct from a typed backslash and n (\\n).
    for (char c : text.utf8_string()) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        default: out += c;
        }
    }
    return out + "\"";
}

std::string SizeText(const wxSize& size)
{
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

std::string Items(const wxItemContainerImmutable& items)
{
    std::string out = " items=[";
    for (unsigned i = 0; i < items.GetCount(); ++i)
        out += (i ? "," : "") + Quoted(items.GetString(i));
    // The selection is an index from 0, or -1 when nothing is selected.
    return out + "] selection=" + std::to_string(items.GetSelection());
}

// Writes a node as its text, "+" if expanded, "*" if selected, then its children in braces: an
// expanded "DCIM" with a selected child gives "DCIM"+{"A.JPG"*}. Children of a collapsed node are
// listed as well.
std::string TreeItems(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    std::string out = Quoted(tree.GetItemText(item));
    if (tree.IsExpanded(item))
        out += "+";
    if (tree.IsSelected(item))
        out += "*";
    // The cookie holds the place in this node's children, so each level of the recursion needs its
    // own.
    wxTreeItemIdValue cookie;
    wxTreeItemId child = tree.GetFirstChild(item, cookie);
    if (child.IsOk()) {
        out += "{";
        for (bool first = true; child.IsOk(); child = tree.GetNextChild(item, cookie), first = false)
            out += (first ? "" : ",") + TreeItems(tree, child);
        out += "}";
    }
    return out;
}

// Submenus appear by their label only; their items are not followed. GetItemLabel keeps the
// mnemonic and the accelerator, so a changed shortcut shows up in the dump.
std::string MenuItems(const wxMenu& menu)
{
    std::string out;
    for (const wxMenuItem* item : menu.GetMenuItems())
        out += (out.empty() ? "" : ",") +
               (item->IsSeparator() ? std::string("-") : Quoted(item->GetItemLabel()));
    return out;
}

// What the window shows, by kind; most specific kinds first.
std::string Content(wxWindow* w)
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(w))
        return " value=" + Quoted(text->GetValue()) + (text->IsEditable() ? "" : " read-only");
    // A radio box is also an item container, so it must be tested before the general case below,
    // which would drop its label.
    if (auto* radio = dynamic_cast<wxRadioBox*>(w))
        return " label=" + Quoted(radio->GetLabel()) + Items(*radio);
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(w))
        return Items(*items);
    if (auto* slider = dynamic_cast<wxSlider*>(w))
        return " value=" + std::to_string(slider->GetValue()) + " range=" +
               std::to_string(slider->GetMin()) + ".." + std::to_string(slider->GetMax());
    if (auto* gauge = dynamic_cast<wxGauge*>(w))
        return " value=" + std::to_string(gauge->GetValue()) + " range=" + std::to_string(gauge->GetRange());
    // The value is 0 for unchecked, 1 for checked and 2 for undetermined.
    if (auto* check = dynamic_cast<wxCheckBox*>(w))
        return " label=" + Quoted(check->GetLabel()) + " value=" + std::to_string(int(check->Get3StateValue()));
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(w)) {
        std::string pages;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            pages += (i ? "," : "") + Quoted(book->GetPageText(i));
        return " pages=[" + pages + "] selection=" + std::to_string(book->GetSelection());
    }
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(w)) {
        // An empty tree has no valid root, and TreeItems needs a valid item.
        const wxTreeItemId root = tree->GetRootItem();
        return " items=" + (root.IsOk() ? TreeItems(*tree, root) : std::string("none"));
    }
    if (auto* splitter = dynamic_cast<wxSplitterWindow*>(w))
        return " sash=" + std::to_string(splitter->GetSashPosition()) +
               (splitter->IsSplit() ? "" : " unsplit");
    if (auto* menus = dynamic_cast<wxMenuBar*>(w)) {
        std::string out = " menus=[";
        for (size_t i = 0; i < menus->GetMenuCount(); ++i)
            out += (i ? "," : "") + Quoted(menus->GetMenuLabel(i)) + "{" + MenuItems(*menus->GetMenu(i)) + "}";
        return out + "]";
    }
    // Every other kind shows its label, and buttons and static bitmaps also their picture. Only
    // the picture's size is written, so swapping it for another of the same size leaves the dump
    // unchanged.
    std::string out = " label=" + Quoted(w->GetLabel());
    wxBitmap picture;
    if (auto* button = dynamic_cast<wxAnyButton*>(w))
        picture = button->GetBitmap();
    else if (auto* shown = dynamic_cast<wxStaticBitmap*>(w))
        picture = shown->GetBitmap();
    else
        return out;
    return out + " picture=" + (picture.IsOk() ? SizeText(picture.GetSize()) : std::string("none"));
}

void Dump(wxWindow* w, const wxPoint& origin, int depth, std::string& out)
{
    // Subtracting the shared origin keeps the dump the same when the whole window is moved on the
    // screen.
    const wxPoint at = w->GetScreenPosition() - origin;
    out += std::string(2 * depth, ' ') + wxString(w->GetClassInfo()->GetClassName()).utf8_string() +
           " name=" + Quoted(w->GetName()) + Content(w);
    if (const wxToolTip* tip = w->GetToolTip())
        out += " tooltip=" + Quoted(tip->GetTip());
    out += " at=" + std::to_string(at.x) + "," + std::to_string(at.y) + " size=" + SizeText(w->GetSize()) +
           (w->IsEnabled() ? " enabled" : " disabled") + (w->IsShown() ? " shown" : " hidden") + "\n";
    // The toolkit keeps a frame's menu bar out of its children.
    if (auto* frame = dynamic_cast<wxFrame*>(w))
        if (wxMenuBar* menus = frame->GetMenuBar(); menus && !w->GetChildren().Find(menus))
            Dump(menus, origin, depth + 1, out);
    // Hidden children are dumped too, marked by the state at the end of their line.
    for (wxWindow* child : w->GetChildren())
        Dump(child, origin, depth + 1, out);
}

}  // namespace

std::string DumpWindows(wxWindow* top)
{
    std::string out;
    // A null window gives an empty text. The origin is taken once, from the top window, and passed
    // down to all levels.
    if (top)
        Dump(top, top->ClientToScreen(wxPoint(0, 0)), 0, out);
    return out;
}
