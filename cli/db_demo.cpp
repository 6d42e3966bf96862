// meron db demo KATALOG: a demonstration database for trying the program.
#include <cstdio>

#include "cli/commands.h"
#include "db/database.h"
#include "db/demo_database.h"
#include "exchange/daily_sample.h"

namespace meron::cli {

int runDbDemo(const Args& args) {
  if (args.size() != 1) return fail("użycie: meron db demo KATALOG");
  std::string why;
  DemoOptions options;
  if (!buildDemoDatabase(args[0], options, &why)) return fail(args[0] + ": " + why);
  {
    Database db(args[0]);
    if (db.open() != Database::kOpened || !writeDailySample(db, args[0], &why))
      return fail(args[0] + ": " + why);
  }
  std::printf("%s: baza pokazowa, spółek: %d, sesji: %d\n", args[0].c_str(), options.companies,
              options.sessions);
  return 0;
}

}  // namespace meron::cli
