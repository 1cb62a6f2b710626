/*
 * Holds the chosen dialog folder and, while it is empty, looks up appDirectory anew at each call.
 */
#include "pictures/DialogFolder.h"

#include "link/SharedState.h"

namespace {

wxString defaultFolder;

}  // namespace

void SetDefaultDialogFolder(const wxString& folder)
{
    defaultFolder = folder;
}

wxString DefaultDialogFolder()
{
    return defaultFolder.empty() ? ZmienneStatyczne::appDirectory : defaultFolder;
}
