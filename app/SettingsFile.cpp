#include "app/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/radiobox.h>

#include "app/MainWindowParts.h"
#include "app/SettingsText.h"
#include "command/CommandState.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "pictures/ImportDialog.h"
#include "pictures/PictureState.h"
#include "pictures/SafeWrite.h"

using Z = ZmienneStatyczne;

namespace {

const char* const SETTINGS_FILE = "tevoset.ini";

wxString settingsFolder;          // empty: the working directory
bool settingsFolderMayBeCreated;  // a configuration folder, made on the first write
WindowGeometry rememberedWindow;  // the window's place as read at the start

// The file's present text: empty when there is none. False, with the
// cause, for a file that is there but cannot be read: writing over it would
// lose the lines the program does not know.
bool ReadPresentText(const wxString& path, std::string& text, wxString& cause)
{
    struct stat info;
    const wxScopedCharBuffer name = path.fn_str();
    if (stat(name, &info) != 0) {
        if (errno == ENOENT)
            return true;
        cause = wxSysErrorMsgStr(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode))
        return true;  // no file to keep; the write says what is in the way
    std::ifstream in(name.data(), std::ios::binary);
    if (!in) {
        cause = wxSysErrorMsgStr(errno);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The RAW import box's item: the box holds it once the photo page is built,
// the setting read at start-up until then.
int RawImportChoice()
{
    const wxRadioBox* box = mainWindow.rawImportRadio;
    const int item = box ? box->GetSelection() : wxNOT_FOUND;
    return item >= 0 && item < RAW_IMPORT_CHOICES ? item : pictureState.rawImportSetting;
}

SettingsValues CurrentValues()
{
    SettingsValues values;
    values.portNumber = serialState.portNumber;
    values.speedIndex = serialState.speedIndex;
    values.groupNames = Z::groupNames;
    values.saveFolder = Z::saveFolder;
    values.saveFileType = pictureState.saveFileType;
    values.openFolder = Z::openFolder;
    values.openFilterIndex = pictureState.openFilterIndex;
    values.openDialogFilter = pictureState.openDialogFilter;
    values.rawImportChoice = RawImportChoice();
    values.importFolder = importChoices.folder;
    values.importRawForm = importChoices.rawForm;
    return values;
}

// A settings file that could not be written, told on stderr: it happens
// while the window closes, when no box can be answered any more.
void ReportWriteFailure(const wxString& path, const wxString& cause)
{
    const MessageEntry* entry = FindMessage(MSG_SAVE_FAILED);
    const wxString said = entry ? wxString::FromUTF8(entry->text) : wxString();
    fprintf(stderr, "fotoTEVO3: %s %s: %s\n", static_cast<const char*>(said.utf8_str()),
            static_cast<const char*>(path.utf8_str()), static_cast<const char*>(cause.utf8_str()));
    fflush(stderr);
}

}  // namespace

void SetSettingsFolder(const wxString& folder, bool mayCreate)
{
    settingsFolder = folder;
    settingsFolderMayBeCreated = mayCreate;
}

void ReadSettings()
{
    serialState.portNumber = 1;
    serialState.speedIndex = 0;
    commandState.sequenceChar = '1';
    Z::groupNames.Clear();
    importChoices = ImportChoices();
    rememberedWindow = WindowGeometry();
    Z::appDirectory = settingsFolder.empty() ? wxGetCwd() : settingsFolder;

    std::string text;
    wxString unreadable;  // a file that cannot be read counts as none
    if (!ReadPresentText(wxFileName(Z::appDirectory, SETTINGS_FILE).GetFullPath(), text,
                         unreadable) ||
        text.empty())
        return;
    SettingsValues values = CurrentValues();
    const SettingsReadResult found = ParseSettingsText(text, values);
    if (found.portFound) {
        serialState.portNumber = values.portNumber;
        Z::portNumberText = wxString::Format("%d", static_cast<int>(values.portNumber));
        SetFieldText(mainWindow.portCtrl, Z::portNumberText);
    }
    if (found.speedFound) {
        serialState.speedIndex = values.speedIndex;
        SetFieldText(mainWindow.speedCtrl, wxString::Format("%d", BAUD_RATES[values.speedIndex]));
    }
    Z::saveFolder = values.saveFolder;
    pictureState.saveFileType = values.saveFileType;
    Z::openFolder = values.openFolder;
    pictureState.openFilterIndex = values.openFilterIndex;
    pictureState.openDialogFilter = values.openDialogFilter;
    pictureState.rawImportSetting = static_cast<int8_t>(values.rawImportChoice);
    importChoices.folder = values.importFolder;
    importChoices.rawForm = values.importRawForm;
    rememberedWindow = values.window;
}

const WindowGeometry& RememberedWindow() { return rememberedWindow; }

void WriteSettings(const WindowGeometry& window)
{
    const wxString path = wxFileName(Z::appDirectory, SETTINGS_FILE).GetFullPath();
    if (settingsFolderMayBeCreated) {
        wxLogNull quiet;  // a folder that cannot be made is told by chdir below
        wxFileName::Mkdir(Z::appDirectory, 0700, wxPATH_MKDIR_FULL);
    }
    // The folder may have gone away since the start; then nothing is written.
    wxString cause;
    if (chdir(Z::appDirectory.fn_str()) != 0)
        cause = wxSysErrorMsgStr(errno);
    std::string previous;
    if (cause.empty() && ReadPresentText(path, previous, cause)) {
        // Only a camera connected and idle confirms the port and speed in memory.
        const bool connected = linkState.connectionState == STATE_IDLE;
        SettingsValues values = CurrentValues();
        values.window = window;
        const std::string text = UpdateSettingsText(previous, values, connected);
        if (WriteFileSafely(path, text.data(), text.size(), cause))
            return;
    }
    ReportWriteFailure(path, cause);
}
