// meron db demo KATALOG [--companies N] [--sessions M]: a demonstration database for trying the
// program, of the default size or of the size asked for.
#include <cstdio>

#include "cli/commands.h"
#include "cli/value_text.h"
#include "db/database.h"
#include "db/demo_database.h"
#include "exchange/daily_sample.h"

namespace meron::cli {

// Reads every argument before building anything, so a bad option is refused while the directory is
// still untouched. The one word that does not start with "--" is the directory; a second such word
// gets the usage text. An option left out keeps the value DemoOptions starts with.
int runDbDemo(const Args& args) {
  const char* usage = "użycie: meron db demo KATALOG [--companies N] [--sessions M]";
  DemoOptions options;
  std::string directory;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool companies = args[i] == "--companies";
    if (!companies && args[i] != "--sessions") {
      if (!directory.empty() || args[i].starts_with("--")) return fail(usage);
      directory = args[i];
      continue;
    }
    if (i + 1 >= args.size()) return fail("brak wartości po " + args[i]);
    // The upper limit depends on which option was read, and the same flag picks the field that
    // takes the value.
    const long most = companies ? demoMaxCompanies() : demoMaxSessions();
    long value = 0;
    if (!parseInteger(args[i + 1], 1, most, &value))
      return fail(args[i] + " " + args[i + 1] + ": oczekiwano liczby od 1 do " +
                  std::to_string(most));
    (companies ? options.companies : options.sessions) = static_cast<int>(value);
    ++i;
  }
  if (directory.empty()) return fail(usage);
  std::string why;
  if (!buildDemoDatabase(directory, options, &why)) return fail(directory + ": " + why);
  {
    // The sample needs an open database, so it follows the build. The inner braces destroy the
    // Database before success is reported.
    Database db(directory);
    if (db.open() != Database::kOpened || !writeDailySample(db, directory, &why))
      return fail(directory + ": " + why);
  }
  std::printf("%s: baza pokazowa, spółek: %d, sesji: %d\n", directory.c_str(), options.companies,
              options.sessions);
  return 0;
}

}  // namespace meron::cli
