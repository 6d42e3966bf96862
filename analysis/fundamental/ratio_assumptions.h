// What the ratio members take from outside the database: the long-term interest rate the debt
// members (55 to 58) estimate the interest with, in tenths of a percent (util/interest_rate.h).
// The kinds' makers fill it from the published settings; tests give it directly.
#pragma once

#include <cstdint>

#include "util/interest_rate.h"

namespace meron {

struct RatioAssumptions {
  std::int16_t interestRate = kDefaultInterestRate;  // tenths of a percent: 250 is 25.0 %
  Real interestPercent() const { return interestPercentOf(interestRate); }
};

}  // namespace meron
