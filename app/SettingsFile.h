// "tevoset.ini": the remembered port, speed, the folders of the file dialogs,
// the RAW import choice, the last import's folder and RAW form and the main
// window's place, in the working directory unless the program chose another
// folder.
#pragma once

#include <wx/string.h>

#include "app/SettingsText.h"

// The folder of the settings file, chosen once at start-up; empty (the
// default) = the working directory when the window is built. A folder that
// `mayCreate` is made (with its parents) when the file is written.
void SetSettingsFolder(const wxString& folder, bool mayCreate);

// Reads the file (defaults when it is missing) and shows the port and speed.
void ReadSettings();
// The main window's place as the last ReadSettings found it (nothing known
// when the file had none).
const WindowGeometry& RememberedWindow();
// Writes the file over its present text, with `window` as the main
// window's place. The port and speed change only while a camera is
// connected and idle; the lines the program does not know stay as they are.
void WriteSettings(const WindowGeometry& window);
