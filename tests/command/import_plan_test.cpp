// The plan of an import: which files a selection names, their names on disk,
// and what is already there.
#include <gtest/gtest.h>

#include <map>

#include "command/ImportPlan.h"
#include "pictures/PictureState.h"

namespace {

// A trailing slash in `name` is what makes the entry a folder, so `name` must not be empty, and
// `folder` must end in a slash because the path is the two simply joined. Folders keep the default
// size of -1.
CardEntry Entry(const std::string& folder, const std::string& name, int64_t size = -1)
{
    CardEntry entry;
    entry.path = folder + name;
    entry.name = name;
    entry.kind = name.back() == '/' ? KIND_FOLDER : KIND_FILE;
    entry.size = size;
    return entry;
}

// "/" holds DCIM/ (listed, with SUB/ listed below it), EMPTY/ (not listed)
// and NOTES.TXT, in the camera's order.
CardListing Card()
{
    // EMPTY/ gets an entry under "/" like any other folder, but nothing is added below it.
    CardListing card;
    card.Add("/", Entry("/", "DCIM/"));
    card.Add("/", Entry("/", "EMPTY/"));
    card.Add("/", Entry("/", "NOTES.TXT", 10));
    card.Add("/DCIM/", Entry("/DCIM/", "SUB/"));
    card.Add("/DCIM/", Entry("/DCIM/", "IMG1.JPG", 100));
    card.Add("/DCIM/", Entry("/DCIM/", "IMG2.RAW", 200));
    card.Add("/DCIM/SUB/", Entry("/DCIM/SUB/", "IMG1.JPG", 300));
    // Only these three folders are marked as completely listed. Leaving /EMPTY/ out is what makes
    // the first case below report it as still to list; adding it here would break that case.
    for (const char* folder : {"/", "/DCIM/", "/DCIM/SUB/"})
        card.EndListing(folder);
    return card;
}

// Fills in just what the card tells about a file; `target` and `action` are left for PlanTargets
// to set.
ImportFile File(const std::string& cardPath, int64_t size)
{
    ImportFile file;
    file.cardPath = cardPath;
    file.cardSize = size;
    return file;
}

// Keeps the order, so comparing the result also checks the sequence in which files were collected.
std::vector<std::string> Paths(const std::vector<ImportFile>& files)
{
    std::vector<std::string> paths;
    for (const ImportFile& file : files)
        paths.push_back(file.cardPath);
    return paths;
}

}  // namespace

// A folder's own files come before those of its subfolders: "/" gives NOTES.TXT first although
// DCIM/ was added earlier. A file selected together with its folder keeps its first place:
// IMG2.RAW, then only IMG1.JPG from /DCIM/. Without subfolders /EMPTY/ is not reported, since
// nothing below "/" is wanted.
TEST(ImportPlan, SelectionNamesEachFileOnceAndTheFoldersStillToList)
{
    const CardListing card = Card();
    const struct {
        std::vector<std::string> selected;
        bool subfolders;
        std::vector<std::string> files, unlisted;
    } cases[] = {
        {{"/"}, true, {"/NOTES.TXT", "/DCIM/IMG1.JPG", "/DCIM/IMG2.RAW", "/DCIM/SUB/IMG1.JPG"}, {"/EMPTY/"}},
        {{"/"}, false, {"/NOTES.TXT"}, {}},
        {{"/DCIM/IMG2.RAW", "/DCIM/"}, false, {"/DCIM/IMG2.RAW", "/DCIM/IMG1.JPG"}, {}},
        {{"/EMPTY/", "/GONE/"}, true, {}, {"/EMPTY/", "/GONE/"}},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so folders reported by one cannot show up in the next.
        std::vector<std::string> unlisted;
        const std::vector<ImportFile> files = CollectImportFiles({c.selected, c.subfolders}, card, unlisted);
        EXPECT_EQ(Paths(files), c.files) << c.selected.front();
        EXPECT_EQ(unlisted, c.unlisted) << c.selected.front();
    }
    std::vector<std::string> unlisted;
    // A path without a trailing slash counts as a file even when no listing knows it, whereas the
    // unknown "/GONE/" above goes to the folders to list.
    const std::vector<ImportFile> files = CollectImportFiles({{"/DCIM/IMG2.RAW", "/ELSEWHERE.JPG"}, true}, card, unlisted);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].cardSize, 200);
    EXPECT_EQ(files[1].cardSize, -1);  // not listed: size unknown
}

