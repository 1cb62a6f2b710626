/*
 * Keeps the user's texts in Polish and builds the strings shown from them. A box text is found by
 * its code with FindMessage and completed by MessageText, while the camera's error codes go
 * through CameraErrorText or CameraErrorLine. The log and refusal formats are only defined here;
 * the code that writes the lines translates and fills them. The tables are constant, so the
 * functions can be called in any order.
 */
#include "link/MessageCatalogue.h"

#include <wx/defs.h>

#include "link/Translation.h"

namespace {

// Each style joins the box's buttons with its icon; a catalogue row takes one of them as its
// `style`.
constexpr long OK_ERROR = wxOK | wxICON_ERROR;
constexpr long OK_INFO = wxOK | wxICON_INFORMATION;
constexpr long YES_NO_ERROR = wxYES_NO | wxICON_ERROR;
constexpr long YES_NO_QUESTION = wxYES_NO | wxICON_QUESTION;
// A question whose Yes loses data: Enter and Esc answer No.
constexpr long YES_NO_QUESTION_SAFE = wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION;

// wxTRANSLATE only marks a literal for extraction and leaves it unchanged. The translation happens
// in T() when the text is built, so these constants need no language loaded at start-up.
const char* const ERROR_TITLE = wxTRANSLATE("BŁĄD!");
const char* const SUCCESS_TITLE = wxTRANSLATE("SUKCES");
const char* const QUESTION_TITLE = wxTRANSLATE("PYTANIE");

// The single %s is where MessageText puts the extra text. A translation must keep it, otherwise
// the extra ends up on a line after the whole text.
const char* const ABOUT_TEXT =
    wxTRANSLATE("Program fotoTEVO3\n"
                "do sterowania i zmiany ustawień\n"
                "foto kamer z rodziny TEVO3\n"
                "\n"
                "wersja %s\n"
                "\n"
                "producent firma projekt fotoTEVO3\n"
                "Polska\n"
                "https://fototevo3.invalid https://fototevo3.invalid/pomoc\n"
                "kontakt@fototevo3.invalid");

}  // namespace

// The position is the code, so a text inserted in the middle would shift the meaning of the codes
// after it. A new one goes at the end, together with a larger ERROR_TEXT_COUNT; raising the count
// alone would leave a null entry that the range checks below let through.
const char* const ERROR_TEXTS[ERROR_TEXT_COUNT] = {
    wxTRANSLATE("brak błędu"),
    wxTRANSLATE("przesłany rozkaz ma rozmiar większy od dopuszczalnego"),
    wxTRANSLATE("rozkaz nie został rozpoznany"),
    wxTRANSLATE("błąd zapisu do pamięci konfiguracyjnej urządzenia"),
    wxTRANSLATE("błąd odczytu z pamięci konfiguracyjnej urządzenia"),
    wxTRANSLATE("brak miejsca na przesłane dane"),
    wxTRANSLATE("brak znaczników początku lub końca przypisań w profilu ustawień rejestrów radiowych"),
    wxTRANSLATE("błąd przesłanego parametru (błędny string lub zakres)"),
    wxTRANSLATE("parametr odczytany z pamięci konfiguracyjnej jest błędny"),
    wxTRANSLATE("błąd struktury profilu ustawień rejestrów radiowych"),
    wxTRANSLATE("plik do odczytu w podanej lokalizacji nie istnieje"),
    wxTRANSLATE("plik wynikowy JPG ma rozmiar przekraczający pojemność buforu"),
    wxTRANSLATE("błąd odczytu z SD"),
    wxTRANSLATE("błąd programowania podsystemu/układu"),
    wxTRANSLATE("ustawienie prefiksu jest niemożliwe"),
};


