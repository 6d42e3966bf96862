#include "util/value_math.h"

namespace meron {

Real ValueDiff(Real a, Real b) { return isMissing(a) || isMissing(b) ? kMissingValue : a - b; }

Real ValueSum(Real a, Real b) { return isMissing(a) || isMissing(b) ? kMissingValue : a + b; }

Real ValueRatio(Real a, Real b) {
  return isMissing(a) || isMissing(b) || b == 0 ? kMissingValue : a / b;
}

Real ValuePercent(Real a, Real b) {
  return isMissing(a) || isMissing(b) || b == 0 ? kMissingValue : a * 100 / b;
}

Real ValueChangePercent(Real a, Real b) {
  return isMissing(a) || isMissing(b) || b == 0 ? kMissingValue : (a - b) * 100 / b;
}

void trackRange(Real x, Real& min, Real& max) {
  if (isMissing(x)) return;
  if (isMissing(min) || min > x) min = x;
  if (isMissing(max) || max < x) max = x;
}

}  // namespace meron
