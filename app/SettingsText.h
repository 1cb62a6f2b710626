// The text of the settings file "tevoset.ini": reading its values out of the
// file's text and building the text to write. No file access, no shared state.
#pragma once

#include <cstdint>
#include <string>
#include <wx/arrstr.h>
#include <wx/string.h>

// The values the settings file keeps, with their start-up defaults.
struct SettingsValues {
    uint8_t portNumber = 1;     // ">com ": COM port of the last connection
    uint8_t speedIndex = 0;     // ">baud ": index into BAUD_RATES, 0..7
    wxArrayString groupNames;   // ">grupa ": one line each when written; ignored when read
    wxString saveFolder;        // ">sciezka ": folder last chosen for saving
    int8_t saveFileType = 0;    // ">typ_pliku ": kept and written back unchanged
    wxString openFolder;        // ">sciezka_dod ": folder of the open dialog
    int8_t openFilterIndex = 0; // ">typ_pliku_dod ": filter index of the open dialog
};

// Which of the connection values the text supplied.
struct SettingsReadResult {
    bool portFound = false;   // ">com " was present; portNumber was set
    bool speedFound = false;  // ">baud " was present and in range; speedIndex was set
};

// Reads the keys in the file's order, each from the first line that begins
// with it, its value running to the next '\n'. Values of keys that are absent
// stay as they are in `values`. A ">baud " value outside 0..7 ends the
// reading: the keys after it are not looked at.
SettingsReadResult ParseSettingsText(const std::string& text, SettingsValues& values);

// The whole file's bytes: one "key value" line per entry, '\n' line ends,
// folders in UTF-8 (a folder holding a line feed is written as none), ended
// by one empty line.
std::string FormatSettingsText(const SettingsValues& values);
