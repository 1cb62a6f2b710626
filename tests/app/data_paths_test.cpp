// Where the program looks for its pictures, settings and ports/ links,
// depending on the folder it is started in and on the environment.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "app/DataPaths.h"

namespace {

namespace fs = std::filesystem;
using namespace datapaths;

// A scratch tree: <root>/start (the start folder), <root>/usr/bin/fototevo3,
// <root>/home (with a Pictures folder).
class DataPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/fototevo3-paths-XXXXXX";
        root = mkdtemp(templ);
        for (const char* sub : {"start", "usr/bin", "home/Pictures"})
            fs::create_directories(root / sub);
        std::ofstream(root / "usr/bin/fototevo3") << "";
        env.startFolder = root / "start";
        env.executable = root / "usr/bin/fototevo3";
        env.home = root / "home";
        env.userPictures = root / "home/Pictures";
    }
    void TearDown() override { fs::remove_all(root); }

    void Install() { fs::create_directories(root / "usr/share/fototevo3/Ikony"); }

    fs::path root;
    StartEnvironment env;
};

// Either of the two marks makes the start folder hold everything, even when
// an installed copy and a configuration folder exist.
TEST_F(DataPathsTest, StartFolderWithPicturesOrSettingsIsPortable)
{
    Install();
    env.xdgConfigHome = (root / "xdg").string();
    for (const bool pictures : {true, false}) {
        fs::remove_all(env.startFolder);
        fs::create_directories(env.startFolder);
        if (pictures) {
            fs::create_directories(env.startFolder / "Ikony");
            std::ofstream(env.startFolder / "Ikony/satellite-connection.bmp") << "BM";
        } else
            std::ofstream(env.startFolder / "tevoset.ini") << ">com 3\n";
        const DataPaths paths = ChooseDataPaths(env);
        EXPECT_TRUE(paths.portable) << pictures;
        EXPECT_EQ(paths.resources, env.startFolder);
        EXPECT_EQ(paths.config, env.startFolder);
        EXPECT_EQ(paths.dialogStart, env.startFolder);
    }
}

// A plain start folder (a ports/ folder alone does not count, nor a folder
// Ikony of the user's own, as a home may hold): pictures from
// <prefix>/share/fototevo3 found from <prefix>/bin, whatever the prefix.
TEST_F(DataPathsTest, InstalledProgramFindsItsDataFromItsOwnFolder)
{
    Install();
    fs::create_directories(env.startFolder / "ports");
    fs::create_directories(env.startFolder / "Ikony");
    std::ofstream(env.startFolder / "Ikony/holiday.png") << "";
    const DataPaths paths = ChooseDataPaths(env);
    EXPECT_FALSE(paths.portable);
    EXPECT_EQ(paths.resources, root / "usr/share/fototevo3");
    EXPECT_EQ(paths.config, root / "home/.config/fototevo3");
    EXPECT_EQ(paths.dialogStart, root / "home/Pictures");
}

TEST_F(DataPathsTest, ConfigFolderFollowsXdgConfigHome)
{
    const fs::path home = "/home/u";
    const struct {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"", "/home/u/.config/fototevo3"},         // unset
        {"/srv/cfg", "/srv/cfg/fototevo3"},        // set
        {"relative/cfg", "/home/u/.config/fototevo3"},  // not absolute: ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigFolder(c.xdg, home), fs::path(c.expected)) << '"' << c.xdg << '"';

    Install();
    env.xdgConfigHome = (root / "xdg").string();
    EXPECT_EQ(ChooseDataPaths(env).config, root / "xdg/fototevo3");
}

// Without a pictures folder of the desktop the dialogs start at home.
TEST_F(DataPathsTest, DialogsStartAtHomeWithoutAPicturesFolder)
{
    Install();
    for (const fs::path& pictures : {fs::path(), root / "home/missing"}) {
        env.userPictures = pictures;
        EXPECT_EQ(ChooseDataPaths(env).dialogStart, env.home) << pictures;
    }
}

// A program run from its build folder, started elsewhere, uses the Ikony
// folder beside it; with pictures nowhere the installed place is named, so
// that the warning tells where they were expected.
TEST_F(DataPathsTest, ResourcesOfABuildTreeAndOfAnIncompleteInstall)
{
    EXPECT_EQ(InstalledResources(env.executable), root / "usr/share/fototevo3");
    fs::create_directories(root / "usr/bin/Ikony");
    EXPECT_EQ(InstalledResources(env.executable), root / "usr/bin");
    Install();
    EXPECT_EQ(InstalledResources(env.executable), root / "usr/share/fototevo3");
}

// The message catalogs: build/locale beside a program run from its build
// folder (wherever it is started), <prefix>/share/locale for an installed one.
TEST_F(DataPathsTest, CatalogsOfABuildTreeAndOfAnInstall)
{
    EXPECT_EQ(CatalogFolder(env.executable), root / "usr/share/locale");
    fs::create_directories(root / "usr/bin/locale/en/LC_MESSAGES");
    EXPECT_EQ(CatalogFolder(env.executable), root / "usr/bin/locale");
}

}  // namespace
