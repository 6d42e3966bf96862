// The kinds that value or compare companies: the valuation and ratio tables over every company
// (36, 38-41, 44, 46, 48, 49, 51, 53, 55, 57, 59) and the twelve-period ratio charts of one
// company (42, 43, 45, 47, 50, 52, 54, 56, 58).
#pragma once

namespace meron {

class KindTable;

void RegisterRatioKinds(KindTable& table);

}  // namespace meron
