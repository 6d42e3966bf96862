// `meron import-daily DIR FILE|FOLDER... [--create-companies] [--dry-run]`: end-of-day quote
// files imported without the dialogs (exchange/daily_import.h). The preview (each ticker and
// what it matched, every problem with its file and line, the dates and sessions) and the
// progress go to standard error. Unknown tickers are skipped unless --create-companies makes
// them companies; --dry-run stops after the preview. Exit status 0 when the import is stored
// (or the files change nothing), 1 when it is refused: nothing of the files can be taken, or
// the store failed, and then nothing is stored.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/db_commands.h"
#include "db/database.h"
#include "exchange/daily_import.h"
#include "util/messages.h"

namespace meron::cli {

namespace {

void say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void printPreview(const DailyImportPlan& plan, std::size_t fileCount, std::size_t rowCount) {
  say("przeczytano plików: " + std::to_string(fileCount) +
      ", wierszy z notowaniami: " + std::to_string(rowCount));
  for (const DailyTicker& t : plan.tickers)
    say("  " + t.ticker + ": " + matchText(t) + ", wierszy " + std::to_string(t.rows));
  for (const DailyProblem& p : plan.problems) say("  odrzucono: " + problemLine(p));
  if (plan.problemCount > static_cast<long>(plan.problems.size()))
    say("  ... i " + std::to_string(plan.problemCount - static_cast<long>(plan.problems.size())) +
        " dalszych odrzuconych wierszy");
  if (plan.otherPeriodRows > 0)
    say("pominięto wierszy innych okresów niż dzienny: " + std::to_string(plan.otherPeriodRows));
  if (plan.openHighLowDropped)
    say("kursy otwarcia, najwyższe i najniższe nie są zapisywane (sesja ma jeden kurs)");
  say(planSummary(plan));
}

}  // namespace

int runImportDaily(const Args& args) {
  const char* usage =
      "użycie: meron import-daily KATALOG PLIK|FOLDER... [--create-companies] "
      "[--dry-run]";
  std::vector<std::string> paths;
  bool create = false, dryRun = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--create-companies")
      create = true;
    else if (args[i] == "--dry-run")
      dryRun = true;
    else if (args[i].rfind("--", 0) == 0)
      return fail("nieznana opcja " + args[i] + "; " + usage);
    else
      paths.push_back(args[i]);
  }
  if (args.empty() || paths.empty()) return fail(usage);
  const std::string& dir = args[0];
  installSinks(dir);
  SetStatusSink([](const std::string& text, bool beep) {
    if (beep) std::fprintf(stderr, "meron: odmowa:%s\n", text.c_str());
  });
  Database database(dir);
  if (!openDatabase(database, dir)) return 1;

  DailyParse parsed;
  readDailyFiles(paths, &parsed);
  DailyImportPlan plan =
      planDailyImport(database, parsed, [create](const std::string&) { return create; });
  printPreview(plan, parsed.files.size(), parsed.rows.size());
  if (!planTakesAnything(plan))
    return fail("z tych plików nie można wziąć żadnego notowania; nic nie zapisano");
  if (dryRun) {
    say("--dry-run: nic nie zapisano");
    return 0;
  }
  if (!plan.changesSomething()) {
    say("baza danych już zawiera te notowania; nic nie zmieniono");
    return 0;
  }
  int shownTenth = 0;
  BatchResult result = storeDailyImport(database, plan, [&shownTenth](int done, int total) {
    const int tenth = total > 0 ? done * 10 / total : 10;
    if (tenth > shownTenth) {
      shownTenth = tenth;
      std::fprintf(stderr, "zapisywanie: %d%%\n", tenth * 10);
    }
    return true;
  });
  if (result != BatchResult::Stored || !database.checkpoint())
    return fail("notowań nie udało się zapisać; baza danych jest taka jak przed importem");
  say("zapisano");
  return 0;
}

}  // namespace meron::cli
