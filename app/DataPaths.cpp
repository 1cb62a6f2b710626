/*
 * Chooses the folders for pictures, settings and file dialogs by looking at the file system,
 * without creating anything. ChooseDataPaths uses the start folder for all three when it is
 * portable, and otherwise relies on InstalledResources and ConfigFolder. CatalogFolder stands
 * apart and needs only the executable's path.
 */
#include "app/DataPaths.h"

#include "app/BuildInfo.h"

namespace fs = std::filesystem;

namespace datapaths {

namespace {

const char* const PICTURE_FOLDER = "Ikony";
// "Ikony" is a common folder name for Polish users: only one that holds the
// program's own pictures makes a portable folder.
const char* const PICTURE_MARK = "satellite-connection.bmp";
const char* const SETTINGS_FILE = "tevoset.ini";
const char* const PROGRAM_FOLDER = "fototevo3";

bool IsFolder(const fs::path& path)
{
    // With an error_code a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

bool IsPortableFolder(const fs::path& folder)
{
    std::error_code ec;
    return fs::exists(folder / PICTURE_FOLDER / PICTURE_MARK, ec) ||
           fs::exists(folder / SETTINGS_FILE, ec);
}

fs::path InstalledResources(const fs::path& executable)
{
    const fs::path bin = executable.parent_path();
    const fs::path installed = (bin / FOTOTEVO3_DATA_FROM_BIN).lexically_normal();
    // The program's own folder wins only when the installed one lacks the pictures. If neither has
    // them, the installed path is returned all the same, so the result need not exist.
    if (!IsFolder(installed / PICTURE_FOLDER) && IsFolder(bin / PICTURE_FOLDER))
        return bin;
    return installed;
}

fs::path CatalogFolder(const fs::path& executable)
{
    const fs::path bin = executable.parent_path();
    if (IsFolder(bin / "locale"))
        return bin / "locale";
    return (bin / FOTOTEVO3_LOCALE_FROM_BIN).lexically_normal();
}

fs::path ConfigFolder(const std::string& xdgConfigHome, const fs::path& home)
{
    // An empty path is not absolute, so an unset variable needs no test of its own.
    const fs::path base = fs::path(xdgConfigHome).is_absolute() ? fs::path(xdgConfigHome)
                                                                 : home / ".config";
    return base / PROGRAM_FOLDER;
}

DataPaths ChooseDataPaths(const StartEnvironment& env)
{
    DataPaths paths;
    if (IsPortableFolder(env.startFolder)) {
        paths.portable = true;
        paths.resources = env.startFolder;
        paths.config = env.startFolder;
        paths.dialogStart = env.startFolder;
        return paths;
    }
    paths.resources = InstalledResources(env.executable);
    paths.config = ConfigFolder(env.xdgConfigHome, env.home);
    // IsFolder is false for an empty path too, so an unknown pictures folder falls back to the
    // home folder.
    paths.dialogStart = IsFolder(env.userPictures) ? env.userPictures : env.home;
    return paths;
}

}  // namespace datapaths