namespace {

// Codes have gaps (1 is followed by 5), so a row is found by its code and not by its position.
// Each code must equal its MessageCode value in ProceduryOgolne.h. The last column decides whether
// an extra text is shown: with false, MessageText drops whatever the caller passes.
const MessageEntry CATALOGUE[] = {
    {0, ERROR_TITLE,
     wxTRANSLATE("Połączenie z urządzeniem nie zostało ustanowione\nnależy podłączyć urządzenie i nacisnąć\n"
                 "przycisk automatycznego wyszukiwania"),
     OK_ERROR, false},
    {1, ERROR_TITLE, wxTRANSLATE("Błąd w wyborze parametru"), OK_ERROR, false},
    {5, SUCCESS_TITLE, wxTRANSLATE("Zmieniono alias urządzenia"), OK_INFO, false},
    // TRANSLATORS: the second line lists the characters an alias may not hold.
    {6, ERROR_TITLE, wxTRANSLATE("W zdefiniowanym stringu znajdują się niedozwolone znaki\n.,;: $@%#^&=[]()"),
     OK_ERROR, false},
    {7, SUCCESS_TITLE, wxTRANSLATE("Zmieniono szybkość transmisji głównego portu\nszeregowego UART"), OK_INFO, false},
    {8, ERROR_TITLE, wxTRANSLATE("Urządzenie nie odpowiada, ponowić próbę połączenia?"), YES_NO_ERROR, false},
    {10, SUCCESS_TITLE, wxTRANSLATE("Zegar RTC urządzenia został zsynchronizowany\nz czasem systemowym komputera"),
     OK_INFO, false},
    {21, QUESTION_TITLE,
     wxTRANSLATE("Czy przywrócić standardowe ustawienia urządzenia?\nWprowadzone wcześniej przez użytkownika "
                 "zmiany\nustawień zostaną utracone."),
     YES_NO_QUESTION, false},
    {22, SUCCESS_TITLE,
     wxTRANSLATE("Standardowe ustawienia urządzenia zostały przywrócone.\nMoże okazać się konieczne "
                 "dostosowanie pewnych parametrów\nurządzenia do systemu w którym pracuje."),
     OK_INFO, false},
    {23, ERROR_TITLE, wxTRANSLATE("Odebrany komunikat błędu:"), OK_ERROR, true},
    {25, ERROR_TITLE, wxTRANSLATE("W buforze brak pliku pozwalającego na jego podgląd"), OK_ERROR, false},
    {26, ERROR_TITLE, wxTRANSLATE("W buforze brak pliku do zapisu na dysku"), OK_ERROR, false},
    {27, wxTRANSLATE("INFORMACJA"), ABOUT_TEXT, OK_INFO, true},
    {28, SUCCESS_TITLE, wxTRANSLATE("Ustawienia zostały zmienione"), OK_INFO, false},
    {29, QUESTION_TITLE, wxTRANSLATE("Czy skasować zawartość podkatalogu?"), YES_NO_QUESTION_SAFE, true},
    {30, QUESTION_TITLE, wxTRANSLATE("Czy skasować plik?"), YES_NO_QUESTION_SAFE, true},
    {32, ERROR_TITLE, wxTRANSLATE("Nie można dokonać konwersji pliku na taki format"), OK_ERROR, false},
    // Outcomes the first catalogue kept silent: a file that could not be
    // written, and a camera that went away while connected.
    {40, ERROR_TITLE, wxTRANSLATE("Nie można zapisać pliku:"), OK_ERROR, true},
    {41, ERROR_TITLE,
     wxTRANSLATE("Utracono połączenie z urządzeniem.\nNależy sprawdzić połączenie i nacisnąć\n"
                 "przycisk automatycznego wyszukiwania"),
     OK_ERROR, false},
    // Asked before a page change or a new photo would cut a transfer short.
    {42, QUESTION_TITLE, wxTRANSLATE("Trwa przesyłanie danych z urządzenia.\nCzy przerwać przesyłanie?"),
     YES_NO_QUESTION, false},
    // Asked before a download or photo that Save has not written is replaced or emptied.
    {43, QUESTION_TITLE,
     wxTRANSLATE("Plik pobrany z urządzenia nie został zapisany na dysku.\nCzy porzucić ten plik?"),
     YES_NO_QUESTION, false},
    // Asked a second time before the contents of the card's root are deleted.
    {44, QUESTION_TITLE,
     wxTRANSLATE("To jest katalog główny karty pamięci.\nCzy na pewno skasować całą jego zawartość?"),
     YES_NO_QUESTION_SAFE, false},
    // The clock set to a date and time given instead of this computer's.
    {45, SUCCESS_TITLE, wxTRANSLATE("Zegar RTC urządzenia został ustawiony"), OK_INFO, false},
};

}  // namespace

