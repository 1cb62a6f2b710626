#include "link/MessageCatalogue.h"

#include <wx/defs.h>

namespace {

constexpr long OK_ERROR = wxOK | wxICON_ERROR;
constexpr long OK_INFO = wxOK | wxICON_INFORMATION;
constexpr long YES_NO_ERROR = wxYES_NO | wxICON_ERROR;
constexpr long YES_NO_QUESTION = wxYES_NO | wxICON_QUESTION;

const char* const ERROR_TITLE = "BŁĄD!";
const char* const SUCCESS_TITLE = "SUKCES";
const char* const QUESTION_TITLE = "PYTANIE";

const char* const ABOUT_TEXT =
    "Program fotoTEVO3\n"
    "do sterowania i zmiany ustawień\n"
    "foto kamer z rodziny TEVO3\n"
    "\n"
    "wersja 1-03-7 (beta)\n"
    "\n"
    "producent firma projekt fotoTEVO3\n"
    "Polska\n"
    "https://fototevo3.invalid https://fototevo3.invalid/pomoc\n"
    "kontakt@fototevo3.invalid";

const MessageEntry CATALOGUE[] = {
    {0, ERROR_TITLE,
     "Połączenie z urządzeniem nie zostało ustanowione\nnależy podłączyć urządzenie i nacisnąć\n"
     "przycisk automatycznego wyszukiwania",
     OK_ERROR, false},
    {1, ERROR_TITLE, "Błąd w wyborze parametru", OK_ERROR, false},
    {5, SUCCESS_TITLE, "Zmieniono alias urządzenia", OK_INFO, false},
    {6, ERROR_TITLE, "W zdefiniowanym stringu znajdują się niedozwolone znaki\n.,;: $@%#^&=[]()",
     OK_ERROR, false},
    {7, SUCCESS_TITLE, "Zmieniono szybkość transmisji głównego portu\nszeregowego UART", OK_INFO, false},
    {8, ERROR_TITLE, "Urządzenie nie odpowiada, ponowić próbę połączenia?", YES_NO_ERROR, false},
    {10, SUCCESS_TITLE, "Zegar RTC urządzenia został zsynchronizowany\nz czasem systemowym komputera",
     OK_INFO, false},
    {21, QUESTION_TITLE,
     "Czy przywrócić standardowe ustawienia urządzenia?\nWprowadzone wcześniej przez użytkownika "
     "zmiany\nustawień zostaną utracone.",
     YES_NO_QUESTION, false},
    {22, SUCCESS_TITLE,
     "Standardowe ustawienia urządzenia zostały przywrócone.\nMoże okazać się konieczne "
     "dostosowanie pewnych parametrów\nurządzenia do systemu w którym pracuje.",
     OK_INFO, false},
    {23, ERROR_TITLE, "Odebrany komunikat błędu:", OK_ERROR, true},
    {25, ERROR_TITLE, "W buforze brak pliku pozwalającego na jego podgląd", OK_ERROR, false},
    {26, ERROR_TITLE, "W buforze brak pliku do zapisu na dysku", OK_ERROR, false},
    {27, "INFORMACJA", ABOUT_TEXT, OK_INFO, false},
    {28, SUCCESS_TITLE, "Ustawienia zostały zmienione", OK_INFO, false},
    {29, QUESTION_TITLE, "Czy skasować zawartość podkatalogu?", YES_NO_QUESTION, true},
    {30, QUESTION_TITLE, "Czy skasować plik?", YES_NO_QUESTION, true},
    {32, ERROR_TITLE, "Nie można dokonać konwersji pliku na taki format", OK_ERROR, false},
    // Outcomes the first catalogue kept silent: a file that could not be
    // written, and a camera that went away while connected.
    {40, ERROR_TITLE, "Nie można zapisać pliku:", OK_ERROR, true},
    {41, ERROR_TITLE,
     "Utracono połączenie z urządzeniem.\nNależy sprawdzić połączenie i nacisnąć\n"
     "przycisk automatycznego wyszukiwania",
     OK_ERROR, false},
    // Asked before a page change or a new photo would cut a transfer short.
    {42, QUESTION_TITLE, "Trwa przesyłanie danych z urządzenia.\nCzy przerwać przesyłanie?",
     YES_NO_QUESTION, false},
};

}  // namespace

const char* const LOG_SEARCHING = "wyszukiwanie dołączonego urządzenia...";
const char* const LOG_DEVICE_FOUND = "SUKCES odnaleziono dołączone urządzenie\n\n";
const char* const LOG_NO_DEVICE = "NIE WYKRYTO dołączonego urządzenia!";
const char* const LOG_SEARCH_STOPPED = "ZATRZYMANO wyszukiwanie dołączonego urządzenia";
const char* const LOG_CONNECTION_LOST = "UTRACONO połączenie z urządzeniem na porcie %i\n";
const char* const LOG_PORT_DEVICE = "port %i: %s\n";

const char* const REFUSAL_NO_PERMISSION_GROUP =
    "port %i (%s): brak uprawnień do urządzenia; dostęp ma grupa %s. Dodaj użytkownika do grupy "
    "poleceniem: sudo usermod -aG %s $USER i zaloguj się ponownie.";
const char* const REFUSAL_NO_PERMISSION =
    "port %i (%s): brak uprawnień do urządzenia; dostęp ma tylko jego właściciel.";
const char* const REFUSAL_LOCKED = "port %i (%s): port zajęty przez inny program (PID %i, blokada %s).";
const char* const REFUSAL_BUSY = "port %i (%s): port zajęty lub zablokowany przez inny program.";
const char* const REFUSAL_IO_ERROR = "port %i (%s): błąd wejścia/wyjścia urządzenia.";
const char* const REFUSAL_NOT_USABLE = "port %i (%s): nie można użyć portu (%s).";

const char* const EXTRA_COMMAND_UNSUPPORTED = "\nUrządzenie nie potrafi obsłużyć tego polecenia.";

const MessageEntry* FindMessage(unsigned code)
{
    for (const MessageEntry& entry : CATALOGUE)
        if (entry.code == code)
            return &entry;
    return nullptr;
}

wxString MessageText(const MessageEntry& entry, const wxString& extra)
{
    wxString text = wxString::FromUTF8(entry.text);
    if (entry.takesExtra)
        text << "\n" << extra;
    return text;
}
