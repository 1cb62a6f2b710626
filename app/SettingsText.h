// The text of the settings file "tevoset.ini": reading its values out of the
// file's text and building the text to write. No file access, no shared state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <wx/arrstr.h>
#include <wx/string.h>

#include "pictures/PictureState.h"

// The main window as the file remembers it. Each value is empty when its
// line is missing or unreadable; then the window keeps its default there.
struct WindowGeometry {
    std::optional<int> x;       // ">okno_x ": left edge of the window on the desktop
    std::optional<int> y;       // ">okno_y ": top edge
    std::optional<int> width;   // ">okno_szer ": width, > 0
    std::optional<int> height;  // ">okno_wys ": height, > 0
    // ">okno_max ": 1 maximised, 0 not; x..height are then the place the
    // window goes back to when no longer maximised.
    std::optional<bool> maximised;
    // ">podzial_foto ": width in pixels of the card tree's side of the sash
    // on the "Foto" page (the side that keeps its width when the window changes).
    std::optional<int> cardSideWidth;
};

// The values the settings file keeps, with their start-up defaults.
struct SettingsValues {
    uint8_t portNumber = 1;     // ">com ": COM port of the last connection
    uint8_t speedIndex = 0;     // ">baud ": index into BAUD_RATES, 0..7
    wxArrayString groupNames;   // ">grupa ": one line each when written; ignored when read
    wxString saveFolder;        // ">sciezka ": folder last chosen for saving
    int8_t saveFileType = 0;    // ">typ_pliku ": kept and written back unchanged
    wxString openFolder;        // ">sciezka_dod ": folder of the open dialog
    int8_t openFilterIndex = 0; // ">typ_pliku_dod ": the open dialog's last file type, 0 (BMP) to 4 (any)
    // ">filtr_dod ": filter index of the open dialog, whose first filter is
    // all pictures (0) before the file types (1 to 5, ">typ_pliku_dod " + 1)
    int8_t openDialogFilter = 0;
    int rawImportChoice = 0;    // ">raw_import ": item of the RAW import box, 0 (mini-JPG) to 3
    wxString importFolder;      // ">sciezka_import ": folder of the last import; empty for none
    int importRawForm = RAW_IMPORT_RAW;  // ">raw_import_form ": the form RAW files of an import take, 0 to 3
    WindowGeometry window;      // ">okno_..." and ">podzial_foto ": the main window's place
};

// Which of the connection values the text supplied.
struct SettingsReadResult {
    bool portFound = false;   // ">com " was present; portNumber was set
    bool speedFound = false;  // ">baud " was present and in range; speedIndex was set
    bool openFilterFound = false;  // ">typ_pliku_dod " was read
};

// Reads the keys in the file's order, each from the first line that begins
// with it, its value running to the next '\n'. Values of keys that are absent
// stay as they are in `values`. A ">baud " value outside 0..7 ends the
// reading of the keys the older versions wrote: the ones after it are not
// looked at. Keys added since (">raw_import ", ">sciezka_import ",
// ">raw_import_form ", ">filtr_dod ", the window's keys) are read whatever it
// says; a value out of their range leaves the value as it is. Without a good
// ">filtr_dod " the open dialog's filter follows a ">typ_pliku_dod " that was
// read. The window's numbers must be whole decimal numbers (blanks around
// them allowed) within ±100000, its sizes and the sash's width above 0,
// ">okno_max " 0 or 1.
SettingsReadResult ParseSettingsText(const std::string& text, SettingsValues& values);

// The file's new bytes, written over `previous`, the file's present text
// (empty when there is none). The first line of each key gets the key's
// value in its place, keeping a carriage return before its line feed; later
// lines of the same key go. A key the text lacks comes after the last line of
// a key written before it, else before the first line of a key written after
// it, else at the end, in the line end of the line beside it. Lines the
// program does not know stay as they are, where they are. Without
// `connectionValues` (no camera connected and idle: the port and speed in
// memory may name no camera) the ">com " and ">baud " lines stay as they
// are and none is added. A window value that is empty in `values` leaves
// its line as it is, and adds none. The text ends with an empty line, as a
// file the program writes does: one is added after the last line when that
// is not empty. An empty `previous` gives every line in key order, ended by
// one empty line. Values as in FormatSettingsText.
std::string UpdateSettingsText(const std::string& previous, const SettingsValues& values,
                               bool connectionValues);

// `previous` with only the ">com " and ">baud " lines given `portNumber` and
// `speedIndex` (added as UpdateSettingsText adds a missing key); every other
// line stays as it is, and no empty line is added to a text that has one.
// A program that changes nothing else (the command-line client) remembers the
// camera's port this way.
std::string UpdateConnectionLines(const std::string& previous, uint8_t portNumber,
                                  uint8_t speedIndex);

// The whole file's bytes: one "key value" line per entry, '\n' line ends,
// folders in UTF-8 (a folder holding a line feed is written as none), no
// ">grupa " line unless there are groups, ended by one empty line.
std::string FormatSettingsText(const SettingsValues& values);
