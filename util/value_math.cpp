#include "util/value_math.h"

#include <cmath>

namespace meron {

namespace {

// An operand that is unknown or no finite number gives an unknown result, and so does a result
// beyond the range of the reals.
bool unusable(Real x) { return isMissing(x) || !std::isfinite(x); }

}  // namespace

Real ValueDiff(Real a, Real b) {
  return unusable(a) || unusable(b) ? kMissingValue : finiteOrMissing(a - b);
}

Real ValueSum(Real a, Real b) {
  return unusable(a) || unusable(b) ? kMissingValue : finiteOrMissing(a + b);
}

Real ValueRatio(Real a, Real b) {
  return unusable(a) || unusable(b) || b == 0 ? kMissingValue : finiteOrMissing(a / b);
}

Real ValuePercent(Real a, Real b) {
  return unusable(a) || unusable(b) || b == 0 ? kMissingValue : finiteOrMissing(a * 100 / b);
}

Real ValueChangePercent(Real a, Real b) {
  return unusable(a) || unusable(b) || b == 0 ? kMissingValue : finiteOrMissing((a - b) * 100 / b);
}

Real finiteOrMissing(Real x) { return std::isfinite(x) ? x : kMissingValue; }

void markNonFiniteMissing(std::span<Real> values) {
  for (Real& x : values) x = finiteOrMissing(x);
}

void trackRange(Real x, Real& min, Real& max) {
  if (unusable(x)) return;
  if (isMissing(min) || min > x) min = x;
  if (isMissing(max) || max < x) max = x;
}

}  // namespace meron