// These constants are visible to other files only because the header declares them extern first; a
// const pointer defined without that would be local to this file.
const char* const LOG_SEARCHING = wxTRANSLATE("wyszukiwanie dołączonego urządzenia...");
// Ends with an empty line, which sets the success line apart from the port line and information
// block written after it.
const char* const LOG_DEVICE_FOUND = wxTRANSLATE("SUKCES odnaleziono dołączone urządzenie\n\n");
const char* const LOG_NO_DEVICE = wxTRANSLATE("NIE WYKRYTO dołączonego urządzenia!");
const char* const LOG_SEARCH_STOPPED = wxTRANSLATE("ZATRZYMANO wyszukiwanie dołączonego urządzenia");
const char* const LOG_CONNECTION_LOST = wxTRANSLATE("UTRACONO połączenie z urządzeniem na porcie %i\n");
const char* const LOG_PORT_DEVICE = wxTRANSLATE("port %i: %s\n");
const char* const LOG_FILE_DELETED = wxTRANSLATE("skasowano plik %s\n");
const char* const LOG_FOLDER_EMPTIED = wxTRANSLATE("skasowano zawartość katalogu %s\n");

// The group fills two places, the explanation and the command, so the caller passes it twice.
// Translations must keep the kinds and order of the placeholders, since the arguments are passed
// by position.
const char* const REFUSAL_NO_PERMISSION_GROUP =
    wxTRANSLATE("port %i (%s): brak uprawnień do urządzenia; dostęp ma grupa %s. Dodaj użytkownika do grupy "
                "poleceniem: sudo usermod -aG %s $USER i zaloguj się ponownie.");
const char* const REFUSAL_NO_PERMISSION =
    wxTRANSLATE("port %i (%s): brak uprawnień do urządzenia; dostęp ma tylko jego właściciel.");
const char* const REFUSAL_LOCKED = wxTRANSLATE("port %i (%s): port zajęty przez inny program (PID %i, blokada %s).");
const char* const REFUSAL_BUSY = wxTRANSLATE("port %i (%s): port zajęty lub zablokowany przez inny program.");
const char* const REFUSAL_IO_ERROR = wxTRANSLATE("port %i (%s): błąd wejścia/wyjścia urządzenia.");
const char* const REFUSAL_NOT_USABLE = wxTRANSLATE("port %i (%s): nie można użyć portu (%s).");

const char* const EXTRA_COMMAND_UNSUPPORTED = wxTRANSLATE("\nUrządzenie nie potrafi obsłużyć tego polecenia.");

// Returns a pointer into the constant table, valid for the whole run and not to be freed.
// ShowMessage uses the null result to refuse an unknown code before the view is asked.
const MessageEntry* FindMessage(unsigned code)
{
    // A linear search in which the first match wins, so a second row with the same code would
    // never be shown.
    for (const MessageEntry& entry : CATALOGUE)
        if (entry.code == code)
            return &entry;
    return nullptr;
}

// The extra is inserted as plain text and never used as a format, so a percent sign in a file path
// does no harm. For code 40 and the extra "/tmp/a.jpg" the result is the translated text, a line
// break and the path. An empty extra still adds the line break.
wxString MessageText(const MessageEntry& entry, const wxString& extra)
{
    // Translated before the extra goes in, because the catalogs know only the source text and not
    // the completed one.
    wxString text = T(entry.text);
    if (!entry.takesExtra)
        return text;
    // A text with a place for the extra (the about box's version) takes it
    // there; any other gets it on a line of its own after it.
    if (text.Replace("%s", extra, false) == 0)
        text << "\n" << extra;
    return text;
}

wxString CameraErrorText(int code)
{
    // The number is written for every code, so one without a text can still be reported. Code 10
    // gives "  (10)  ", a line break and the text at index 10; code 15 gives "  (15)  " alone.
    wxString text = wxString::Format("  (%d)  ", code);
    // Index 0 is left out because it means no error; negative codes and those from
    // ERROR_TEXT_COUNT up would read outside the table.
    if (code >= 1 && code < ERROR_TEXT_COUNT)
        text << "\n" << T(ERROR_TEXTS[code]);
    return text;
}

wxString CameraErrorLine(int code)
{
    // The same bounds as in CameraErrorText. Code 12 gives "12: " and its text, code 99 just "99".
    if (code >= 1 && code < ERROR_TEXT_COUNT)
        return wxString::Format("%d: %s", code, T(ERROR_TEXTS[code]));
    return wxString::Format("%d", code);
}
