// The camera's memory card: a folder on disk addressed by card paths
// ("/DCIM/IMG00001.JPG", with or without the leading "/"; folders end in "/").
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace tevo3sim {

struct CardEntry {
    std::string name;
    bool folder = false;
    uint64_t size = 0;
    std::time_t modified = 0;
};

// FAT date ((year-1980)<<9 | month<<5 | day) and time (h<<11 | m<<5 | s/2)
// of a local time; years before 1980 give 1980-01-01 00:00:00.
uint16_t FatDate(std::time_t t);
uint16_t FatTime(std::time_t t);
// The listing's entry line: "NAME/" for a folder, "NAME d:<date> t:<time> s:<size>" for a file.
std::string EntryLine(const CardEntry& entry);

class CardFolder {
public:
    explicit CardFolder(std::string root) : root_(std::move(root)) {}
    const std::string& Root() const { return root_; }

    // The disk path of a card path; false when the path climbs out of the card.
    bool Resolve(const std::string& cardPath, std::string& diskPath) const;
    // The entries of a card folder, folders first, each group by name.
    bool List(const std::string& folderPath, std::vector<CardEntry>& entries) const;
    bool IsFile(const std::string& cardPath) const;
    bool ReadFile(const std::string& cardPath, std::string& bytes) const;
    bool WriteFile(const std::string& cardPath, const std::string& bytes) const;
    // Deletes a file, or every file (not subfolder) of a folder path ending in "/".
    bool Delete(const std::string& cardPath) const;
    // "/DCIM/IMG%05d.JPG" with the first number from `first` on that no
    // IMG%05d file of any type uses; creates DCIM when missing. "" on failure.
    std::string NewPicturePath(int first) const;

private:
    std::string root_;   // the card's folder on disk
};

}  // namespace tevo3sim
