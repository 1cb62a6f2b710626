// Picture files on the computer's disk: opening one into the picture buffer,
// stepping through the files beside it, saving the buffer, and the source
// line under the picture.
#include <limits>
#include <utility>
#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "link/ProceduryOgolne.h"
#include "app/MainWindowParts.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/DialogFolder.h"
#include "pictures/FileDialogs.h"
#include "pictures/PanelNote.h"
#include "pictures/PictureCodec.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/SafeWrite.h"
#include "pictures/ShownPicture.h"
#include "pictures/UnsavedPicture.h"

using Z = ZmienneStatyczne;

namespace {

const char* const OPEN_TITLE = wxTRANSLATE("Wybór pliku do otwarcia");
const char* const SAVE_FOLDER_TITLE = wxTRANSLATE("Wybór katalogu do zapisu\ndanych pliku z buforu");
const char* const SAVE_FILE_TITLE = wxTRANSLATE("Zapis danych z buforu do pliku");
const char* const SOURCE_PREFIX = wxTRANSLATE("źródło pliku: ");
// The open dialog's first filter: every type the program shows.
const char* const ALL_PICTURES = wxTRANSLATE("Wszystkie obrazy");
const char* const ALL_PICTURE_PATTERNS = "*.bmp;*.png;*.jpg;*.raw";
constexpr int ANY_FILE_FILTER = 4;  // "format dowolny (*.*)", also the TXT type's filter
// The RAW import forms as the RAW import box names them.
const char* const RAW_FORM_NAMES[RAW_IMPORT_CHOICES] = {
    wxTRANSLATE("mini-JPG"), wxTRANSLATE("JPG"), wxTRANSLATE("BMP"), wxTRANSLATE("RAW")};
const char* const RAW_FORM_NOTE = wxTRANSLATE("(plik RAW pobrany jako %s)");
const char* const RAW_FORM_SIZE_NOTE = wxTRANSLATE("(plik RAW pobrany jako %s, %d×%d px)");
// Said on the transfer line at either end of the folder; the next step the
// same way wraps round to the other end.
const char* const AT_LAST_PICTURE = wxTRANSLATE("ostatni obraz w folderze; dalej od pierwszego");
const char* const AT_FIRST_PICTURE = wxTRANSLATE("pierwszy obraz w folderze; dalej od ostatniego");

// The dialogs' wildcard in the window's language. Its filter index is the
// file type a save converts to, so a translation that changed the patterns or
// their order would save in another type than the one chosen: the Polish
// wildcard is shown then.
wxString ShownFileFilter()
{
    const auto patterns = [](const wxString& wildcard) {
        const wxArrayString fields = wxSplit(wildcard, '|', '\0');
        wxString list;
        for (size_t i = 1; i < fields.size(); i += 2)
            list << fields[i] << '|';
        return std::make_pair(fields.size(), list);
    };
    const wxString source = wxString::FromUTF8(FILE_FILTER);
    const wxString shown = T(FILE_FILTER);
    return patterns(shown) == patterns(source) ? shown : source;
}

// What the source line adds for a RAW card file fetched in `form`: the form
// and, when known, the pixel size of the picture; for the photo " (mini-JPG)";
// nothing for other files.
wxString RawFormNote(int form, const wxSize& pixels)
{
    if (form == PHOTO_MINI_JPG)
        return " (" + T(RAW_FORM_NAMES[RAW_IMPORT_MINI_JPG]) + ")";
    if (form < 0 || form >= RAW_IMPORT_CHOICES)
        return wxString();
    const wxString name = T(RAW_FORM_NAMES[form]);
    if (pixels.x <= 0 || pixels.y <= 0)
        return " " + wxString::Format(T(RAW_FORM_NOTE), name);
    return " " + wxString::Format(T(RAW_FORM_SIZE_NOTE), name, pixels.x, pixels.y);
}

// "*.jpg" as a pattern of either case, "*.[jJ][pP][gG]": the file chooser
// compares names with patterns case by case, and the camera names its
// files in capitals.
wxString AnyCasePattern(const wxString& pattern)
{
    wxString any;
    for (const wxUniChar c : pattern) {
        const wxString lower = wxString(c).Lower();
        const wxString upper = wxString(c).Upper();
        any << (lower == upper ? wxString(c) : "[" + lower + upper + "]");
    }
    return any;
}

// The open dialog's wildcard: all pictures, then the file types; every
// pattern of either case. (The save dialog keeps the plain patterns: the
// toolkit takes the extension it adds to a name from them.)
wxString OpenFileFilter()
{
    const wxArrayString fields =
        wxSplit(T(ALL_PICTURES) + "|" + ALL_PICTURE_PATTERNS + "|" + ShownFileFilter(), '|', '\0');
    wxString wildcard;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            wildcard << '|';
        if (i % 2 == 0) {
            wildcard << fields[i];
            continue;
        }
        const wxArrayString patterns = wxSplit(fields[i], ';', '\0');
        for (size_t p = 0; p < patterns.size(); ++p)
            wildcard << (p > 0 ? ";" : "") << AnyCasePattern(patterns[p]);
    }
    return wildcard;
}

