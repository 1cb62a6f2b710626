/*
 * Asks how the selected card entries are to be imported and hands the answer back as one
 * ImportRequest. The constructor fills the controls from the start choices and Request reads them
 * back, so the controls themselves hold the state, with the card paths kept beside them. The
 * selection line comes from the shared cardListing by way of CollectImportFiles, once during
 * construction and again when the sub-folder box is toggled. Nothing here starts an import or
 * changes importChoices.
 */
#include "pictures/ImportDialog.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "link/Translation.h"
#include "pictures/CardListing.h"
#include "pictures/FileDialogs.h"
#include "pictures/PictureState.h"

ImportChoices importChoices;

wxIMPLEMENT_CLASS(ImportDialog, wxDialog);

namespace {

// wxTRANSLATE leaves a literal as it is and only marks it for the catalogue, so these texts still
// have to go through T where they are used.
const char* const TITLE = wxTRANSLATE("Import plików z karty");
const char* const FOLDER_LABEL = wxTRANSLATE("Folder docelowy:");
const char* const BROWSE_LABEL = wxTRANSLATE("Wybierz…");
const char* const BROWSE_TITLE = wxTRANSLATE("Wybór folderu do importu");
const char* const RAW_FORM_LABEL = wxTRANSLATE("pliki RAW zapisz jako:");
const char* const SUBFOLDERS_LABEL = wxTRANSLATE("importuj także podkatalogi");
const char* const DELETE_AFTER_LABEL = wxTRANSLATE("usuń z karty po zaimportowaniu");
// The RAW forms in the order of the RAW_IMPORT_ values.
const char* const RAW_FORM_NAMES[RAW_IMPORT_CHOICES] = {
    wxTRANSLATE("mini-JPG"), wxTRANSLATE("JPG"), wxTRANSLATE("BMP"), wxTRANSLATE("RAW")};
const char* const FILES_TEXT = wxTRANSLATE("Plików: %d, łącznie %s");
const char* const UNKNOWN_SIZES_TEXT = wxTRANSLATE(" (bez plików o nieznanym rozmiarze: %d)");
const char* const UNLISTED_TEXT =
    wxTRANSLATE("Katalogi jeszcze nieodczytane: %d (ich pliki zostaną odczytane przy imporcie)");

bool IsFolder(const wxString& path) { return !path.empty() && wxDirExists(path); }

}  // namespace

wxString DefaultImportFolder()
{
    const wxString pictures = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Pictures);
    // The path is tested on disk, so a pictures folder that is configured but has been deleted
    // also gives the home folder.
    return IsFolder(pictures) ? pictures : wxGetHomeDir();
}

wxString ShownByteSize(int64_t bytes)
{
    // Clamped to 0 before the unsigned cast, where -1 would turn into a huge size. With one
    // decimal and steps of 1000, 1500 bytes come out as "1.5 KB" and leave as "1.5 kB".
    wxString text = wxFileName::GetHumanReadableSize(wxULongLong(uint64_t(std::max<int64_t>(bytes, 0))), "0 B",
                                                     1, wxSIZE_CONV_SI);
    // The toolkit writes the decimal kilo as "KB"; its symbol is "k".
    if (text.EndsWith(" KB"))
        text.replace(text.size() - 2, 1, "k");
    return text;
}

wxString ImportSelectionText(const std::vector<ImportFile>& files, size_t unlistedFolders)
{
    int64_t bytes = 0;
    int unknown = 0;
    for (const ImportFile& file : files) {
        // A negative size means the size is not known: the file stays in the count but adds no
        // bytes. Sizes 1000, -1 and 500 give 3 files, 1.5 kB and 1 unknown.
        if (file.cardSize >= 0)
            bytes += file.cardSize;
        else
            ++unknown;
    }
    wxString text = wxString::Format(T(FILES_TEXT), int(files.size()), ShownByteSize(bytes));
    if (unknown > 0)
        text << wxString::Format(T(UNKNOWN_SIZES_TEXT), unknown);
    if (unlistedFolders > 0)
        text << "\n" << wxString::Format(T(UNLISTED_TEXT), int(unlistedFolders));
    return text;
}

