// Command-mode frames, answers and directory entries as plain functions over
// bytes. TrybPolecen calls these and keeps the state; nothing here reads or
// writes global state.
#pragma once

#include <cstdint>
#include <string>

// "$" sequence letter length "\r" payload. The payload is cut at its first NUL
// and to 299 bytes.
std::string BuildFrame(char sequence, char letter, const std::string& payload);

// The sequence character after c: '1'..'7', then '1' again; anything else -> '1'.
char NextSequenceChar(char c);

// Busy answer "$B" seq CR delay CR. ANSWER_OTHER when the text does not begin
// with "$B", ANSWER_INCOMPLETE until both CRs are there, else 0 with the delay
// (leading digits after the first CR, 0 when none).
int ParseBusyDelay(const char* text, int& delayMs);

// Error answer "$E" anywhere in the text: ANSWER_OTHER when absent,
// ANSWER_INCOMPLETE until a CR and a second CR follow it, else the code after
// the first CR (>= 0).
int ReadErrorCodeIn(const char* text);

// The text shown for an error answer: from offset 3 digits are skipped, the
// text after the first other character follows.
std::string DeviceErrorText(const char* text);

// The fields of a download header: "s:" size, "p:" packet size, "e:" extension
// (letters and digits, at most 14). Acceptance is left to the caller.
struct HeaderFields {
    bool hasSize = false, hasPacket = false, hasExt = false;
    int64_t size = 0;
    int64_t packet = 0;
    std::string ext;
};
HeaderFields ParseHeaderFields(const char* text);

// Everything from the last '.' of the name replaced by "." + ext; ok = false
// (name unchanged) when the name has no '.'.
std::string RenameToExtension(const std::string& fileName, const std::string& ext, bool& ok);

// The buffer's file name after a download request for `name`: without a
// request suffix (" -MJ", " -JPG", " -BMP", " -RAW") at its end. Only these
// are removed: a card name may itself hold " -".
std::string WithoutRequestSuffix(const std::string& name);

// The request suffix of a RAW import choice (0 mini-JPG " -MJ", 1 " -JPG",
// 2 " -BMP", 3 " -RAW"); "" for any other value.
std::string RequestSuffix(int rawImportChoice);

// The photo mode of a mode label: the number after its first '(' when 1..9, else 1.
int PhotoModeFromLabel(const std::string& label);

// One line of a card listing: "NAME/" for a folder; for a file its name, then
// the fields "d:" (FAT date), "t:" (FAT time) and "s:" (size), each after a
// space, ',', '-' or ';'. The name ends at the first such separator that a
// field follows, or at the end of the line: it may hold those characters.
struct DirectoryEntry {
    std::string name;  // ends with '/' for a folder
    char kind = 'P';   // 'K' folder, 'P' file
    std::string date, time, size;  // empty when the line does not carry the field
    int64_t bytes = -1;            // the size in bytes; -1 when not given (or negative)
};
DirectoryEntry SplitDirectoryEntry(const std::string& line);
std::string FatDateText(uint32_t v);  // "yyyy-mm-dd"
std::string FatTimeText(uint32_t v);  // "hh:mm:ss"
// "123k4" below a million, "1M2" from there on; "" (unknown) for a negative size.
std::string SizeText(int64_t bytes);

// Card-tree text of a file: name, date, time and size.
std::string FileNodeText(const DirectoryEntry& e);

// The path of a new photo: folder up to and including the last '/', name the
// rest. False (folder empty, name = path) when there is no '/'.
bool SplitPhotoPath(const std::string& path, std::string& folder, std::string& fileName);

// A card file path for download: folder without its leading '/' ("/DCIM/A.RAW"
// -> "DCIM/", "A.RAW").
void SplitCardPath(const std::string& path, std::string& folderWithoutLeadingSlash,
                   std::string& name);

// A card path for deletion: folder with its leading '/' ("/DCIM/A.JPG" ->
// "/DCIM/", "A.JPG"; a folder path gives itself and an empty name).
void SplitDeletePath(const std::string& path, std::string& folder, std::string& name);
