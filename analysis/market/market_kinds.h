// The market kinds: relative strength (15), the comparison of three companies (17), the A/D
// line (18) and the average order size (22), and the period charts (19-21) still to be built.
#pragma once

namespace meron {

class KindTable;

void RegisterMarketKinds(KindTable& table);

}  // namespace meron