ImportDialog::ImportDialog(wxWindow* parent, const std::vector<std::string>& cardPaths,
                           const ImportChoices& start)
    : wxDialog(parent, wxID_ANY, T(TITLE), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_cardPaths(cardPaths)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, T(FOLDER_LABEL)), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    const wxString folder = start.folder.empty() ? DefaultImportFolder() : start.folder;
    m_folderCtrl = new wxTextCtrl(this, wxID_ANY, folder, wxDefaultPosition, wxSize(360, -1));
    folderRow->Add(m_folderCtrl, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    auto* browse = new wxButton(this, wxID_ANY, T(BROWSE_LABEL));
    folderRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(folderRow, 0, wxEXPAND | wxALL, 10);

    // A label's index is its RAW_IMPORT_ value, which lets Request take the box's selection
    // without a mapping.
    wxString forms[RAW_IMPORT_CHOICES];
    for (int i = 0; i < RAW_IMPORT_CHOICES; ++i)
        forms[i] = T(RAW_FORM_NAMES[i]);
    m_rawFormBox = new wxRadioBox(this, wxID_ANY, T(RAW_FORM_LABEL), wxDefaultPosition, wxDefaultSize,
                                  RAW_IMPORT_CHOICES, forms, 1, wxRA_SPECIFY_ROWS);
    // The box accepts only an index it has, so a start value outside 0 to RAW_IMPORT_CHOICES - 1
    // becomes RAW.
    m_rawFormBox->SetSelection(start.rawForm >= 0 && start.rawForm < RAW_IMPORT_CHOICES ? start.rawForm
                                                                                         : RAW_IMPORT_RAW);
    column->Add(m_rawFormBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    m_subfoldersBox = new wxCheckBox(this, wxID_ANY, T(SUBFOLDERS_LABEL));
    m_subfoldersBox->SetValue(true);
    column->Add(m_subfoldersBox, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    // Neither check box has a field in ImportChoices: each dialog opens with sub-folders on and
    // deletion off, so deleting from the card has to be chosen anew every time.
    m_deleteAfterBox = new wxCheckBox(this, wxID_ANY, T(DELETE_AFTER_LABEL));
    m_deleteAfterBox->SetValue(false);
    column->Add(m_deleteAfterBox, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    m_selectionLine = new wxStaticText(this, wxID_ANY, wxEmptyString);
    column->Add(m_selectionLine, 0, wxEXPAND | wxALL, 10);
    // Reads m_subfoldersBox and writes m_selectionLine, so both must exist by now. The sizer is
    // not set yet, so the Fit in there is skipped and SetSizerAndFit below does the first sizing,
    // with the text already in place.
    ShowSelectionSize();

    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(column);
    CentreOnParent();

    browse->Bind(wxEVT_BUTTON, &ImportDialog::OnBrowse, this);
    m_subfoldersBox->Bind(wxEVT_CHECKBOX, &ImportDialog::OnSubfolders, this);
    // CreateStdDialogButtonSizer made the OK button, so it is found by its id, and only after that
    // call.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Bind(wxEVT_UPDATE_UI, &ImportDialog::OnOkUpdateUI, this);
}

ImportRequest ImportDialog::Request() const
{
    ImportRequest request;
    request.selection.cardPaths = m_cardPaths;
    request.selection.subfolders = m_subfoldersBox->GetValue();
    // A relative folder means the one the user sees it from, not the
    // settings folder the program may work in later.
    wxFileName folder = wxFileName::DirName(m_folderCtrl->GetValue().Strip(wxString::both));
    folder.MakeAbsolute();
    // DirName took the whole text as a folder, so a last part with a dot, as in "/home/in.put", is
    // not split off as a file name. GetPath gives the folder without a closing separator.
    request.destination = folder.GetPath();
    request.rawForm = m_rawFormBox->GetSelection();
    request.deleteAfter = m_deleteAfterBox->GetValue();
    return request;
}

// The chooser gets the field's present text, and the field changes only when ChooseFolder returns
// true. ChangeValue sends no text event.
void ImportDialog::OnBrowse(wxCommandEvent&)
{
    wxString chosen;
    if (CurrentFilePrompt().ChooseFolder(this, T(BROWSE_TITLE), m_folderCtrl->GetValue(), chosen))
        m_folderCtrl->ChangeValue(chosen);
}

void ImportDialog::OnSubfolders(wxCommandEvent&) { ShowSelectionSize(); }

// No import without a folder to write into.
void ImportDialog::OnOkUpdateUI(wxUpdateUIEvent& event)
{
    // Spaces alone count as empty. The check runs again with each update event, so the button
    // follows the typing.
    event.Enable(!m_folderCtrl->GetValue().Strip(wxString::both).empty());
}

void ImportDialog::ShowSelectionSize()
{
    // Filled from the same paths and check box as the selection in Request, so the line describes
    // what the import would be given.
    ImportSelection selection;
    selection.cardPaths = m_cardPaths;
    selection.subfolders = m_subfoldersBox->GetValue();
    std::vector<std::string> unlisted;
    const std::vector<ImportFile> files = CollectImportFiles(selection, cardListing, unlisted);
    m_selectionLine->SetLabel(ImportSelectionText(files, unlisted.size()));
    if (GetSizer())
        Fit();  // a second line (folders not listed yet) needs room
}
