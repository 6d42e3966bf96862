// The fundamental kinds 31-59: one company's statements (statement_kinds.h) and the valuation
// and ratio windows (ratio_kinds.h).
#pragma once

namespace meron {

class KindTable;

void RegisterFundamentalKinds(KindTable& table);

}  // namespace meron
