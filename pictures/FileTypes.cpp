/*
 * Turns a name's extension into a type index by substring search.
 */
#include "pictures/FileTypes.h"

#include "link/SharedState.h"

int FormatIndexOfName(const wxString& name)
{
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND)
        return -1;
    wxString ext = name.Mid(dot + 1).Upper();
    // Trimmed after the cut: "a.bmp " gives "BMP".
    ext.Trim(true).Trim(false);
    for (int i = 0; i < FILE_TYPE_COUNT; ++i) {
        if (wxString(FILE_TYPE_NAMES[i]).Contains(ext))
            return i;
    }
    return -1;
}
