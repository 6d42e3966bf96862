/*
 * Pins the arithmetic on values that may be unknown, marked by kMissingValue. An unknown or
 * non-finite operand, a zero divisor or an overflowing result comes out as unknown. trackRange and
 * markNonFiniteMissing apply the same rule to a running range and to a whole vector.
 */
#include "util/value_math.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace meron {
namespace {

TEST(ValueMath, KnownOperands) {
  EXPECT_EQ(ValueDiff(5, 3), 2);
  EXPECT_EQ(ValueSum(5, 3), 8);
  EXPECT_EQ(ValueRatio(6, 3), 2);
  EXPECT_EQ(ValuePercent(1, 4), 25);
  // The change is relative to the second operand: (110 - 100) / 100 is 10 percent.
  EXPECT_EQ(ValueChangePercent(110, 100), 10);
}

TEST(ValueMath, UnknownOperandOrZeroDivisorIsUnknown) {
  using Op = Real (*)(Real, Real);
  for (Op op : {ValueDiff, ValueSum, ValueRatio, ValuePercent, ValueChangePercent}) {
    EXPECT_TRUE(isMissing(op(kMissingValue, 2)));
    EXPECT_TRUE(isMissing(op(2, kMissingValue)));
  }
  for (Op op : {ValueRatio, ValuePercent, ValueChangePercent}) EXPECT_TRUE(isMissing(op(5, 0)));
  // Zero is an ordinary operand of a difference; only as a divisor does it give unknown.
  EXPECT_EQ(ValueDiff(5, 0), 5);
}

TEST(ValueMath, NonFiniteValuesAreUnknown) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  using Op = Real (*)(Real, Real);
  for (Op op : {ValueDiff, ValueSum, ValueRatio, ValuePercent, ValueChangePercent}) {
    for (const Real x : {inf, -inf, nan}) {
      EXPECT_TRUE(isMissing(op(x, 2)));
      EXPECT_TRUE(isMissing(op(2, x)));
    }
  }
  // Finite operands whose result lies beyond the reals.
  const Real largest = std::numeric_limits<Real>::max();
  EXPECT_TRUE(isMissing(ValueSum(largest, largest)));
  // Dividing by 0.5 doubles the largest value, which overflows to infinity.
  EXPECT_TRUE(isMissing(ValueRatio(largest, 0.5L)));

  std::vector<Real> read{1, nan, inf, -inf, kMissingValue, -2};
  markNonFiniteMissing(read);
  for (std::size_t k = 0; k < read.size(); ++k)
    EXPECT_EQ(read[k], (std::vector<Real>{1, kMissingValue, kMissingValue, kMissingValue,
                                          kMissingValue, -2})[k]);

  Real min = kMissingValue, max = kMissingValue;
  trackRange(nan, min, max);
  trackRange(inf, min, max);
  EXPECT_TRUE(isMissing(min) && isMissing(max));
}

TEST(ValueMath, TrackRange) {
  Real min = kMissingValue, max = kMissingValue;
  trackRange(kMissingValue, min, max);
  EXPECT_TRUE(isMissing(min) && isMissing(max));
  // The first known value sets both ends, later ones widen them and unknown ones are skipped: 3,
  // -1, 7 gives -1 to 7.
  trackRange(3, min, max);
  EXPECT_EQ(min, 3);
  EXPECT_EQ(max, 3);
  trackRange(-1, min, max);
  trackRange(7, min, max);
  trackRange(kMissingValue, min, max);
  EXPECT_EQ(min, -1);
  EXPECT_EQ(max, 7);
}

}  // namespace
}  // namespace meron
