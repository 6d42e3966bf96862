// `meron export DIR FILE.txt`: the spreadsheet export of "Export do arkusza..." without a
// display: the same file, in the currency of the user's MERON.INI (only read). A large
// database reports its progress on standard error every tenth of the way; a failed export
// leaves no file and says why.
#include <cstdio>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/db_commands.h"
#include "cli/user_settings.h"
#include "db/database.h"
#include "exchange/spreadsheet_export.h"
#include "util/format_settings.h"

namespace meron::cli {

namespace {

// From this many price cells on, the export says how far it has got.
constexpr long kLargeTable = 50000;

}  // namespace

int runExport(const Args& args) {
  if (args.size() != 2) return fail("użycie: meron export KATALOG PLIK.txt");
  const std::string& dir = args[0];
  const std::string& file = args[1];
  installSinks(dir);
  std::unique_ptr<Settings> settings = readUserSettings();
  Database database(dir);
  if (!openDatabase(database, dir)) return 1;

  const auto columns = static_cast<long>(SpreadsheetColumns(database).size());
  const int sessions = database.sessions().sessionCount();
  ExportProgress progress;
  int reported = 0;  // tenths of the way already reported
  if (columns * sessions >= kLargeTable) {
    progress = [&reported](double percent, const std::string&) {
      const int tenths = static_cast<int>(percent / 10);
      if (tenths <= reported) return;
      reported = tenths;
      std::fprintf(stderr, "meron: export, zrobione %d%%\n", tenths * 10);
      std::fflush(stderr);
    };
  }
  ExportResult result = ExportSpreadsheet(database, file, progress);
  if (result.textId == kExportOpenFailedText)
    return fail("nie można utworzyć " + file + ": " + result.reason);
  if (!result.ok())
    return fail("nie udało się zapisać " + file + " (" + result.reason + "); plik usunięto");
  std::printf("exported %d sessions of %ld instruments to %s (prices in %s)\n", sessions, columns,
              file.c_str(), formatSettings().newZloty ? "PLN" : "thousands of PLZ");
  return 0;
}

}  // namespace meron::cli