wxString OrAppDirectory(const wxString& folder)
{
    return folder.empty() ? DefaultDialogFolder() : folder;
}

// Reads the whole file into a new picture buffer; false (buffer empty, the
// reason in `why`) when it cannot be opened, measured, held in memory or read
// completely. Only regular files: opening a named pipe would wait for a
// writer, and devices have no size.
bool ReadIntoBuffer(const wxString& path, wxString& why)
{
    wxLogNull quiet;  // the reason is told by the caller, not in a log box
    if (!wxFileExists(path)) {
        why = wxFileName::DirExists(path) || wxFileName::Exists(path) ? T("to nie jest zwykły plik")
                                                                      : T("nie ma takiego pliku");
        return false;
    }
    wxFile file;
    if (!file.Open(path, wxFile::read)) {
        why = wxSysErrorMsgStr(wxSysErrorCode());
        return false;
    }
    const wxFileOffset length = file.Length();
    if (length < 0 || length >= std::numeric_limits<int32_t>::max()) {
        why = T("plik jest za duży");
        return false;
    }
    const size_t size = static_cast<size_t>(length);
    if (!AllocatePictureBuffer(size + 1)) {
        why = T("plik jest za duży");
        return false;
    }
    if (size > 0 && file.Read(pictureState.pictureData.get(), size) != static_cast<ssize_t>(size)) {
        why = T("plik nie został odczytany w całości");
        ReleasePictureBuffer();
        return false;
    }
    pictureState.bufferSize = static_cast<int32_t>(size);
    return true;
}

// Buffer names of a local file: its directory without a trailing separator,
// and the separator followed by the name, so that together they are the path.
void SetBufferNames(const wxString& path)
{
    const wxFileName file(path);
    wxString folder = file.GetPath();
    while (!folder.empty() && wxIsPathSeparator(folder.Last()))
        folder.RemoveLast();
    Z::bufferFolder = folder;
    Z::bufferFileName = wxString(wxFILE_SEP_PATH) + file.GetFullName();
}

// Whether saving a buffer of `sourceType` as `targetType` writes a file: the
// bytes unchanged, or a picture converted to BMP, PNG or JPG. A text buffer
// is only drawn again, and nothing converts to text.
bool SaveWritesFile(int sourceType, int targetType)
{
    if (targetType == sourceType)
        return true;
    return sourceType != FORMAT_TXT && targetType >= FORMAT_BMP && targetType <= FORMAT_JPG;
}

}  // namespace

void ProceduryPlikow::ShowFileSource(int32_t size)
{
    ShowSourceLine();
    ProceduryOgolne().ShowFileSizes(0, size);
}

