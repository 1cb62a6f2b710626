#include "link/Translation.h"

#include <wx/translation.h>

const char* const TEXT_DOMAIN = "fototevo3";

wxString T(const char* utf8)
{
    // The empty id is the catalog's header, never a text of the program.
    if (!utf8 || !*utf8)
        return wxString();
    return wxGetTranslation(wxString::FromUTF8(utf8), TEXT_DOMAIN);
}

wxString TN(const char* singular, const char* plural, unsigned long long n)
{
    // The catalogs' plural rules take an unsigned; counts beyond it choose
    // the form of its largest value.
    const unsigned count = n > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned>(n);
    return wxGetTranslation(wxString::FromUTF8(singular), wxString::FromUTF8(plural), count,
                            TEXT_DOMAIN);
}
