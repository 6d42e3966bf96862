/*
 * Values a right from the terms of its issue; both valuations start from rightsRatio, so an
 * unknown ratio or issue price makes their results kMissingValue too.
 */
#include "analysis/technical/rights_values.h"

#include <algorithm>

namespace meron {

Real rightsRatio(const RightsTerms& terms) {
  const auto unknown = static_cast<std::int16_t>(kUnknown16);
  if (terms.ratioA == unknown || terms.ratioB == unknown || terms.ratioB == 0) return kMissingValue;
  if (isMissing(terms.issuePrice)) return kMissingValue;
  return static_cast<Real>(terms.ratioA) / terms.ratioB;
}

Real theoreticalValue(const RightsTerms& terms, Real underlying) {
  const Real r = rightsRatio(terms);
  if (isMissing(r) || isMissing(underlying)) return kMissingValue;
  return std::max(underlying - terms.issuePrice, Real{0}) * r;
}

Real rightsDiscount(const RightsTerms& terms, Real underlying, Real price) {
  const Real r = rightsRatio(terms);
  if (isMissing(r) || isMissing(underlying) || isMissing(price) || r == 0) return kMissingValue;
  // With a ratio of 1 / 5, an issue price of 40 and p = 2, the cost is 2 / 0.2 + 40 = 50, so u =
  // 60 gives a discount of 20.
  const Real cost = price / r + terms.issuePrice;
  if (cost == 0) return kMissingValue;
  return std::max((underlying - cost) * 100 / cost, Real{0});
}

}  // namespace meron