void ProceduryPlikow::ShowSourceLine(const wxSize& pixels)
{
    if (mainWindow.fileSourceLabel)
        mainWindow.fileSourceLabel->SetLabelText(T(SOURCE_PREFIX) + Z::bufferFolder +
                                                 Z::bufferFileName +
                                                 RawFormNote(pictureState.bufferRawForm, pixels));
}

void ProceduryPlikow::ChooseAndOpenFile()
{
    // Asked before the dialog, as the file chosen there replaces the buffer.
    if (!MayDiscardPicture())
        return;
    FilePromptRequest request;
    request.parent = mainWindow.picturePanel;
    request.title = T(OPEN_TITLE);
    request.directory = OrAppDirectory(Z::openFolder);
    request.wildcard = OpenFileFilter();
    request.filterIndex = pictureState.openDialogFilter;
    FilePromptAnswer answer;
    if (CurrentFilePrompt().ChooseFile(request, answer)) {
        Z::openFolder = answer.directory;
        pictureState.openDialogFilter = static_cast<int8_t>(answer.filterIndex);
        if (answer.filterIndex >= 1)
            pictureState.openFilterIndex = static_cast<int8_t>(answer.filterIndex - 1);
        OpenLocalFile(answer.path);
    }
    // Also after a cancel: the list then no longer holds a shown file, and
    // browsing waits for the next file opened.
    ListSiblingFiles(answer.name.empty() ? wxString() : answer.directory);
    pictureState.siblingIndex = Z::siblingFiles.Index(answer.path, true);
}

void ProceduryPlikow::OpenLocalFile(const wxString& path)
{
    // The panel goes blank with the buffer: a file that cannot be read or
    // shown leaves nothing of the picture before.
    BlankPicturePanel();
    ClearPanelNote();
    ClearTransferLine();
    ReleasePictureBuffer();
    Z::bufferFolder.clear();
    Z::bufferFileName.clear();
    shownPicture.notShownWhy.clear();
    ShowFileSource(0);
    wxString why;
    if (!ReadIntoBuffer(path, why)) {
        ShowNotOpenedNote(path + ": " + why);
        FocusPicturePanel();
        return;
    }
    const int type = FormatIndexOfName(path);
    SetBufferNames(path);
    ShowFileSource(0);
    ProceduryOgolne().ShowFileSizes(pictureState.bufferSize, 0);
    ShowPicture(pictureState.pictureData.get(), pictureState.bufferSize, type);
    if (pictureState.bufferSize == 0)
        shownPicture.notShownWhy = T("plik jest pusty (0 bajtów)");
    if (!shownPicture.notShownWhy.empty())
        ShowNotShownNote(shownPicture.notShownWhy);
    // The keys of the panel go on from the file the user chose, shown or not.
    FocusPicturePanel();
}

void ProceduryPlikow::OpenFileInFolder(const wxString& path)
{
    OpenLocalFile(path);
    ListSiblingFiles(wxFileName(path).GetPath());
    pictureState.siblingIndex = Z::siblingFiles.Index(path, true);
}

void ProceduryPlikow::ListSiblingFiles(const wxString& folder)
{
    Z::siblingFiles.Clear();
    pictureState.siblingIndex = -1;
    if (folder.empty())
        return;
    wxLogNull quiet;  // a folder that has gone away lists nothing
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool found = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); found;
         found = dir.GetNext(&name))
        if (IsShownPictureName(name))
            Z::siblingFiles.Add(wxFileName(folder, name).GetFullPath());
    SortByName(Z::siblingFiles);
}

