#include "app/Language.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include "link/Translation.h"

namespace {

// A Polish locale for the messages of GTK and the C library when the
// environment names no language; either spelling of the encoding exists.
const char* const POLISH_LOCALES[] = {"pl_PL.UTF-8", "pl_PL.utf8"};

// The locale the environment names for messages, read as the C library
// reads it. Not setlocale's answer: a language whose locale is not installed
// leaves the C library in "C", yet its catalog still serves.
const char* MessagesLocaleOfEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "";
}

// True when a locale name names no language: unset, "C", "POSIX", "C.UTF-8".
bool NamesNoLanguage(const char* localeName)
{
    return !*localeName || std::strcmp(localeName, "C") == 0 ||
           std::strcmp(localeName, "POSIX") == 0 || std::strncmp(localeName, "C.", 2) == 0;
}

}  // namespace

wxString UseLanguage(const wxString& catalogFolder)
{
    // The C library's locale from the environment (GTK has usually done so
    // already); wx's own formatting follows it.
    wxUILocale::UseDefault();

    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(catalogFolder);

    // No language named: wx would take that as English, but the program's
    // own language is Polish, so the whole window is Polish, GTK's buttons
    // ("Tak"/"Nie") and the system's error texts too when a Polish locale is
    // installed. Only the messages change; numbers and the rest stay C.
    if (NamesNoLanguage(MessagesLocaleOfEnvironment())) {
        for (const char* polish : POLISH_LOCALES)
            if (std::setlocale(LC_MESSAGES, polish))
                break;
        translations->SetLanguage(wxLANGUAGE_POLISH);
    }

    translations->AddStdCatalog();
    // The source texts are Polish: a Polish environment loads no catalog.
    translations->AddCatalog(TEXT_DOMAIN, wxLANGUAGE_POLISH);
    const wxString shown = translations->GetBestTranslation(TEXT_DOMAIN, wxLANGUAGE_POLISH);
    return translations->IsLoaded(TEXT_DOMAIN) && !shown.empty() ? shown : wxString("pl");
}
