#include "pictures/FileDialogs.h"

#include <wx/arrstr.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "link/SharedState.h"

namespace {

// A window title is one line: a line break in the text (kept for the
// program's own boxes) would show as a box character in the title bar.
wxString WindowTitle(wxString text)
{
    text.Replace("\n", " ");
    return text;
}

class DialogFilePrompt : public FilePrompt {
public:
    bool ChooseFile(const FilePromptRequest& request, FilePromptAnswer& answer) override
    {
        const long style = request.save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT)
                                         : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        wxFileDialog dialog(request.parent, WindowTitle(request.title), request.directory,
                            request.defaultName, request.wildcard, style);
        // The remembered index comes from the settings file; an index past the
        // filter list would trip the toolkit's check.
        const int filters = int(wxSplit(request.wildcard, '|', '\0').size() / 2);
        if (request.filterIndex >= 0 && request.filterIndex < filters)
            dialog.SetFilterIndex(request.filterIndex);
        // wxGTK gives a proposed name without an extension the first filter's
        // (".bmp"), and changing the filter index afterwards leaves that in
        // place; naming the file again after the filter keeps it as proposed.
        if (request.save && !request.defaultName.empty())
            dialog.SetFilename(request.defaultName);
        const bool confirmed = dialog.ShowModal() == wxID_OK;
        answer.path = dialog.GetPath();
        // A path typed into the chooser (Ctrl+L) may name a file in another
        // folder than the one it shows: the file's own folder is its folder.
        answer.directory = answer.path.empty() ? dialog.GetDirectory() : wxFileName(answer.path).GetPath();
        answer.name = dialog.GetFilename();
        answer.filterIndex = dialog.GetFilterIndex();
        return confirmed;
    }

    bool ChooseFolder(wxWindow* parent, const wxString& title, const wxString& start,
                      wxString& folder) override
    {
        wxDirDialog dialog(parent, WindowTitle(title), start);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        folder = dialog.GetPath();
        return true;
    }
};

DialogFilePrompt dialogPrompt;
FilePrompt* testPrompt = nullptr;

}  // namespace

FilePrompt& ToolkitFilePrompt()
{
    return dialogPrompt;
}

FilePrompt& CurrentFilePrompt()
{
    return testPrompt ? *testPrompt : dialogPrompt;
}

void SetFilePromptForTests(FilePrompt* prompt)
{
    testPrompt = prompt;
}
