// The coded message boxes the program shows: title, text, buttons and icon.
#pragma once

#include <wx/string.h>

struct MessageEntry {
    unsigned code;
    const char* title;  // UTF-8
    const char* text;   // UTF-8
    long style;         // buttons and icon of the box
    bool takesExtra;    // the caller's extra text follows on a new line
};

// The catalogue entry of `code`, or null when the code has none.
const MessageEntry* FindMessage(unsigned code);

// The text shown for `entry`: the catalogue text, plus "\n" and `extra` for
// the codes that take an extra text.
wxString MessageText(const MessageEntry& entry, const wxString& extra);
