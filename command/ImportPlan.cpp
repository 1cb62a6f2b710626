/*
 * Turns a selection of card paths into a list of files, then decides where they go on disk.
 * CollectImportFiles walks the listing through a Collector, which drops repeated paths and reports
 * folders not yet read to their end. PlanTargets takes such a list and fills in target and action,
 * learning about the disk only through sizeOnDisk. The order of the files matters there, since an
 * earlier one claims a name first.
 */
#include "command/ImportPlan.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "pictures/PictureState.h"

namespace {

bool IsFolderPath(const std::string& path) { return !path.empty() && path.back() == '/'; }

std::string NameOf(const std::string& cardPath)
{
    const size_t slash = cardPath.rfind('/');
    return slash == std::string::npos ? cardPath : cardPath.substr(slash + 1);
}

// "." and ".." would name a folder; an empty name, nothing.
bool UsableName(const std::string& name) { return !name.empty() && name != "." && name != ".."; }

// Every folder name on the way must be usable too: "/../x" must not climb.
bool UsablePath(const std::string& cardPath)
{
    // Starts past the leading '/': "/DCIM/A.JPG" is checked as "DCIM", then "A.JPG". "/DCIM/" ends
    // in an empty part and is refused.
    size_t start = 1;
    while (start <= cardPath.size()) {
        const size_t slash = cardPath.find('/', start);
        const std::string part = cardPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (slash == std::string::npos)
            return UsableName(part);
        if (!UsableName(part))
            return false;
        start = slash + 1;
    }
    return false;
}

std::string Extension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string Stem(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// "IMG00001.JPG" with k = 2 is "IMG00001-2.JPG"; a name without a dot gets it at the end.
std::string Numbered(const std::string& target, int k)
{
    if (k == 0)
        return target;
    const size_t slash = target.rfind('/');
    const size_t dot = target.rfind('.');
    // A dot in a folder name starts no extension: "A.B/IMG" with k = 2 becomes "A.B/IMG-2", not
    // "A-2.B/IMG".
    const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string suffix = "-" + std::to_string(k);
    return hasDot ? target.substr(0, dot) + suffix + target.substr(dot) : target + suffix;
}

struct Collector {
    const CardListing& listing;
    bool subfolders;
    std::vector<std::string>& unlisted;
    std::vector<ImportFile> files;
    std::set<std::string> seen;

    void AddFile(const std::string& path, int64_t size)
    {
        // The first mention of a path fixes its place and size, so a file selected both directly
        // and through its folder is imported once.
        if (!seen.insert(path).second)
            return;
        ImportFile file;
        file.cardPath = path;
        file.cardSize = size;
        files.push_back(file);
    }

    void AddFolder(const std::string& path)
    {
        const CardFolder* folder = listing.Folder(path);
        if (!folder || !folder->listed) {
            // Nothing is taken from a folder that is only partly read. The search keeps one
            // reached twice from being reported twice.
            if (std::find(unlisted.begin(), unlisted.end(), path) == unlisted.end())
                unlisted.push_back(path);
            return;
        }
        for (const CardEntry& entry : folder->entries)
            if (entry.kind == KIND_FILE)
                AddFile(entry.path, entry.size);
        if (!subfolders)
            return;
        for (const CardEntry& entry : folder->entries)
            if (entry.kind == KIND_FOLDER)
                AddFolder(entry.path);
    }

    // A file's size as its folder listed it; -1 when not listed there.
    int64_t ListedSize(const std::string& path) const
    {
        const size_t slash = path.rfind('/');
        const CardFolder* folder = listing.Folder(path.substr(0, slash + 1));
        if (folder)
            for (const CardEntry& entry : folder->entries)
                if (entry.path == path)
                    return entry.size;
        return -1;
    }
};

}  // namespace

bool IsRawName(const std::string& cardName)
{
    std::string ext = Extension(cardName);
    // toupper is undefined for negative values other than EOF, and a name may hold bytes above
    // 127, hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return ext == "RAW";
}

std::string ImportFileName(const std::string& cardName, int rawForm)
{
    if (!IsRawName(cardName))
        return cardName;
    switch (rawForm) {
    case RAW_IMPORT_MINI_JPG: return Stem(cardName) + "-mini.jpg";
    case RAW_IMPORT_JPG: return Stem(cardName) + ".jpg";
    case RAW_IMPORT_BMP: return Stem(cardName) + ".bmp";
    default: return cardName;
    }
}

std::vector<ImportFile> CollectImportFiles(const ImportSelection& selection, const CardListing& listing,
                                           std::vector<std::string>& unlisted)
{
    Collector collector{listing, selection.subfolders, unlisted, {}, {}};
    for (const std::string& path : selection.cardPaths) {
        if (IsFolderPath(path))
            collector.AddFolder(path);
        else if (!path.empty())
            collector.AddFile(path, collector.ListedSize(path));
    }
    return collector.files;
}

void PlanTargets(std::vector<ImportFile>& files, const ImportSelection& selection, int rawForm,
                 const std::function<int64_t(const std::string&)>& sizeOnDisk)
{
    std::set<std::string> claimed;  // targets given to a file of this plan
    for (ImportFile& file : files) {
        if (!UsablePath(file.cardPath)) {
            file.action = ImportAction::BadName;
            continue;
        }
        const std::string name = ImportFileName(NameOf(file.cardPath), rawForm);
        const std::string base =
            selection.subfolders ? file.cardPath.substr(1, file.cardPath.rfind('/')) + name : name;
        // Its size on disk says nothing when the file changes form or has no listed size.
        const bool sizeKnown = file.cardSize >= 0 && name == NameOf(file.cardPath);
        // Ends at the first name that is free or already holds the file. With 700 bytes listed for
        // IMG00001.JPG and 500 on disk under that name, k = 0 is passed over and IMG00001-1.JPG is
        // tried: absent gives Fetch, 700 bytes there gives OnDisk.
        for (int k = 0;; ++k) {
            const std::string target = Numbered(base, k);
            // Asked before the disk, which cannot show this clash: without sub-folders
            // "/DCIM/A.JPG" and "/MISC/A.JPG" want the same name, and the first is only planned,
            // not yet written.
            if (claimed.count(target))
                continue;
            const int64_t onDisk = sizeOnDisk(target);
            if (onDisk >= 0 && sizeKnown && onDisk != file.cardSize)
                continue;  // another file of that name: never overwritten
            file.target = target;
            file.action = onDisk >= 0 ? ImportAction::OnDisk : ImportAction::Fetch;
            claimed.insert(target);
            break;
        }
    }
}
