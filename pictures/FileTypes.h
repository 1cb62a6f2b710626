// File types by name: the type index of the file dialogs and the picture
// buffer (FORMAT_ values, pictures/PictureState.h).
#pragma once

#include <wx/string.h>

// Type index of a file name by its extension (the text after the last '.',
// upper-cased and trimmed): the first of FILE_TYPE_NAMES that contains it,
// so "x." gives 0 (BMP) and "a.JP" gives 2; -1 when nothing matches or the
// name has no '.'.
int FormatIndexOfName(const wxString& name);
