// Test helper: runs the built `meron` binary as a user would from a shell and keeps what it said.
#pragma once

#include <string>

namespace meron::testing {

struct CliRun {
  int status = -1;  // the exit code; 128 + the signal when a signal ended the process
  std::string out;
  std::string err;
};

// Runs `meron ARGUMENTS` through the shell (so ARGUMENTS is a command line tail, quoted as the
// shell wants) and waits for it. Standard error goes through a temporary file of its own.
CliRun runMeron(const std::string& arguments);

}  // namespace meron::testing
