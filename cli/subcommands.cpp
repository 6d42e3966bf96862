// The table of subcommands. Each entry's function lives in the cli/ file of its subject.
#include "cli/commands.h"
#include "cli/db_commands.h"

namespace meron::cli {

int runDbDemo(const Args& args);  // cli/demo_command.cpp
int runData(const Args& args);    // cli/data_command.cpp
int runRender(const Args& args);  // cli/render_command.cpp
int runImport(const Args& args);  // cli/import_command.cpp
int runFinExport(const Args& args);  // cli/fin_commands.cpp
int runFinImport(const Args& args);  // cli/fin_commands.cpp

const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> table = {
      {"data", "DIR KIND [field=value ...]",
       "the data object of a window kind as CSV, one row per session (fields: instrument, "
       "instrument2, instrument3, position, density, param1..param4, extra)",
       runData},
      {"render", "DIR KIND [field=value ...] --size WxH --out FILE.png [--cursor N] [--grid] [--formations]",
       "draws the window of a kind (fields as for data) into a PNG, with the cursor and info "
       "floater at session N",
       runRender},
      {"db init", "DIR", "install an empty database in DIR/DANE", runDbInit},
      {"db check", "DIR", "list the files of the database in DIR that are missing or damaged", runDbCheck},
      {"db dump", "DIR", "print the database in DIR as JSON", runDbDump},
      {"db demo", "DIR", "build a demonstration database in DIR (which must not hold one)", runDbDemo},
      {"import", "DIR FILE [--session N] [--date YYYY-MM-DD]",
       "store one teletext capture as a session, printing what was stored and every line refused",
       runImport},
      {"fin export", "KATALOG SPÓŁKA PIERWSZY-MIESIĄC ILOŚĆ PLIK.frb",
       "zapisuje miesiące danych finansowych spółki (numer lub nazwa; RRRR-MM; 1 do 48) do pliku wymiany",
       runFinExport},
      {"fin import", "KATALOG PLIK.frb",
       "zapisuje do bazy wszystkie miesiące pliku wymiany danych finansowych albo żaden", runFinImport},
  };
  return table;
}

}  // namespace meron::cli