// Only a .RAW extension, in either case, is replaced: "img.raw" becomes "img.jpg", while "RAW"
// without a dot and a JPG keep their names whatever the form.
TEST(ImportPlan, RawFilesAreNamedForTheFormTheyComeIn)
{
    const struct { const char* card; int form; const char* disk; } cases[] = {
        {"IMG00021.RAW", RAW_IMPORT_MINI_JPG, "IMG00021-mini.jpg"},
        {"IMG00021.RAW", RAW_IMPORT_JPG, "IMG00021.jpg"},
        {"IMG00021.RAW", RAW_IMPORT_BMP, "IMG00021.bmp"},
        {"IMG00021.RAW", RAW_IMPORT_RAW, "IMG00021.RAW"},
        {"img.raw", RAW_IMPORT_JPG, "img.jpg"},
        {"IMG00001.JPG", RAW_IMPORT_BMP, "IMG00001.JPG"},
        {"RAW", RAW_IMPORT_JPG, "RAW"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportFileName(c.card, c.form), c.disk) << c.card << " " << c.form;
}

// A taken name gets -1, -2 and so on before its extension, until one is free or holds a file of
// the same size: with 7 bytes in IMG1.JPG, 8 in IMG1-1.JPG and 100 in IMG1-2.JPG, a 100-byte file
// counts as on disk under the last. Names planned earlier in the same run are taken too, so a
// second IMG1.JPG becomes IMG1-1.JPG even on an empty disk.
TEST(ImportPlan, TargetsSkipWhatIsOnDiskAndNeverOverwrite)
{
    const struct {
        const char* name;
        std::vector<ImportFile> files;
        bool subfolders;
        int rawForm;
        // Sizes by path relative to the destination, the same form as the targets.
        std::map<std::string, int64_t> disk;
        std::vector<std::pair<std::string, ImportAction>> expected;
    } cases[] = {
        {"fresh, with the card's folders", {File("/DCIM/IMG1.JPG", 100), File("/NOTES.TXT", 10)}, true, RAW_IMPORT_RAW, {},
         {{"DCIM/IMG1.JPG", ImportAction::Fetch}, {"NOTES.TXT", ImportAction::Fetch}}},
        {"same size on disk", {File("/DCIM/IMG1.JPG", 100)}, true, RAW_IMPORT_RAW, {{"DCIM/IMG1.JPG", 100}},
         {{"DCIM/IMG1.JPG", ImportAction::OnDisk}}},
        {"name taken by another size", {File("/DCIM/IMG1.JPG", 100)}, true, RAW_IMPORT_RAW, {{"DCIM/IMG1.JPG", 7}},
         {{"DCIM/IMG1-1.JPG", ImportAction::Fetch}}},
        {"imported before under a free name",
         {File("/DCIM/IMG1.JPG", 100)},
         true,
         RAW_IMPORT_RAW,
         {{"DCIM/IMG1.JPG", 7}, {"DCIM/IMG1-1.JPG", 8}, {"DCIM/IMG1-2.JPG", 100}},
         {{"DCIM/IMG1-2.JPG", ImportAction::OnDisk}}},
        {"RAW in another form: its name is enough", {File("/DCIM/IMG2.RAW", 200)}, true, RAW_IMPORT_MINI_JPG,
         {{"DCIM/IMG2-mini.jpg", 5}}, {{"DCIM/IMG2-mini.jpg", ImportAction::OnDisk}}},
        {"unknown size: its name is enough", {File("/README", -1)}, false, RAW_IMPORT_RAW, {{"README", 3}},
         {{"README", ImportAction::OnDisk}}},
        {"two files of one name without folders",
         {File("/DCIM/IMG1.JPG", 100), File("/DCIM/SUB/IMG1.JPG", 300), File("/X/README", 1), File("/Y/README", 2)},
         false,
         RAW_IMPORT_RAW,
         {},
         {{"IMG1.JPG", ImportAction::Fetch},
          {"IMG1-1.JPG", ImportAction::Fetch},
          {"README", ImportAction::Fetch},
          {"README-1", ImportAction::Fetch}}},
        {"names that would leave the folder",
         {File("/../etc/passwd", 1), File("/DCIM/..", 1), File("/DCIM/./IMG1.JPG", 1), File("/DCIM/", 1)},
         true,
         RAW_IMPORT_RAW,
         {},
         {{"", ImportAction::BadName},
          {"", ImportAction::BadName},
          {"", ImportAction::BadName},
          {"", ImportAction::BadName}}},
    };
    for (const auto& c : cases) {
        // A copy, because PlanTargets writes its results into the files it is given.
        std::vector<ImportFile> files = c.files;
        const auto disk = c.disk;
        // The selection's paths stay empty here, as the files are already collected; -1 from the
        // lookup means no such file, which keeps an absent file apart from an empty one.
        PlanTargets(files, {{}, c.subfolders}, c.rawForm, [&](const std::string& target) -> int64_t {
            const auto found = disk.find(target);
            return found == disk.end() ? -1 : found->second;
        });
        // Skipped and badly named files stay in the list too, so results pair with expectations by
        // index; a differing count must stop the test before the loop reads past the end.
        ASSERT_EQ(files.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].target, c.expected[i].first) << c.name << " #" << i;
            EXPECT_EQ(files[i].action, c.expected[i].second) << c.name << " #" << i;
        }
    }
}
