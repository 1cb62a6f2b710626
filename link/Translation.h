// The lookup of every text the window shows. The program's own language is
// Polish: its UTF-8 Polish literals are the message ids of the gettext
// catalogs (domain "fototevo3", template po/fototevo3.pot), so without a
// catalog, or under a Polish or C environment, the texts are exactly the
// literals. These functions are the markers xgettext extracts, together with
// wxTRANSLATE("...") for texts kept in tables and translated where they are
// shown, and the text arguments of layout::Label, Describe and ColouredButton.
//
// Texts that go to the camera, into tevoset.ini or that are compared with the
// camera's answers are never passed through here.
#pragma once

#include <wx/string.h>
#include <wx/translation.h>  // wxTRANSLATE

// The program's catalog domain.
extern const char* const TEXT_DOMAIN;

// The shown form of the UTF-8 Polish `utf8`. Unlike wx's _(), the literal is
// decoded as UTF-8 whatever the environment's character set (under LANG=C
// _("źródło") would be decoded as ASCII and lose its Polish letters).
wxString T(const char* utf8);

// The same for a text with a count: `singular` for n == 1 and `plural`
// otherwise, or the catalog's form of the language for n.
wxString TN(const char* singular, const char* plural, unsigned long long n);
