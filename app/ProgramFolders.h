// Chooses the program's folders from where it was started (see
// app/DataPaths.h) and hands them to the parts that use them: the button
// pictures, the settings file, the ports/ links and the file dialogs.
#pragma once

#include <wx/string.h>

// Call once, with the application object in place and before the window is built.
void UseProgramFolders();

// The folder of the program's message catalogs (see datapaths::CatalogFolder).
wxString ProgramCatalogFolder();
