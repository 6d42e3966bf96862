/*
 * Runs the program through popen, which carries only standard output, so standard error is
 * redirected to a file in a scratch folder.
 */
#include "support/meron_binary.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/temp_dir.h"

namespace meron::testing {

CliRun runMeron(const std::string& arguments) {
  TempDir scratch(false);
  const std::string errPath = scratch.file("stderr.txt");
  const std::string command = std::string(MERON_BINARY) + " " + arguments + " 2>" + errPath;
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  // pclose waits for the process to end, so the error file is complete when it is read below.
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.err = readFileBytes(errPath);
  return run;
}

}  // namespace meron::testing
