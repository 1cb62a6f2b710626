// The language of the window, chosen from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) at start-up: the toolkit's own texts from its catalog
// (wx3.2-i18n's "wxstd-3.2") and GTK's, the program's texts from the
// "fototevo3" catalogs of `catalogFolder` (<lang>/LC_MESSAGES/fototevo3.mo).
//
// Polish is the program's own language: its texts are the Polish source
// texts under a Polish environment, under one that names no language (C,
// POSIX, C.UTF-8) and under a language without a catalog.
#pragma once

#include <wx/string.h>

// Call once, after the toolkit has started and before any window is built.
// Returns the language the program's texts are shown in: the catalog's
// language ("en"), or "pl" for the source texts.
wxString UseLanguage(const wxString& catalogFolder);
