/*
 * Maps card paths onto a folder on disk and does the file work there. Resolve drops leading
 * slashes, refuses ".." parts and puts the root in front; the other methods get their disk paths
 * from it. List takes the directory snapshot that folder deletion and picture numbering work from,
 * while the free functions turn an entry into its listing text. Failures come back as false or an
 * empty string, and the root is the only state.
 */
#include "sim/CardFolder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tevo3sim {

uint16_t FatDate(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    if (local.tm_year < 80)
        return (0 << 9) | (1 << 5) | 1;
    // 2009-06-10 gives 29 << 9 | 6 << 5 | 10 = 15050.
    return static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                 local.tm_mday);
}

uint16_t FatTime(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    if (local.tm_year < 80)
        return 0;
    // Seconds are stored halved to fit five bits, so odd ones round down: 13:22:24 and 13:22:25
    // both give 27340.
    return static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

std::string EntryLine(const CardEntry& entry)
{
    if (entry.folder)
        return entry.name + "/";
    return entry.name + " d:" + std::to_string(FatDate(entry.modified)) +
           " t:" + std::to_string(FatTime(entry.modified)) + " s:" + std::to_string(entry.size);
}

bool CardFolder::Resolve(const std::string& cardPath, std::string& diskPath) const
{
    std::string path = cardPath;
    while (!path.empty() && path[0] == '/')
        path.erase(0, 1);
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Whole parts are compared, so a name such as "a..b" passes while "DCIM/../x" is refused.
        if (part == "..")
            return false;
    }
    diskPath = root_ + "/" + path;
    return true;
}

bool CardFolder::List(const std::string& folderPath, std::vector<CardEntry>& entries) const
{
    std::string disk;
    if (!Resolve(folderPath, disk))
        return false;
    DIR* dir = opendir(disk.c_str());
    if (!dir)
        return false;
    // Cleared only once the folder is open, so a failed call leaves the caller's entries as they
    // were.
    entries.clear();
    while (dirent* d = readdir(dir)) {
        const std::string name = d->d_name;
        // This leaves out "." and ".." together with hidden files.
        if (name.empty() || name[0] == '.')
            continue;
        struct stat st {};
        // An entry may vanish between readdir and stat; it is skipped and the listing goes on.
        if (stat((disk + "/" + name).c_str(), &st) != 0)
            continue;
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
            continue;
        CardEntry e;
        e.name = name;
        e.folder = S_ISDIR(st.st_mode);
        e.size = e.folder ? 0 : static_cast<uint64_t>(st.st_size);
        e.modified = st.st_mtime;
        entries.push_back(e);
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const CardEntry& a, const CardEntry& b) {
        return a.folder != b.folder ? a.folder : a.name < b.name;
    });
    return true;
}

bool CardFolder::IsFile(const std::string& cardPath) const
{
    std::string disk;
    struct stat st {};
    return Resolve(cardPath, disk) && stat(disk.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CardFolder::ReadFile(const std::string& cardPath, std::string& bytes) const
{
    std::string disk;
    // On Linux a folder can open as a stream and fail only when read, so the file type is checked
    // first.
    if (!IsFile(cardPath) || !Resolve(cardPath, disk))
        return false;
    std::ifstream in(disk, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    // For an empty file this sets the fail bit on content, not on in, so the result is still true
    // with no bytes.
    content << in.rdbuf();
    bytes = content.str();
    return !in.bad();
}

bool CardFolder::WriteFile(const std::string& cardPath, const std::string& bytes) const
{
    std::string disk;
    if (!Resolve(cardPath, disk))
        return false;
    std::ofstream out(disk, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool CardFolder::Delete(const std::string& cardPath) const
{
    std::string disk;
    if (!Resolve(cardPath, disk))
        return false;
    // Without a trailing slash only a regular file is deleted. With one, the folder stays and its
    // files go; having none to delete still counts as success.
    if (cardPath.empty() || cardPath.back() != '/')
        return IsFile(cardPath) && unlink(disk.c_str()) == 0;
    std::vector<CardEntry> entries;
    if (!List(cardPath, entries))
        return false;
    for (const CardEntry& e : entries) {
        if (!e.folder)
            unlink((disk + "/" + e.name).c_str());
    }
    return true;
}

std::string CardFolder::NewPicturePath(int first) const
{
    std::string dcim;
    Resolve("/DCIM/", dcim);
    // The result is not needed: an existing folder makes mkdir fail harmlessly, and an unusable
    // one makes List fail below.
    mkdir(dcim.c_str(), 0755);
    std::vector<CardEntry> entries;
    if (!List("/DCIM/", entries))
        return std::string();
    for (int n = std::max(first, 0); n <= 99999; ++n) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "IMG%05d.", n);
        // The stem's 9 characters include the dot, so IMG00004.RAW also takes number 4 from a new
        // JPG.
        const bool used = std::any_of(entries.begin(), entries.end(), [&](const CardEntry& e) {
            return e.name.compare(0, 9, stem) == 0;
        });
        if (!used)
            return std::string("/DCIM/") + stem + "JPG";
    }
    return std::string();
}

}  // namespace tevo3sim
