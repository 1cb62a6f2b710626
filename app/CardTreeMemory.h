// What the card tree remembers beyond one listing: the folders to expand
// once their listing ends (a folder listed by Enter, a double click or F5
// while open), and the folders that were open when the camera went away,
// listed again once it is back (the card may have changed meanwhile).
// Window side; GUI thread only.
#pragma once

#include <deque>
#include <set>
#include <vector>

#include <wx/string.h>
#include <wx/treectrl.h>

struct CardTreeMemory {
    std::set<wxString> expandWhenListed;  // card paths of folders
    std::deque<wxString> relist;          // folders to list again, parents first

    void Reset() { *this = CardTreeMemory(); }
};
extern CardTreeMemory cardTreeMemory;

// The card paths of the tree's open folders, each before the folders in it
// (the root counts when it holds a listing and is open).
std::vector<wxString> OpenFolders(wxTreeCtrl* tree);

// The folder `path` is opened once its listing ends.
void ExpandWhenListed(const wxString& path);
// The listing of `path` has ended: opens its node when that was asked for.
void FolderListed(wxTreeCtrl* tree, const wxString& path);

// Takes the next folder of `relist` whose node is in the tree (a folder gone
// from the card is passed over) and asks for it to be opened once listed;
// "" when none is left.
wxString NextRemembered(wxTreeCtrl* tree);

// The folder F5 lists again: the selected (or focused) node's, or the
// folder a selected file is in; "" when nothing is chosen.
wxString FolderToRefresh(wxTreeCtrl* tree);
