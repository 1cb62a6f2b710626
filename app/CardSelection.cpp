/*
 * Reads the tree's selection as card paths, settles with the user which of several entries to
 * delete, and deletes them one at a time. The paths go from SelectedCardPaths through
 * AgreeToDeleteSeveral to CardDeleteQueue::Start. From then on the queue's timer polls the shared
 * link and operation state, since a delete may begin only when OperationMayStart agrees.
 */
#include "app/CardSelection.h"

#include <algorithm>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include "command/CardText.h"
#include "command/TransferCancel.h"
#include "command/TrybPolecen.h"
#include "engine/OperationGate.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardTreeData.h"

namespace {

constexpr int QUEUE_TICK_MS = 20;  // how often a waiting delete looks for the end of the running list

const char* const DELETE_SEVERAL_TITLE = wxTRANSLATE("PYTANIE");
const char* const DELETE_SEVERAL_QUESTION =
    wxTRANSLATE("Czy skasować zaznaczone pozycje?\nPlików: %d\nKatalogów, których zawartość zostanie skasowana: %d");

bool IsFolderPath(const std::string& path) { return !path.empty() && path.back() == '/'; }

}  // namespace

std::vector<std::string> SelectedCardPaths(wxTreeCtrl* tree)
{
    std::vector<std::string> paths;
    if (!tree)
        return paths;
    wxArrayTreeItemIds selected;
    tree->GetSelections(selected);
    // A node without data adds no path, so the result can be shorter than the selection.
    for (const wxTreeItemId item : selected)
        if (const DrzewoKataloguDane* data = CardNodeData(tree, item))
            paths.push_back(CardBytes(data->path));
    return paths;
}

wxTreeItemId FocusedCardNode(wxTreeCtrl* tree)
{
    return tree ? tree->GetFocusedItem() : wxTreeItemId();
}

void SelectFolderEntries(wxTreeCtrl* tree)
{
    const wxTreeItemId focused = FocusedCardNode(tree);
    if (!focused.IsOk())
        return;
    const DrzewoKataloguDane* data = CardNodeData(tree, focused);
    // The false argument counts direct children only, which is all that SelectChildren would
    // select.
    const bool openFolder = data && data->kind == KIND_FOLDER && tree->IsExpanded(focused) &&
                            tree->GetChildrenCount(focused, false) > 0;
    wxTreeItemId folder = openFolder ? focused : tree->GetItemParent(focused);
    if (!folder.IsOk())
        folder = focused;  // the root: its own entries
    if (tree->GetChildrenCount(folder, false) == 0)
        return;
    tree->SelectChildren(folder);
    // That leaves the focus on the last entry. The tree moves its focus only
    // by selecting (its SetFocusedItem selects too), and taking a node out of
    // the selection leaves the focus where it is.
    if (tree->IsSelected(focused)) {
        // The focused node is one of the entries just selected. Taking it out and selecting it
        // again brings the focus back and leaves it selected.
        tree->SelectItem(focused, false);
        tree->SelectItem(focused);
    } else {
        // Here the focused node is the folder itself, which is not among its own entries: it is
        // selected only to draw the focus back, then taken out again.
        tree->SelectItem(focused);
        tree->SelectItem(focused, false);
    }
}

std::vector<std::string> WithoutEntriesOfSelectedFolders(const std::vector<std::string>& paths)
{
    std::vector<std::string> kept;
    for (const std::string& path : paths) {
        // The folder's closing slash keeps similar names apart, and the size test keeps a folder
        // from counting as below itself. From "/A/", "/A/1.JPG" and "/AB/2.JPG" the first and the
        // last are kept.
        const bool below = std::any_of(paths.begin(), paths.end(), [&](const std::string& folder) {
            return IsFolderPath(folder) && folder.size() < path.size() && path.compare(0, folder.size(), folder) == 0;
        });
        // A path given twice is kept once, at its first place.
        if (!below && std::find(kept.begin(), kept.end(), path) == kept.end())
            kept.push_back(path);
    }
    return kept;
}

std::vector<std::string> AgreeToDeleteSeveral(const std::vector<std::string>& selected)
{
    const std::vector<std::string> entries = WithoutEntriesOfSelectedFolders(selected);
    // Counted after the trimming, so a folder selected together with two files in it is asked
    // about as no files and one folder.
    const int folders = int(std::count_if(entries.begin(), entries.end(), IsFolderPath));
    const int files = int(entries.size()) - folders;
    const wxString question = wxString::Format(T(DELETE_SEVERAL_QUESTION), files, folders);
    if (wxMessageBox(question, T(DELETE_SEVERAL_TITLE), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr) != wxYES)
        return {};
    const bool root = std::find(entries.begin(), entries.end(), "/") != entries.end();
    // Asked only after a Yes to the first question. A No to either gives an empty list, with which
    // Start merely clears the queue.
    if (root && ProceduryOgolne().ShowMessage(MSG_CONFIRM_DELETE_ROOT, wxEmptyString) != ANSWER_YES)
        return {};
    return entries;
}

// ---- One delete after another ------------------------------------------------

CardDeleteQueue::CardDeleteQueue()
{
    m_timer.Bind(wxEVT_TIMER, &CardDeleteQueue::OnTick, this);
}

void CardDeleteQueue::Start(const std::vector<std::string>& paths)
{
    // Replaces whatever was still waiting, rather than adding to it.
    m_paths.assign(paths.begin(), paths.end());
    StartNextWhenIdle();
}

void CardDeleteQueue::Clear()
{
    m_paths.clear();
    m_timer.Stop();
}

void CardDeleteQueue::OnTick(wxTimerEvent&) { StartNextWhenIdle(); }

// One step of the queue, taken by Start and by each timer tick: it gives up the rest, waits for
// the running list, or starts a single delete.
void CardDeleteQueue::StartNextWhenIdle()
{
    if (m_paths.empty() || !linkState.cameraReady) {
        Clear();
        return;
    }
    if (!OperationMayStart()) {
        // A list left at its step after an error answer waits for nothing:
        // the camera refused, and the user has been told.
        if (!ListRunning()) {
            Clear();
            return;
        }
        if (!m_timer.IsRunning())
            m_timer.Start(QUEUE_TICK_MS);
        return;
    }
    // Copied before pop_front destroys the element. With the entry gone before the delete starts,
    // Pending() speaks only for those still to come.
    const std::string path = m_paths.front();
    m_paths.pop_front();
    TrybPolecen().DeleteAgreedCardEntry(CardText(path));
    if (m_paths.empty())
        m_timer.Stop();
    else if (!m_timer.IsRunning())
        m_timer.Start(QUEUE_TICK_MS);
}
