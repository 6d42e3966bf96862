/*
 * Checks how the visible rows of indicator and price columns become chart scales. The extend
 * functions gather a bound into a variable passed by reference, so several columns can share one
 * scale; the caller starts it at a neutral value such as 0, M or kNoLowestPrice. Unknown and
 * infinite values are passed over. A finish function then rounds the result with the routine it is
 * given, or settles what to use when nothing was found. OBV has no scale of its own and is mapped
 * onto one already chosen.
 */
#include "analysis/technical/indicator_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/real_columns.h"

namespace meron {
namespace {

using testing::columnsAgree;
using testing::M;
using Column = std::vector<Real>;
// The indicators' columns are doubles, NaN where unknown.
using Values = std::vector<double>;
constexpr double U = std::numeric_limits<double>::quiet_NaN();

// NaN equals nothing, itself included, so unknown rows become M before columnsAgree compares them.
Column widened(const Values& values) {
  Column out;
  for (double v : values) out.push_back(std::isnan(v) ? M : static_cast<Real>(v));
  return out;
}

// Stand-ins for the scale routines: distinct enough to show that the rounding was applied.
Real roundUp(Real x) { return std::ceil(x / 10) * 10; }
Real roundDown(Real x) { return std::floor(x / 10) * 10; }

TEST(AbsoluteBound, LargestMagnitudeOfTheVisibleValidValues) {
  const Values first{U, -70, 5, 300, U};
  const Values second{-12, 8};
  Real bound = 0;
  extendAbsoluteBound(first, 1, 2, bound);  // rows 1 and 2 only; row 3 is not visible
  EXPECT_EQ(bound, 70);
  // Starting at row -3 must not read before the column. The largest magnitude here is 12, so the
  // bound of 70 stands.
  extendAbsoluteBound(second, -3, 10, bound);  // clipped to the rows that exist
  EXPECT_EQ(bound, 70);
  extendAbsoluteBound(first, 0, 5, bound);
  EXPECT_EQ(bound, 300);
  // A count of 0 and a start past the last row both leave the bound untouched.
  extendAbsoluteBound(first, 4, 0, bound);
  extendAbsoluteBound(first, 9, 3, bound);
  EXPECT_EQ(bound, 300);
}

TEST(AbsoluteBound, NothingVisibleOrAllZeroGivesAHundred) {
  Real bound = 0;
  extendAbsoluteBound(Values{U, 0, U}, 0, 3, bound);
  EXPECT_EQ(finishOscillatorBound(bound, roundUp), 100);
  EXPECT_EQ(finishOscillatorBound(31, roundUp), 40);
  EXPECT_EQ(finishOscillatorBound(kFixedHundredBound, roundUp), 100);
}

// An indicator of absurd prices can overflow; such a value must not become a scale.
TEST(Bounds, ValuesBeyondTheRealsDoNotCount) {
  const double inf = std::numeric_limits<double>::infinity();
  const Values values{inf, -inf, U, 4, -6};
  const Real realInf = std::numeric_limits<Real>::infinity();
  const Column prices{realInf, -realInf, std::numeric_limits<Real>::quiet_NaN(), 4, -6};
  Real bound = 0, lowest = M, lo = 0, hi = 0, lowestPrice = kNoLowestPrice;
  extendAbsoluteBound(values, 0, 5, bound);
  extendLowestValue(values, 0, 5, lowest);
  extendRange(values, 0, 5, lo, hi);
  extendPositiveMinimum(prices, 0, 5, lowestPrice);
  EXPECT_EQ(bound, 6);
  EXPECT_EQ(lowest, -6);
  EXPECT_EQ(lo, -6);
  EXPECT_EQ(hi, 4);
  EXPECT_EQ(lowestPrice, 4);
}

TEST(LowestValue, SmallestVisibleValueOrNone) {
  Real lowest = M;
  extendLowestValue(Values{U, U}, 0, 2, lowest);
  EXPECT_TRUE(isMissing(lowest));
  // A missing minimum comes back missing; it is not put through the rounding.
  EXPECT_TRUE(isMissing(finishLowestValue(lowest, roundDown)));
  extendLowestValue(Values{1.2, 0.93, U}, 0, 3, lowest);
  // Only rows 0 and 1 count, so the -3 in row 2 does not become the minimum.
  extendLowestValue(Values{U, 0.95, -3}, 0, 2, lowest);
  // The column holds the double nearest 0.93, so the expected value is that double widened, not
  // 0.93L.
  EXPECT_EQ(lowest, Real{0.93});
  EXPECT_EQ(finishLowestValue(17, roundDown), 10);
}

TEST(ObvMapping, VisibleRangeFillsThirtyFiveToEightyFivePercent) {
  Real lo = 0, hi = 0;
  const Values obv{-50, -10, 30, U, 12};
  extendRange(obv, 1, 4, lo, hi);
  EXPECT_EQ(lo, -10);
  EXPECT_EQ(hi, 30);
  const ObvMapping mapping = obvMapping(100, lo, hi);
  Values mapped(obv.size());
  mapObv(obv, mapping, mapped);
  // The range of 40 is spread over 50 points, 1.25 each: 12 maps to 35 + 22 x 1.25 = 62.5. Row 0
  // is outside the visible range and is not clamped: 35 - 40 x 1.25 = -15.
  EXPECT_TRUE(columnsAgree(widened(mapped), {-15, 35, 85, M, 62.5L}));
}

TEST(ObvMapping, FlatRangeSitsAtHalfTheTopAndNoTopMapsToZero) {
  Real lo = 0, hi = 0;
  extendRange(Values{0, 0, 0}, 0, 3, lo, hi);
  Values mapped(3);
  // A range of 0 cannot be divided by, so each value goes to 40 / 2 = 20.
  mapObv(Values{0, 0, 0}, obvMapping(40, lo, hi), mapped);
  EXPECT_TRUE(columnsAgree(widened(mapped), {20, 20, 20}));
  mapObv(Values{-5, 0, 9}, obvMapping(0, -5, 9), mapped);
  EXPECT_TRUE(columnsAgree(widened(mapped), {0, 0, 0}));
}

TEST(LowestPrice, SmallestPositiveVisiblePrice) {
  Real lowest = kNoLowestPrice;
  extendPositiveMinimum(Column{0, M, -4}, 0, 3, lowest);
  EXPECT_EQ(finishLowestPrice(lowest, roundDown), kNoLowestPrice);
  // The 12 lies in row 3, past the three visible rows, and the 0 is no price, so 23 remains and
  // rounds down to 20.
  extendPositiveMinimum(Column{23, 0, 41, 12}, 0, 3, lowest);
  EXPECT_EQ(lowest, 23);
  EXPECT_EQ(finishLowestPrice(lowest, roundDown), 20);
}

}  // namespace
}  // namespace meron
