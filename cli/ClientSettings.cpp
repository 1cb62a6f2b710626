/*
 * Connects the client to the settings file: it picks the folders, reads the remembered port and
 * speed, and writes them back. Reading and writing both go through ReadPresentText, which keeps a
 * missing file apart from an unreadable one. The format itself is left to ParseSettingsText and
 * UpdateConnectionLines.
 */
#include "cli/ClientSettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "app/DataPaths.h"
#include "app/SettingsText.h"
#include "pictures/SafeWrite.h"

namespace fs = std::filesystem;

namespace {

const char* const SETTINGS_FILE = "tevoset.ini";

// The path copies the bytes before the temporary buffer of fn_str() is gone.
fs::path FromWx(const wxString& text) { return fs::path(static_cast<const char*>(text.fn_str())); }

// The file's text: empty when there is none; false (with the cause) when it
// is there but cannot be read, so that it is not written over.
bool ReadPresentText(const fs::path& path, std::string& text, std::string& cause)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        // A missing file, or a missing folder above it, counts as empty text; other causes, such
        // as a denied folder, are failures.
        if (errno == ENOENT)
            return true;
        cause = std::strerror(errno);
        return false;
    }
    // Only a regular file is opened: opening a FIFO could block until something writes to it.
    if (!S_ISREG(info.st_mode))
        return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        cause = std::strerror(errno);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

ClientFolders ChooseClientFolders()
{
    datapaths::StartEnvironment env;
    std::error_code ec;
    // With an error code given, a current folder that has been deleted yields an empty path
    // instead of an exception.
    env.startFolder = fs::current_path(ec);
    env.executable = FromWx(wxStandardPaths::Get().GetExecutablePath());
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // getenv returns null for an unset variable, which must not be made into a string.
    env.xdgConfigHome = xdg ? xdg : "";
    env.home = FromWx(wxGetHomeDir());
    const datapaths::DataPaths paths = datapaths::ChooseDataPaths(env);
    ClientFolders folders;
    folders.config = paths.config.string();
    folders.mayCreate = !paths.portable;
    folders.catalogs = datapaths::CatalogFolder(env.executable).string();
    return folders;
}

void ReadRememberedConnection(const std::string& configFolder, uint8_t& portNumber,
                              uint8_t& speedIndex)
{
    std::string text, cause;
    // An unreadable file is passed over silently here, and the caller's values stay.
    if (!ReadPresentText(fs::path(configFolder) / SETTINGS_FILE, text, cause) || text.empty())
        return;
    SettingsValues values;
    const SettingsReadResult found = ParseSettingsText(text, values);
    if (found.portFound)
        portNumber = values.portNumber;
    if (found.speedFound)
        speedIndex = values.speedIndex;
}

bool RememberConnection(const ClientFolders& folders, uint8_t portNumber, uint8_t speedIndex,
                        std::string& cause)
{
    const fs::path path = fs::path(folders.config) / SETTINGS_FILE;
    if (folders.mayCreate) {
        std::error_code ec;
        // True only when a folder was really made, so the permissions of an existing one are left
        // alone. An error is not reported here; the read or the write below meets it.
        if (fs::create_directories(folders.config, ec))
            chmod(folders.config.c_str(), 0700);  // as the window makes it
    }
    std::string previous;
    // Stopping here keeps an unreadable file from being replaced by one with the connection lines
    // alone.
    if (!ReadPresentText(path, previous, cause))
        return false;
    const std::string text = UpdateConnectionLines(previous, portNumber, speedIndex);
    // With the same port and speed nothing is written, so this succeeds even where the file is
    // read-only.
    if (text == previous)
        return true;
    wxString why;
    if (WriteFileSafely(wxString(path.c_str(), *wxConvFileName), text.data(), text.size(), why))
        return true;
    cause = why.utf8_string();
    return false;
}
