// What the info floater of a rights chart shows besides the quotation: the theoretical value of
// a subscription right and the discount of buying the share through the rights, from the terms
// of the issue (ratio r = ratioA / ratioB and the issue price), the price u of the underlying
// share and the rights' own price p in the same session.
#pragma once

#include "analysis/technical/quote_series.h"
#include "util/types.h"

namespace meron {

// r, or kMissingValue when a number of the ratio is unknown (0x8000) or ratioB is 0, or the
// issue price is unknown.
Real rightsRatio(const RightsTerms& terms);

// max(u - issue price, 0) x r; unknown when u or r is.
Real theoreticalValue(const RightsTerms& terms, Real underlying);

// max((u - e) x 100 / e, 0) with e = p / r + issue price, the cost of one share bought through
// the rights. Unknown when u, r or p is, and when r or e is 0: a ratio of 0 (whose theoretical
// value is 0) prices no share, so there is no discount to give.
Real rightsDiscount(const RightsTerms& terms, Real underlying, Real price);

}  // namespace meron
