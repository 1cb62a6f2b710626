// The plan of an import: which card files a selection of card paths names,
// the name each gets under the destination folder, and which of them are on
// disk already. Plain functions of the card listing and of what the
// destination holds; the import operation runs the plan.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pictures/CardListing.h"

// What the import does with one card file.
enum class ImportAction {
    Fetch,     // download it and write it under `target`
    OnDisk,    // `target` holds it already: skipped
    BadName,   // its name cannot name a file on disk ("." or ".."): not imported
};

struct ImportFile {
    std::string cardPath;  // the camera's bytes, "/DCIM/IMG00001.JPG"
    int64_t cardSize = -1;  // bytes as listed; -1 unknown
    std::string target;    // under the destination folder, '/'-separated ("DCIM/IMG00001.JPG")
    ImportAction action = ImportAction::Fetch;
};

// What the user chose to import.
struct ImportSelection {
    std::vector<std::string> cardPaths;  // files and folders ("…/"), camera bytes
    bool subfolders = true;  // a folder brings the folders below it, kept as folders under the destination
};

// The card files `selection` names, each once, in the listing's order (a
// folder's files before those of its sub-folders). A folder of the
// selection, or one below it when sub-folders are asked for, that the
// listing has not read to its end is added to `unlisted` (its files are not
// known yet: the operation lists it and collects again). A file the listing
// does not know is taken with an unknown size.
std::vector<ImportFile> CollectImportFiles(const ImportSelection& selection, const CardListing& listing,
                                           std::vector<std::string>& unlisted);

// The file name a card file is written under when a RAW file is imported in
// the form `rawForm` (RAW_IMPORT_ values): "IMG00021-mini.jpg", "IMG00021.jpg",
// "IMG00021.bmp" or the card's own name for RAW. Any other file keeps its
// card name.
std::string ImportFileName(const std::string& cardName, int rawForm);

// True when `cardName` is a RAW file (extension RAW in any case).
bool IsRawName(const std::string& cardName);

// Gives every file its target, given `sizeOnDisk(target)` (-1: no such file):
//   - with sub-folders the card path below the card's root ("DCIM/…", the
//     same for a file however it was selected, so that an import started
//     again finds what the last one wrote), otherwise the file name alone;
//   - a target that holds a file of the card's size is on disk already; a
//     RAW file imported in another form (its size is not the card's), and a
//     file whose size the listing did not give, is on disk when its target
//     exists;
//   - a target taken by a file of another size, or by another file of this
//     plan, gives way to the first free "-1", "-2", … before the extension
//     ("IMG00001-1.JPG"), which again counts as on disk when it holds the
//     file: nothing on disk is ever overwritten.
void PlanTargets(std::vector<ImportFile>& files, const ImportSelection& selection, int rawForm,
                 const std::function<int64_t(const std::string&)>& sizeOnDisk);
