/*
 * Finds the program's folders at start-up and hands them to the modules that use them.
 * UseProgramFolders collects the surroundings into a StartEnvironment, lets ChooseDataPaths
 * decide, then sets the folders for pictures, settings, port links and dialogs. It has to run
 * before the pages are built, because Picture reads its base folder at the moment it loads a file.
 */
#include "app/ProgramFolders.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "app/DataPaths.h"
#include "app/LayoutHelpers.h"
#include "app/SettingsFile.h"
#include "pictures/DialogFolder.h"
#include "serial/PortPath.h"

namespace fs = std::filesystem;

namespace {

wxString ToWx(const fs::path& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

fs::path FromWx(const wxString& text)
{
    return fs::path(static_cast<const char*>(text.fn_str()));
}

datapaths::StartEnvironment CurrentEnvironment()
{
    datapaths::StartEnvironment env;
    std::error_code ec;
    // With an error code a failure, such as a deleted working directory, yields an empty path
    // instead of an exception.
    env.startFolder = fs::current_path(ec);
    const wxStandardPathsBase& standard = wxStandardPaths::Get();
    env.executable = FromWx(standard.GetExecutablePath());
    const char* xdg = getenv("XDG_CONFIG_HOME");
    // getenv returns null for an unset variable, and a path cannot be built from null.
    env.xdgConfigHome = xdg ? xdg : "";
    env.home = FromWx(wxGetHomeDir());
    env.userPictures = FromWx(standard.GetUserDir(wxStandardPaths::Dir_Pictures));
    return env;
}

}  // namespace

void UseProgramFolders()
{
    const datapaths::DataPaths paths = datapaths::ChooseDataPaths(CurrentEnvironment());
    layout::SetPictureBase(ToWx(paths.resources));
    SetSettingsFolder(ToWx(paths.config), !paths.portable);
    SetPortLinkFolder(paths.config.string());
    SetDefaultDialogFolder(ToWx(paths.dialogStart));

    std::error_code ec;
    // Missing pictures are reported but do not stop the start: Picture then returns an empty
    // bitmap.
    if (!fs::is_directory(paths.resources / "Ikony", ec))
        fprintf(stderr, "fototevo3: the button pictures are missing: no folder %s\n",
                (paths.resources / "Ikony").c_str());
    wxLogVerbose("%s: pictures in %s, settings and ports/ in %s",
                 paths.portable ? "portable folder" : "installed program", ToWx(paths.resources),
                 ToWx(paths.config));
}

wxString ProgramCatalogFolder()
{
    return ToWx(datapaths::CatalogFolder(FromWx(wxStandardPaths::Get().GetExecutablePath())));
}
