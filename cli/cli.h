// The command-line tool: subcommands that need no display (`meron db ...`, `meron data ...`).
#pragma once

#include <string>
#include <vector>

namespace meron::cli {

// True when the arguments name a subcommand of the tool rather than options of the program.
bool isSubcommand(const std::vector<std::string>& args);

// Runs a subcommand; output on standard output, one clear line on standard error on failure.
// Returns the process exit status.
int run(const std::vector<std::string>& args);

}  // namespace meron::cli
