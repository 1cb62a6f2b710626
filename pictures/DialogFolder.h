// The folder the open and save dialogs start in when no folder is
// remembered in the settings file.
#pragma once

#include <wx/string.h>

// Chosen once at start-up; empty (the default) = the settings file's folder.
void SetDefaultDialogFolder(const wxString& folder);

wxString DefaultDialogFolder();
