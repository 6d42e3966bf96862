/*
 * Carries out the database subcommands that create, check and dump a database folder. Each first
 * insists on exactly one directory argument, then installs the error sinks for that directory, and
 * only then touches the disk. The exit status is 2 for wrong arguments, 1 for a failure or a
 * problem found, and 0 otherwise.
 */
#include "cli/db_commands.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "db/database.h"
#include "db/database_check.h"
#include "db/database_dump.h"
#include "util/messages.h"

namespace meron::cli {

// The tool speaks for itself: a failure of the environment or an inconsistency found while
// working becomes one line on standard error instead of the program's dialogs.
void installSinks(const std::string& dir) {
  // The directory is captured by copy, because the sink is kept after this function's argument may
  // be gone.
  SetAppErrorSink([dir](int code) {
    if (code == 2)
      std::fprintf(stderr, "meron: baza danych w %s jest uszkodzona\n", dir.c_str());
    else
      std::fprintf(stderr, "meron: operacja na pliku bazy danych w %s nie powiodła się (kod %d)\n",
                   dir.c_str(), code);
    std::fflush(stderr);
    // Ends the process without running destructors, so nothing further is done to the database
    // after the failure.
    std::_Exit(1);
  });
  // Unlike the sink above, this one reports and returns to its caller.
  SetFatalSink([dir](int code, const std::string&) {
    std::fprintf(stderr, "meron: baza danych w %s jest uszkodzona (kontrola wewnętrzna %d)\n",
                 dir.c_str(), code);
    std::fflush(stderr);
  });
}

namespace {

// Fills `dir` only on success; with no argument or two it prints the usage line, and callers
// return 2.
bool oneDirectory(const Args& args, const char* command, std::string* dir) {
  if (args.size() != 1) {
    fail(std::string("użycie: meron db ") + command + " KATALOG");
    return false;
  }
  *dir = args[0];
  return true;
}

}  // namespace

bool openDatabase(Database& database, const std::string& dir) {
  if (!std::filesystem::is_directory(dir + "/DANE")) {
    fail("w " + dir + " nie ma bazy danych (brak katalogu DANE)");
    return false;
  }
  int result = database.open();
  if (result == Database::kNoMemory) {
    fail("za mało pamięci, by otworzyć bazę danych w " + dir);
    return false;
  }
  if (result == Database::kFailed) {
    fail("a file operation on the database in " + dir + " failed: " + database.problem());
    return false;
  }
  // Must stay after the two tests above, since whatever result is left over is reported as damage.
  if (result != Database::kOpened) {
    fail("baza danych w " + dir + " jest uszkodzona: " + database.problem());
    return false;
  }
  return true;
}

int runDbInit(const Args& args) {
  std::string dir;
  if (!oneDirectory(args, "init", &dir)) return 2;
  installSinks(dir);
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // A directory that already exists sets no error, so init goes on with it.
  if (error) return fail("nie można utworzyć " + dir + ": " + error.message());
  std::string why;
  if (!Database::installEmpty(dir, &why))
    return fail("nie można założyć bazy danych w " + dir + ": " + why);
  std::printf("założono pustą bazę danych w %s/DANE\n", dir.c_str());
  return 0;
}

// Reads only: what an open would change (a pending journal, leftovers) is told, not done.
int runDbCheck(const Args& args) {
  std::string dir;
  if (!oneDirectory(args, "check", &dir)) return 2;
  installSinks(dir);
  if (!std::filesystem::is_directory(dir + "/DANE"))
    return fail("w " + dir + " nie ma bazy danych (brak katalogu DANE)");
  CheckReport report = checkDatabase(dir);
  for (const std::string& note : report.notes) std::printf("%s\n", note.c_str());
  for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
  // Notes alone leave the status at 0; a single problem makes it 1.
  if (!report.problems.empty()) return 1;
  std::printf("baza danych w %s jest w porządku\n", dir.c_str());
  return 0;
}

int runDbDump(const Args& args) {
  std::string dir;
  if (!oneDirectory(args, "dump", &dir)) return 2;
  installSinks(dir);
  Database database(dir, DataFolder::Access::ReadOnly);
  if (!openDatabase(database, dir)) return 1;
  std::string text = dumpDatabase(database);
  // An empty dump counts as a failed read.
  if (text.empty()) return fail("nie można odczytać bazy danych w " + dir);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace meron::cli
