// The card tree's selection. Several entries may be selected (Ctrl and Shift
// with the pointer as GTK does, Ctrl+A for the entries of a folder); the
// import and the delete button work on all of them, while Enter, a
// double-click and the RAW import box follow the focused node alone. Window
// side, GUI thread.
#pragma once

#include <deque>
#include <string>
#include <vector>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/treebase.h>

class wxTreeCtrl;

// The card paths (camera bytes, folders ending in '/') of the selected
// nodes, in the tree's order.
std::vector<std::string> SelectedCardPaths(wxTreeCtrl* tree);

// The node the keyboard is on: what Enter and a double-click act on. It may
// be unselected (Ctrl+click takes a node out of the selection and leaves
// the focus on it); invalid when the tree has none.
wxTreeItemId FocusedCardNode(wxTreeCtrl* tree);

// Ctrl+A: the entries of the focused folder when it is expanded and has
// entries (what the user sees listed under it), otherwise the entries of
// the folder the focused node is in. The focus stays where it was.
void SelectFolderEntries(wxTreeCtrl* tree);

// The entries a delete of `paths` goes through: an entry below a folder of
// the selection goes with that folder's contents and is not deleted on its
// own (the camera would answer that it is gone).
std::vector<std::string> WithoutEntriesOfSelectedFolders(const std::vector<std::string>& paths);

// Asks once before several entries are deleted: the number of files and of
// folders whose contents go, with No as the safe answer; the card's root is
// asked about a second time as for a single delete. The entries to delete
// one by one, none when the user said No.
std::vector<std::string> AgreeToDeleteSeveral(const std::vector<std::string>& selected);

// Deletes card entries one after another: the engine runs one request list
// at a time, so each delete starts once the list before it has ended. A
// delete the camera refused (its error was shown), a camera gone or a stop
// the user asked for leaves the rest undone.
class CardDeleteQueue {
public:
    CardDeleteQueue();
    // Starts the first delete now when nothing runs; the rest follow.
    void Start(const std::vector<std::string>& paths);
    void Clear();
    bool Pending() const { return !m_paths.empty(); }

private:
    void OnTick(wxTimerEvent& event);
    void StartNextWhenIdle();

    std::deque<std::string> m_paths;  // card paths not yet deleted, in order
    wxTimer m_timer;                  // looks for the end of the running list while entries wait
};
