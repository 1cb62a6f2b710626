// The dialog before an import of the selected card entries into a folder on
// disk: the folder, the form RAW files are written in, whether sub-folders
// come along and whether the card loses each file once it is written, with
// what the card's listing knows of the selection's size. Window side.
#pragma once

#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/string.h>

#include "command/CardImport.h"
#include "command/ImportPlan.h"

class wxCheckBox;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

// What the next import dialog starts with; kept in the settings file and
// set when an import starts. GUI thread.
struct ImportChoices {
    wxString folder;                // the last import's folder; empty: DefaultImportFolder()
    int rawForm = RAW_IMPORT_RAW;   // RAW_IMPORT_ values
};
extern ImportChoices importChoices;

// The user's pictures folder as the desktop names it (XDG_PICTURES_DIR of
// user-dirs.dirs), or the home folder when there is none.
wxString DefaultImportFolder();

// "3.4 MB", "15.1 kB": decimal units, as the card tree's sizes.
wxString ShownByteSize(int64_t bytes);

// "Plików: 12, łącznie 3.4 MB", with the files whose size the listing did
// not give and the folders not listed yet, whose files are not known.
wxString ImportSelectionText(const std::vector<ImportFile>& files, size_t unlistedFolders);

class ImportDialog : public wxDialog {
public:
    // `cardPaths`: the selected entries (camera bytes, folders ending in '/').
    ImportDialog(wxWindow* parent, const std::vector<std::string>& cardPaths, const ImportChoices& start);

    // The import the controls describe; the folder made absolute.
    ImportRequest Request() const;

    wxTextCtrl* FolderCtrl() const { return m_folderCtrl; }
    wxRadioBox* RawFormBox() const { return m_rawFormBox; }
    wxCheckBox* SubfoldersBox() const { return m_subfoldersBox; }
    wxCheckBox* DeleteAfterBox() const { return m_deleteAfterBox; }
    wxStaticText* SelectionLine() const { return m_selectionLine; }

private:
    void OnBrowse(wxCommandEvent& event);
    void OnSubfolders(wxCommandEvent& event);
    void OnOkUpdateUI(wxUpdateUIEvent& event);
    // The selection line for the sub-folder choice shown now.
    void ShowSelectionSize();

    std::vector<std::string> m_cardPaths;
    wxTextCtrl* m_folderCtrl = nullptr;
    wxRadioBox* m_rawFormBox = nullptr;
    wxCheckBox* m_subfoldersBox = nullptr;
    wxCheckBox* m_deleteAfterBox = nullptr;
    wxStaticText* m_selectionLine = nullptr;

    wxDECLARE_CLASS(ImportDialog);  // the toolkit's dialog tests know a dialog by its class
};
