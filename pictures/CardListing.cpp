/*
 * Keeps the card's folders in one flat map sorted by path, where a folder's path ends in "/". A
 * listing runs as ClearFolder, then Add for each entry, then EndListing; only after the last does
 * FileCount give a number. Add refuses a folder the map does not hold, so parents must be added
 * before their contents.
 */
#include "pictures/CardListing.h"

#include <algorithm>

CardListing cardListing;

namespace {

bool IsFolderPath(const std::string& path) { return !path.empty() && path.back() == '/'; }

// Keeps the slash, to match the map's keys: "/A/b.jpg" gives "/A/", and a name without a slash
// gives the root.
std::string ParentOf(const std::string& filePath)
{
    const size_t slash = filePath.rfind('/');
    return slash == std::string::npos ? std::string("/") : filePath.substr(0, slash + 1);
}

}  // namespace

const CardFolder* CardListing::Folder(const std::string& path) const
{
    const auto found = folders.find(path);
    return found == folders.end() ? nullptr : &found->second;
}

void CardListing::ClearFolder(const std::string& path)
{
    const auto found = folders.find(path);
    if (found == folders.end())
        return;
    // Emptied rather than erased, so the folder stays known and Add accepts its new entries. In
    // the sorted map the paths that begin with this one follow it directly, so the loop can stop
    // at the first that does not.
    found->second = CardFolder();
    // Folders below it are no longer known: their entries came with it.
    for (auto below = std::next(found); below != folders.end() && below->first.compare(0, path.size(), path) == 0;)
        below = folders.erase(below);
}

bool CardListing::Add(const std::string& folderPath, const CardEntry& entry)
{
    const auto found = folders.find(folderPath);
    if (found == folders.end())
        return false;
    found->second.entries.push_back(entry);
    // emplace leaves a folder that is already known as it is, with its entries and its listed
    // flag.
    if (entry.kind == KIND_FOLDER)
        folders.emplace(entry.path, CardFolder());
    return true;
}

void CardListing::EndListing(const std::string& folderPath)
{
    const auto found = folders.find(folderPath);
    if (found != folders.end())
        found->second.listed = true;
}

void CardListing::Remove(const std::string& path)
{
    if (IsFolderPath(path)) {
        const auto found = folders.find(path);
        if (found == folders.end())
            return;
        // Saved first because ClearFolder resets the flag; with it restored, FileCount gives 0 for
        // the emptied folder instead of -1. The folder's own entry in its parent stays.
        const bool listed = found->second.listed;
        ClearFolder(path);
        folders[path].listed = listed;  // known to be empty now, when it was known before
        return;
    }
    const auto parent = folders.find(ParentOf(path));
    if (parent == folders.end())
        return;
    auto& entries = parent->second.entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const CardEntry& e) { return e.path == path; }),
                  entries.end());
}

int CardListing::FileCount(const std::string& folderPath) const
{
    const CardFolder* folder = Folder(folderPath);
    if (!folder || !folder->listed)
        return -1;
    return int(std::count_if(folder->entries.begin(), folder->entries.end(),
                             [](const CardEntry& e) { return e.kind == KIND_FILE; }));
}
