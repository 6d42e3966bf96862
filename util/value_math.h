// Arithmetic on values that may be unknown (kMissingValue): an unknown operand, or a zero
// divisor, gives kMissingValue instead of a number.
#pragma once

#include "util/types.h"

namespace meron {

Real ValueDiff(Real a, Real b);           // a - b
Real ValueSum(Real a, Real b);            // a + b
Real ValueRatio(Real a, Real b);          // a / b
Real ValuePercent(Real a, Real b);        // a * 100 / b
Real ValueChangePercent(Real a, Real b);  // (a - b) * 100 / b

// Widens [min, max] to take in a known x; an unknown bound takes x as it is.
void trackRange(Real x, Real& min, Real& max);

}  // namespace meron
