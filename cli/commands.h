// The subcommands of the command-line tool, one function each, in the files of cli/.
// Each takes the arguments after its own name and returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace meron::cli {

using Args = std::vector<std::string>;

struct Subcommand {
  const char* name;   // e.g. "db init"
  const char* usage;  // the arguments, e.g. "KATALOG"
  const char* help;   // one line, in Polish like everything the tool says
  int (*run)(const Args& args);
};

const std::vector<Subcommand>& subcommands();

// Prints "meron: <message>" on standard error and returns 1, for one-line failures.
int fail(const std::string& message);

}  // namespace meron::cli
