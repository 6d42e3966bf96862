/*
 * Matches the first one or two arguments against the names in the subcommand table, passes the
 * rest to the entry found, and returns that entry's exit status, or prints the usage when nothing
 * matches.
 */
#include "cli/cli.h"

#include <cstdio>
#include <cstring>

#include "cli/commands.h"

namespace meron::cli {

namespace {

// A subcommand's name is one or two words ("data", "db init"); returns how many it takes.
int matchLength(const Subcommand& command, const std::vector<std::string>& args) {
  std::string name = command.name;
  auto space = name.find(' ');
  if (space == std::string::npos) return !args.empty() && args[0] == name ? 1 : 0;
  // For "db init" and the arguments db, init, /x both words match and 2 comes back, so the caller
  // strips two.
  return args.size() >= 2 && args[0] == name.substr(0, space) && args[1] == name.substr(space + 1)
             ? 2
             : 0;
}

void printUsage(std::FILE* out) {
  std::fprintf(
      out,
      "Użycie: meron [--data KATALOG]\n           uruchamia program (opis opcji: meron --help)\n");
  for (const Subcommand& command : subcommands())
    std::fprintf(out, "       meron %s %s\n           %s\n", command.name, command.usage,
                 command.help);
}

}  // namespace

int fail(const std::string& message) {
  std::fprintf(stderr, "meron: %s\n", message.c_str());
  return 1;
}

bool isSubcommand(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  // A bare or misspelt `db` is claimed too, so it ends in run()'s usage text.
  if (args[0] == "help" || args[0] == "db") return true;
  for (const Subcommand& command : subcommands())
    if (matchLength(command, args) > 0) return true;
  return false;
}

int run(const std::vector<std::string>& args) {
  if (args.empty() || args[0] == "help") {
    printUsage(stdout);
    return 0;
  }
  for (const Subcommand& command : subcommands()) {
    int taken = matchLength(command, args);
    if (taken == 0) continue;
    return command.run(Args(args.begin() + taken, args.end()));
  }
  // No name matched: unlike `help`, the usage goes to standard error with status 2.
  printUsage(stderr);
  return 2;
}

}  // namespace meron::cli