void ProceduryPlikow::BrowseLocalFiles(int direction)
{
    const int count = static_cast<int>(Z::siblingFiles.GetCount());
    const int index = pictureState.siblingIndex;
    if (count == 0 || index < 0 || index >= count)
        return;
    const bool next = direction == 1;
    int target = next ? index + 1 : index - 1;
    if (target < 0 || target >= count) {
        // The first step past an end only says so: the user may not have
        // noticed that the folder is through. The step after it wraps.
        const wxString notice = T(next ? AT_LAST_PICTURE : AT_FIRST_PICTURE);
        if (LineNoteText() != notice) {
            ShowLineNote(notice);
            return;
        }
        target = next ? 0 : count - 1;
    }
    if (!MayDiscardPicture())
        return;
    pictureState.siblingIndex = target;
    OpenLocalFile(Z::siblingFiles[target]);
}

void ProceduryPlikow::BrowseToFolderEnd(bool last)
{
    const int count = static_cast<int>(Z::siblingFiles.GetCount());
    const int index = pictureState.siblingIndex;
    const int target = last ? count - 1 : 0;
    if (count == 0 || index < 0 || index >= count || index == target || !MayDiscardPicture())
        return;
    pictureState.siblingIndex = target;
    OpenLocalFile(Z::siblingFiles[target]);
}

// A card file's names never make a local path of the list. Names emptied
// with no bytes left are a listed file that could not be read: stepping on
// from it goes on through its folder.
bool ProceduryPlikow::ShownFileInFolder()
{
    const int count = static_cast<int>(Z::siblingFiles.GetCount());
    const int index = pictureState.siblingIndex;
    if (count == 0 || index < 0 || index >= count)
        return false;
    const wxString shown = Z::bufferFolder + Z::bufferFileName;
    return shown == Z::siblingFiles[index] || (shown.empty() && !pictureState.pictureData);
}

void ProceduryPlikow::SaveBufferToFile(const uint8_t* bytes, int32_t size)
{
    ProceduryOgolne general;
    if (!bytes || size <= 0) {
        general.ShowMessage(MSG_NO_FILE_TO_SAVE, wxEmptyString);
        return;
    }
    FilePrompt& prompt = CurrentFilePrompt();
    wxString folder;
    if (!prompt.ChooseFolder(mainWindow.picturePanel, T(SAVE_FOLDER_TITLE),
                             OrAppDirectory(Z::saveFolder), folder))
        return;

    const int sourceType = FormatIndexOfName(Z::bufferFileName);
    FilePromptRequest request;
    request.parent = mainWindow.photoPage;
    request.title = T(SAVE_FILE_TITLE);
    request.directory = folder;
    // The proposal carries the extension of the buffer's own type, so that
    // accepting it keeps the bytes; a name of no known type is proposed bare
    // under "format dowolny (*.*)".
    request.defaultName = ProposedSaveName(Z::bufferFileName);
    // A mini-JPG is a reduced copy of the RAW picture or of the photo: its
    // name says so, and saving it does not take the place of a full-size copy.
    if (pictureState.bufferRawForm == RAW_IMPORT_MINI_JPG || pictureState.bufferRawForm == PHOTO_MINI_JPG)
        request.defaultName = ReducedCopyName(request.defaultName);
    request.wildcard = ShownFileFilter();
    request.filterIndex = sourceType == FORMAT_UNKNOWN ? ANY_FILE_FILTER : sourceType;
    request.save = true;
    FilePromptAnswer answer;
    if (!prompt.ChooseFile(request, answer))
        return;

    Z::saveFolder = answer.directory;
    const int targetType = FormatIndexOfName(answer.name);
    wxString failure;
    if (targetType == sourceType) {
        WriteFileSafely(answer.path, bytes, static_cast<size_t>(size), failure);
    } else if (!ConvertAndWrite(bytes, size, answer.path, sourceType, targetType, failure)) {
        general.ShowMessage(MSG_CANNOT_CONVERT, wxEmptyString);
        return;
    }
    if (!failure.empty()) {
        general.ShowMessage(MSG_SAVE_FAILED, answer.path + "\n" + failure);
        return;
    }
    if (SaveWritesFile(sourceType, targetType))
        pictureState.unsaved = false;
}
