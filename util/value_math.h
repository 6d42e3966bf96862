// Arithmetic on values that may be unknown (kMissingValue): an unknown operand, or a zero
// divisor, gives kMissingValue instead of a number. An operand that is no finite number (NaN or
// infinity, from a damaged file) counts as unknown, and so does a result beyond the reals.
#pragma once

#include <span>

#include "util/types.h"

namespace meron {

Real ValueDiff(Real a, Real b);           // a - b
Real ValueSum(Real a, Real b);            // a + b
Real ValueRatio(Real a, Real b);          // a / b
Real ValuePercent(Real a, Real b);        // a * 100 / b
Real ValueChangePercent(Real a, Real b);  // (a - b) * 100 / b

// A value read from a damaged file may be no number (NaN) or beyond every number (infinity);
// such a value is unknown, so that it never enters the arithmetic.
Real finiteOrMissing(Real x);
void markNonFiniteMissing(std::span<Real> values);

// Widens [min, max] to take in a known finite x; an unknown bound takes x as it is.
void trackRange(Real x, Real& min, Real& max);

}  // namespace meron
