// The table of subcommands. Each entry's function lives in the cli/ file of its subject.
#include "cli/commands.h"

namespace meron::cli {

const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> table = {
  };
  return table;
}

}  // namespace meron::cli
