// The card's listing as the camera sent it, folder by folder and keyed by
// card path (the camera's exact bytes). Listings, deletes and the questions
// before a delete work on this model; the window's tree shows it. GUI thread
// (engine) only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "link/CameraView.h"

constexpr char KIND_FOLDER = 'K';
constexpr char KIND_FILE = 'P';

// One folder of the card: its entries in the order the camera listed them.
struct CardFolder {
    std::vector<CardEntry> entries;
    bool listed = false;  // its listing has come to its end
};

struct CardListing {
    // Folders known: the root "/" and every folder an earlier listing named.
    std::map<std::string, CardFolder> folders = {{"/", CardFolder()}};

    const CardFolder* Folder(const std::string& path) const;
    // A listing of `path` starts: its entries and everything below it go.
    void ClearFolder(const std::string& path);
    // Adds an entry to the known folder `folderPath` (a folder entry becomes
    // a known folder); false, and nothing added, for an unknown folder.
    bool Add(const std::string& folderPath, const CardEntry& entry);
    void EndListing(const std::string& folderPath);
    // A delete was done: a file leaves its folder, a folder ("…/") is emptied.
    void Remove(const std::string& path);
    // Files of a listed folder; -1 when it has not been listed to its end.
    int FileCount(const std::string& folderPath) const;

    // Back to the root alone, not listed.
    void Reset() { *this = CardListing(); }
};
extern CardListing cardListing;
