// Where the program finds its files. A start folder that holds the program's
// Ikony/ (with its pictures) or tevoset.ini is a portable folder and keeps everything (pictures, settings,
// ports/ links); otherwise the program is an installed one: pictures from the
// data folder beside its bin/ folder, settings and ports/ in the user's
// configuration folder, file dialogs starting in the user's pictures folder.
// Plain functions over paths, so the choice can be checked without a window.
#pragma once

#include <filesystem>
#include <string>

namespace datapaths {

// What the choice depends on, gathered once at start-up.
struct StartEnvironment {
    std::filesystem::path startFolder;   // working folder when the program started
    std::filesystem::path executable;    // the running program's own file
    std::string xdgConfigHome;           // $XDG_CONFIG_HOME; empty when unset
    std::filesystem::path home;          // the user's home folder
    std::filesystem::path userPictures;  // the desktop's pictures folder; empty when unknown
};

struct DataPaths {
    bool portable = false;
    std::filesystem::path resources;    // the folder that holds Ikony/
    std::filesystem::path config;       // tevoset.ini and ports/comN
    std::filesystem::path dialogStart;  // file dialogs start here when nothing is remembered
};

// True when `folder` holds Ikony/ with the program's pictures, or tevoset.ini.
bool IsPortableFolder(const std::filesystem::path& folder);

// The folder holding Ikony/ for a program installed as `executable`:
// <prefix>/share/fototevo3 for <prefix>/bin/fototevo3, or the program's own
// folder when only that holds Ikony/ (a build tree).
std::filesystem::path InstalledResources(const std::filesystem::path& executable);

// The folder of the message catalogs (<lang>/LC_MESSAGES/fototevo3.mo) for
// a program installed as `executable`: the locale/ folder beside it in a
// build tree, otherwise <prefix>/share/locale for <prefix>/bin/fototevo3.
std::filesystem::path CatalogFolder(const std::filesystem::path& executable);

// $XDG_CONFIG_HOME/fototevo3, or ~/.config/fototevo3 when the variable is
// unset or not an absolute path (such values are to be ignored).
std::filesystem::path ConfigFolder(const std::string& xdgConfigHome,
                                   const std::filesystem::path& home);

DataPaths ChooseDataPaths(const StartEnvironment& env);

}  // namespace datapaths
