/*
 * Holds one rate for the whole process.
 */
#include "util/interest_rate.h"

namespace meron {

namespace {
std::int16_t published = kDefaultInterestRate;
}  // namespace

Real interestPercentOf(std::int16_t tenthsOfPercent) {
  // The cast precedes the division, so 125 gives 12.5, not 12.
  return static_cast<Real>(tenthsOfPercent) / 10;
}

std::int16_t publishedInterestRate() { return published; }

void publishInterestRate(std::int16_t tenthsOfPercent) { published = tenthsOfPercent; }

}  // namespace meron
