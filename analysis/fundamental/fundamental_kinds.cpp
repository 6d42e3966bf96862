/*
 * Registers the statement kinds and then the ratio kinds in the table it is given.
 */
#include "analysis/fundamental/fundamental_kinds.h"

#include "analysis/fundamental/ratio_kinds.h"
#include "analysis/fundamental/statement_kinds.h"

namespace meron {

void RegisterFundamentalKinds(KindTable& table) {
  RegisterStatementKinds(table);
  RegisterRatioKinds(table);
}

}  // namespace meron
