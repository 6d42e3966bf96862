// The table of subcommands. Each entry's function lives in the cli/ file of its subject.
#include "cli/commands.h"
#include "cli/db_commands.h"

namespace meron::cli {

// The definitions must keep this parameter list and stay in meron::cli, or the program will not
// link. The functions for db init, db check and db dump are declared in cli/db_commands.h instead.
int runDbDemo(const Args& args);       // cli/db_demo.cpp
int runData(const Args& args);         // cli/data_command.cpp
// runRender itself tests for a renderer and returns 2 without one, so its row stands in the table
// in builds without the user interface too.
int runRender(const Args& args);       // cli/render_command.cpp
int runImport(const Args& args);       // cli/import_command.cpp
int runImportDaily(const Args& args);  // cli/import_daily_command.cpp
int runExport(const Args& args);       // cli/export_command.cpp
int runFinExport(const Args& args);    // cli/fin_commands.cpp
int runFinImport(const Args& args);    // cli/fin_commands.cpp

// A row holds the words of the command, its arguments as shown to the user, a description and the
// function to call. The function receives only what follows the command's words: for "fin export",
// args[0] is already the directory. Limits and defaults are typed out in the descriptions, so they
// have to be changed together with the code: "1 do 48" repeats the kExportMostMonths that
// runFinExport checks.
const std::vector<Subcommand>& subcommands() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls share the same table.
  static const std::vector<Subcommand> table = {
      {"data", "KATALOG RODZAJ [pole=wartość ...]",
       "wypisuje dane okienka danego rodzaju jako CSV, wiersz na sesję (pola rekordu okienka: "
       "instrument, instrument2, instrument3, position, density, param1..param4, extra)",
       runData},
      {"render",
       "KATALOG RODZAJ [pole=wartość ...] --size SZERxWYS --out PLIK.png [--cursor N] [--grid] "
       "[--formations]",
       "rysuje okienko danego rodzaju (pola jak dla data) do pliku PNG; --cursor stawia kursor "
       "i okienko informacyjne na sesji N, --grid pokazuje siatkę, --formations formacje",
       runRender},
      {"db init", "KATALOG", "zakłada pustą bazę danych w KATALOG/DANE", runDbInit},
      {"db check", "KATALOG",
       "wypisuje pliki bazy danych z KATALOGU, których brak lub które są uszkodzone", runDbCheck},
      {"db dump", "KATALOG", "wypisuje całą bazę danych z KATALOGU jako JSON", runDbDump},
      {"db demo", "KATALOG [--companies N] [--sessions M]",
       "buduje bazę pokazową w KATALOGU (w którym nie może być bazy danych): N spółek "
       "(domyślnie 40) i M sesji w dni robocze od 2 stycznia 1995 (domyślnie 1500)",
       runDbDemo},
      {"import", "KATALOG PLIK [--session N] [--date RRRR-MM-DD] [--replace]",
       "zapisuje jeden zrzut teletekstu jako sesję, wypisując, co zapisano, i każdy odrzucony "
       "wiersz; sesję z tą samą datą zastępuje tylko z --replace",
       runImport},
      {"import-daily", "KATALOG PLIK|FOLDER... [--create-companies] [--dry-run]",
       "zapisuje notowania z plików dziennych (jeden plik na instrument albo wiele "
       "instrumentów w pliku, jak w formacie Metastock ASCII) jako jedną zmianę bazy; podgląd i "
       "postęp na standardowym wyjściu błędów; nieznane symbole zakłada jako spółki tylko z "
       "--create-companies; --dry-run tylko pokazuje, co byłoby zapisane",
       runImportDaily},
      {"export", "KATALOG PLIK.txt",
       "zapisuje notowania wszystkich sesji w pliku dla arkusza kalkulacyjnego (pola oddzielone "
       "tabulatorem, Windows-1250), w walucie z MERON.INI",
       runExport},
      {"fin export", "KATALOG SPÓŁKA PIERWSZY-MIESIĄC ILOŚĆ PLIK.frb",
       "zapisuje miesiące danych finansowych spółki (numer lub nazwa; RRRR-MM; 1 do 48) do pliku "
       "wymiany",
       runFinExport},
      {"fin import", "KATALOG PLIK.frb",
       "zapisuje do bazy wszystkie miesiące pliku wymiany danych finansowych albo żaden",
       runFinImport},
  };
  return table;
}

}  // namespace meron::cli
