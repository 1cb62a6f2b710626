// The file and folder prompts of the picture buffer. Every prompt goes through
// the FilePrompt in use: the toolkit's file and folder dialogs in the program,
// a scripted answer in tests (GTK's file chooser does not hand a scripted path
// back through the toolkit's dialog-testing hook).
#pragma once

#include <wx/string.h>

class wxWindow;

// What a file dialog is opened with.
struct FilePromptRequest {
    wxWindow* parent = nullptr;
    wxString title;
    wxString directory;    // start directory
    wxString defaultName;  // proposed file name; empty for none
    wxString wildcard;     // "label|pattern|..." filter list
    int filterIndex = -1;  // filter preselected; out of range leaves the first
    bool save = false;     // save mode with overwrite confirmation, else open an existing file
};

// What a file dialog hands back. The fields hold whatever the dialog shows
// when it closes, also when it was cancelled.
struct FilePromptAnswer {
    wxString path;         // full path of the chosen file
    wxString directory;    // its directory
    wxString name;         // its name with extension
    int filterIndex = 0;   // filter selected when the dialog closed
};

class FilePrompt {
public:
    virtual ~FilePrompt() {}
    // True when the user confirmed a file; `answer` is filled either way.
    virtual bool ChooseFile(const FilePromptRequest& request, FilePromptAnswer& answer) = 0;
    // True when the user confirmed a folder, given in `folder`.
    virtual bool ChooseFolder(wxWindow* parent, const wxString& title, const wxString& start,
                              wxString& folder) = 0;
};

// The prompt in use: the toolkit's dialogs unless a test has set its own.
FilePrompt& CurrentFilePrompt();

// The toolkit's own dialogs, whichever prompt is in use (for tests that drive
// the real dialog).
FilePrompt& ToolkitFilePrompt();

// Routes the prompts to `prompt` (not owned); null restores the real dialogs.
void SetFilePromptForTests(FilePrompt* prompt);
