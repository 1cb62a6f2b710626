/*
 * Builds the client's texts for people and hands them back as wxString; nothing is printed here,
 * so the caller chooses the stream and any prefix. The help and the usage errors pass through T()
 * with Polish source texts, while the version line is the same in every language. Help and version
 * end with a newline of their own, the usage errors do not. A CliUsageError from the parser is
 * turned into a sentence by its kind, with its word filled in where the text has a place for it.
 */
#include "cli/CliText.h"

#include "app/BuildInfo.h"
#include "link/Translation.h"

wxString CliHelpText()
{
    // The adjacent literals join into one string, so T() gets the whole help as a single message
    // and a change to one line changes that message. Defaults and limits are typed in by hand:
    // "domyślnie 2" repeats CliOptions::retries and "/dev" the meaning of an empty devDir, so they
    // must be changed together.
    return T("Użycie: fototevo3-cli [OPCJE] POLECENIE [ARGUMENTY]\n"
             "Obsługa kamery TEVO3 z wiersza poleceń, bez ekranu.\n"
             "\n"
             "Polecenia:\n"
             "  detect                  znajdź kamerę: port, urządzenie, szybkość,\n"
             "                          firmware, alias, numer urządzenia\n"
             "  info                    tożsamość, zegar, ustawienia serwisowe i foto\n"
             "  ls [KATALOG] [-R]       zawartość katalogu karty (domyślnie /)\n"
             "  get ŚCIEŻKA... [-o KATALOG] [--raw-as mini-jpg|jpg|bmp|raw] [--force]\n"
             "                          pobierz pliki karty\n"
             "  import ŚCIEŻKA... -o KATALOG [--no-recurse] [--raw-as ...]\n"
             "         [--delete-after] importuj pliki i katalogi; pomija to,\n"
             "                          co już jest na dysku\n"
             "  capture [-o KATALOG] [--mode N]\n"
             "                          zrób zdjęcie i zapisz jego mini-JPG\n"
             "  rm ŚCIEŻKA... [--yes]   usuń pliki lub zawartość katalogu karty\n"
             "  clock [--sync | --set \"RRRR-MM-DD GG:MM:SS\"]\n"
             "                          zegar kamery; --sync ustawia go według komputera,\n"
             "                          --set na podaną datę i godzinę\n"
             "  set alias TEKST | set speed BPS | set brightness N | set contrast N |\n"
             "  set colour N | set flags HEX | set flag ETYKIETA on|off\n"
             "                          zmień ustawienie kamery (ETYKIETA flagi jak w info)\n"
             "  restore-defaults [--yes]\n"
             "                          przywróć standardowe ustawienia kamery\n"
             "\n"
             "Opcje:\n"
             "  --port N|URZĄDZENIE     port z tabeli portów (1..254) lub urządzenie\n"
             "  --speed BPS             szybkość; z --port: jedna próba, bez wyszukiwania\n"
             "  --dev-dir KATALOG       katalog urządzeń tabeli portów (domyślnie /dev)\n"
             "  --lock-dir KATALOG      katalog blokad portów LCK.. (domyślnie /run/lock)\n"
             "  --retries N             ile razy ponowić, gdy kamera milczy (domyślnie 2)\n"
             "  --json                  jeden dokument JSON na wyjściu\n"
             "  --quiet                 bez wierszy dla ludzi na wyjściu i bez\n"
             "                          podsumowania importu na stderr\n"
             "  --verbose               dziennik, ruch na linii i postęp na stderr\n"
             "  --log-file PLIK         te same wiersze dopisywane do PLIKU\n"
             "  --help                  ten tekst\n"
             "  --version               wersja programu\n"
             "\n"
             "Kod wyjścia: 0 wykonano, 1 błąd kamery lub operacji, 2 błąd w poleceniu,\n"
             "3 brak kamery lub portu, 130/143 przerwano sygnałem SIGINT/SIGTERM.\n"
             "Więcej: man fototevo3-cli\n");
}

// The wxString comes first so that each + joins strings; two bare literals could not be added.
wxString CliVersionText() { return wxString("fototevo3-cli ") + FOTOTEVO3_VERSION + "\n"; }

// With kind UnknownCommand and word "foo" the untranslated result is "nieznane polecenie: foo".
wxString UsageErrorText(const CliUsageError& error)
{
    // Decoded once for all the cases, as UTF-8 whatever the locale's character set is.
    const wxString word = wxString::FromUTF8(error.word);
    switch (error.kind) {
    // No word is used here, nor for MissingArgument. The other error texts hold exactly one %s,
    // which a translation must keep because one argument is passed.
    case CliUsageError::NoCommand: return T("nie podano polecenia");
    case CliUsageError::UnknownCommand: return wxString::Format(T("nieznane polecenie: %s"), word);
    case CliUsageError::UnknownOption: return wxString::Format(T("nieznana opcja: %s"), word);
    case CliUsageError::MissingValue: return wxString::Format(T("opcja %s wymaga wartości"), word);
    case CliUsageError::BadValue: return wxString::Format(T("niewłaściwa wartość: %s"), word);
    case CliUsageError::MissingArgument: return T("za mało argumentów");
    case CliUsageError::ExtraArgument: return wxString::Format(T("zbędny argument: %s"), word);
    // A bad escape and a path that is not absolute share this kind, so the hint about the leading
    // "/" appears for both.
    case CliUsageError::BadCardPath:
        return wxString::Format(T("to nie jest ścieżka karty (zaczyna się od /): %s"), word);
    case CliUsageError::Conflict: return wxString::Format(T("tych opcji nie można podać razem: %s"), word);
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added.
    case CliUsageError::None: break;
    }
    return wxString();
}
