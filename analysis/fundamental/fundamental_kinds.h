// The fundamental kinds 31-59: the statement tables and charts (31-35) and the valuation and
// ratio windows (36-59). None is built yet; their rows hold what is fixed of them already (the
// family, the instruments the record names, the index rule), and each gets its data maker here
// when it is built.
#pragma once

namespace meron {

class KindTable;

void RegisterFundamentalKinds(KindTable& table);

}  // namespace meron
