#include "analysis/fundamental/statement_kinds.h"

#include "analysis/framework/kind_table.h"

namespace meron {

void RegisterStatementKinds(KindTable& table) {
  using enum WindowFamily;
  table.add({.kind = 31, .family = kTable, .instrumentFields = 1, .indexAllowed = false});
  table.add({.kind = 32, .family = kChart, .instrumentFields = 1, .indexAllowed = false});
  table.add({.kind = 33, .family = kTable, .instrumentFields = 1, .indexAllowed = false});
  table.add({.kind = 34, .family = kChart, .instrumentFields = 1, .indexAllowed = false});
  table.add({.kind = 35, .family = kTable, .instrumentFields = 1, .indexAllowed = false});
  table.add({.kind = 37, .family = kChart, .instrumentFields = 1, .indexAllowed = false});
}

}  // namespace meron
