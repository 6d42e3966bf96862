/*
 * Rounds chart values to round numbers and clips segments for drawing. Each rounding splits a
 * positive value into a mantissa and a power of ten, rounds the mantissa to a whole number and
 * scales it back. Negative values go through the opposite rounding of their magnitude, and results
 * beyond the reals become kMissingValue. axisRange builds on these roundings, while clipSegment
 * works on integer coordinates alone.
 */
#include "util/scale.h"

#include <algorithm>
#include <cmath>

#include "util/value_math.h"

namespace meron {

namespace {

Real powerOfTen(int e) { return std::pow(10.0L, static_cast<Real>(e)); }

// Powers of ten beyond this overflow the reals; the smallest reals need one more step.
constexpr int kLargestPower = 4900;

// x / 10^e without the error of a negative power of ten, which binary reals cannot hold.
Real mantissa(Real x, int e) {
  if (e >= 0) return x / powerOfTen(e);
  // For x near 1e-4940 the exponent is -4941, and 10^4941 is itself too large for a real, so the
  // scaling is done in two factors.
  if (-e > kLargestPower) return x * powerOfTen(kLargestPower) * powerOfTen(-e - kLargestPower);
  return x * powerOfTen(-e);
}
Real scaleBack(Real m, int e) {
  if (e >= 0) return m * powerOfTen(e);
  if (-e > kLargestPower) return m / powerOfTen(kLargestPower) / powerOfTen(-e - kLargestPower);
  return m / powerOfTen(-e);
}

Real snapToWhole(Real m) {
  Real whole = std::round(m);
  // The tolerance is relative, so around 0 nothing but 0 itself snaps.
  return std::fabs(m - whole) <= std::fabs(whole) * 1e-12L ? whole : m;
}
Real ceilMantissa(Real m) { return std::ceil(snapToWhole(m)); }
Real floorMantissa(Real m) { return std::floor(snapToWhole(m)); }

// Needs x > 0. The snap keeps a logarithm that falls just short of a whole number, as may happen
// for 1000, from giving an exponent one too low.
int exponentOf(Real x) { return static_cast<int>(std::floor(snapToWhole(std::log10(x)))); }

Real niceUpperPositive(Real x, int e0) {
  int e = std::max(exponentOf(x) - 1, e0);
  Real m = ceilMantissa(mantissa(x, e));
  // Above 20 the steps are tens: 234 gives 23.4, then 24, then 30, so 300. A mantissa already on a
  // ten is kept, or 300 would grow to 400.
  if (m > 20 && std::fmod(m, 10.0L) != 0) m = (std::floor(m / 10) + 1) * 10;
  return scaleBack(m, e);
}

Real niceLowerPositive(Real x, int e0) {
  int e = std::max(exponentOf(x) - 1, e0);
  Real m = floorMantissa(mantissa(x, e));
  if (m > 20) m = std::floor(m / 10) * 10;
  return scaleBack(m, e);
}

// Lies below the exponent of every real, so the value's own exponent wins in std::max.
constexpr int kNoMinimum = -100000;

}  // namespace

Real niceUpperAtLeast(Real x, int e0) {
  if (!std::isfinite(x)) return kMissingValue;
  if (x > 0) return finiteOrMissing(niceUpperPositive(x, e0));
  // Rounding up a negative value means rounding its magnitude down: -234 gives -200.
  if (x < 0) return finiteOrMissing(-niceLowerPositive(-x, e0));
  return x;
}

Real niceLowerAtLeast(Real x, int e0) {
  if (!std::isfinite(x)) return kMissingValue;
  if (x > 0) return finiteOrMissing(niceLowerPositive(x, e0));
  if (x < 0) return finiteOrMissing(-niceUpperPositive(-x, e0));
  return x;
}

Real niceUpper(Real x) { return niceUpperAtLeast(x, kNoMinimum); }
Real niceLower(Real x) { return niceLowerAtLeast(x, kNoMinimum); }

Real roundUpTwoDigits(Real x) {
  if (!std::isfinite(x)) return kMissingValue;
  if (!(x > 0)) return x;
  // Keeps every two-digit mantissa, without the steps of ten: 234 gives 240 where niceUpper gives
  // 300.
  int e = exponentOf(x) - 1;
  return finiteOrMissing(scaleBack(ceilMantissa(mantissa(x, e)), e));
}

Real roundUpStep(Real x) {
  if (!std::isfinite(x)) return kMissingValue;
  if (!(x > 0)) return x;
  int e = exponentOf(x);
  Real m = ceilMantissa(mantissa(x, e));
  // The mantissa is at most 10 here; 700 gives 7, then 10, so 1000.
  m = m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10;
  return finiteOrMissing(scaleBack(m, e));
}

Real significant(Real x, int digits) {
  if (!std::isfinite(x)) return kMissingValue;
  if (!(x > 0)) return x;
  // Leaves `digits` digits before the point: 1239 with 3 digits has e = 1, 123.9 is cut to 123,
  // and the result is 1230.
  int e = exponentOf(x) - digits + 1;
  return finiteOrMissing(scaleBack(floorMantissa(mantissa(x, e)), e));
}

void axisRange(Real& min, Real& max, AxisLow low) {
  if (isMissing(min) || isMissing(max) || !std::isfinite(min) || !std::isfinite(max)) {
    min = 0;
    max = 100;
    return;
  }
  // Widening comes before rounding, since a round value such as 50 would round to itself at both
  // ends and leave no height. With it, 49.99 .. 50.01 becomes 40 .. 60.
  if (min == max) {
    min -= 0.01L;
    max += 0.01L;
  }
  if (low == AxisLow::kRounded || min > 1e-100L) min = niceLower(min);
  max = niceUpper(max);
  // Rounding outwards can itself pass the largest real, so the ends are checked again.
  if (isMissing(min) || isMissing(max)) {
    min = 0;
    max = 100;
  }
}

namespace {

constexpr int kInvisibleBeyond = 2000;
constexpr int kDrawLimit = 3000;
constexpr int kInvisible = -10;

// Moves the end (a, b) of a segment from the other end (otherA, otherB) onto a = +-3000.
void clipEnd(int& a, int& b, int otherA, int otherB) {
  int limit = a > kDrawLimit ? kDrawLimit : a < -kDrawLimit ? -kDrawLimit : a;
  // The second test also keeps the division below from having a zero divisor.
  if (limit == a || a == otherA) return;
  // Similar triangles in 64 bits, as the product can outgrow an int. From (0, 0), the end (4000,
  // 100) moves to 3000 with 100 * 3000 / 4000 = 75.
  long long moved = (static_cast<long long>(b) - otherB) *
                    (limit - static_cast<long long>(otherA)) / (static_cast<long long>(a) - otherA);
  b = static_cast<int>(otherB + moved);
  a = limit;
}

}  // namespace

void clipSegment(int& x1, int& y1, int& x2, int& y2) {
  auto bothBeyond = [](int a, int b) {
    // Both ends must be beyond the same side; a segment from -2500 to 2500 crosses the visible
    // range and is kept.
    return (a <= -kInvisibleBeyond && b <= -kInvisibleBeyond) ||
           (a >= kInvisibleBeyond && b >= kInvisibleBeyond);
  };
  if (bothBeyond(x1, x2) || bothBeyond(y1, y2)) {
    x1 = y1 = x2 = y2 = kInvisible;
    return;
  }
  // Each call works on the coordinates the previous ones left: the first end is settled on both
  // axes, then the second is moved along the line towards the first end's new place.
  clipEnd(x1, y1, x2, y2);
  clipEnd(y1, x1, y2, x2);
  clipEnd(x2, y2, x1, y1);
  clipEnd(y2, x2, y1, x1);
}

}  // namespace meron
