/*
 * Checks the rounding that turns data values into round axis bounds, and the cutting of line
 * segments to a limited coordinate range. The rounding functions return a new Real, or the missing
 * mark when they cannot give a finite one. axisRange and clipSegment instead change their
 * arguments in place, so the tests load variables, call, and then look at the same variables.
 */
#include "util/scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace meron {
namespace {

// Results are compared as decimals: a scale of 0.17 must print as 0.17.
std::string shown(Real x) {
  char text[64];
  // Twelve digits hide the tiny error that a double literal such as 0.17 carries into a Real. The
  // L in the format requires Real to be long double.
  std::snprintf(text, sizeof text, "%.12Lg", x);
  return text;
}

// A value whose first digit is 1 keeps two digits, others keep one: 1234 lies between 1200 and
// 1300, but 234 between 200 and 300. Upper and lower follow the sign, so -1234 goes up to -1200. A
// value that is already round stays as it is.
TEST(Scale, NiceBounds) {
  struct Case {
    Real x;
    const char* upper;
    const char* lower;
  } cases[] = {
      {1234, "1300", "1200"},
      {17, "17", "17"},
      {234, "300", "200"},
      {300, "300", "300"},
      {19.2L, "20", "19"},
      {1000, "1000", "1000"},
      {0.17, "0.17", "0.17"},
      {0.0234, "0.03", "0.02"},
      {-1234, "-1200", "-1300"},
      {0, "0", "0"},
      {5, "5", "5"},
      {99.5L, "100", "90"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(niceUpper(c.x)), c.upper) << static_cast<double>(c.x);
    EXPECT_EQ(shown(niceLower(c.x)), c.lower) << static_cast<double>(c.x);
  }
}

// The second argument is the lowest power of ten allowed as the rounding step. 1.234 would step by
// 0.1, and 0 raises that to 1, giving 2 and 1. 1234 already steps by 100, so 0 changes nothing,
// while 3 makes the step 1000.
TEST(Scale, AtLeastRaisesTheExponent) {
  EXPECT_EQ(shown(niceUpperAtLeast(1.234L, 0)), "2");
  EXPECT_EQ(shown(niceLowerAtLeast(1.234L, 0)), "1");
  EXPECT_EQ(shown(niceUpperAtLeast(1234, 0)), "1300");
  EXPECT_EQ(shown(niceUpperAtLeast(1234, 3)), "2000");
  EXPECT_EQ(shown(niceLowerAtLeast(-1.5L, 0)), "-2");
}

// roundUpStep climbs to the next 1, 2 or 5 times a power of ten, so 3.2 gives 5 and 700 gives
// 1000. significant cuts instead of rounding, yet 0.29, whose double lies just below the decimal,
// must not drop to 0.28.
TEST(Scale, RoundingSteps) {
  EXPECT_EQ(shown(roundUpStep(3.2L)), "5");
  EXPECT_EQ(shown(roundUpStep(1)), "1");
  EXPECT_EQ(shown(roundUpStep(1.1L)), "2");
  EXPECT_EQ(shown(roundUpStep(0.06L)), "0.1");
  EXPECT_EQ(shown(roundUpStep(700)), "1000");
  EXPECT_EQ(shown(roundUpTwoDigits(1234)), "1300");
  EXPECT_EQ(shown(roundUpTwoDigits(0.123)), "0.13");
  EXPECT_EQ(shown(roundUpTwoDigits(0.12)), "0.12");
  EXPECT_EQ(shown(significant(98765, 2)), "98000");
  EXPECT_EQ(shown(significant(0.0456789, 3)), "0.0456");
  EXPECT_EQ(shown(significant(0.29, 2)), "0.29");
}

// One unknown bound is enough to replace both with 0 and 100, even though the other is usable.
TEST(Scale, AxisRange) {
  Real min = kMissingValue, max = 7;
  axisRange(min, max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 100);

  min = 1234, max = 5678;
  axisRange(min, max);
  EXPECT_EQ(shown(min), "1200");
  EXPECT_EQ(shown(max), "6000");

  // Equal bounds are moved apart, since an axis from 5 to 5 would have no height to divide by.
  min = 5, max = 5;
  axisRange(min, max);
  EXPECT_EQ(shown(min), "4");
  EXPECT_EQ(shown(max), "6");

  // Here both bounds stay as they are, where rounding to one digit would have moved -3.5 to -4.
  min = -3.5L, max = 2;
  axisRange(min, max);
  EXPECT_EQ(shown(min), "-3.5");
  EXPECT_EQ(shown(max), "2");
}

// A damaged file can hold NaN or infinity: no rounding may work on them (the exponent of an
// infinity does not fit an int), and none may give them back.
TEST(Scale, NonFiniteValuesAreUnknown) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  using Rounding = Real (*)(Real);
  const Rounding roundings[] = {niceUpper,
                                niceLower,
                                roundUpTwoDigits,
                                roundUpStep,
                                [](Real x) { return niceUpperAtLeast(x, 0); },
                                [](Real x) { return niceLowerAtLeast(x, 0); },
                                [](Real x) { return significant(x, 3); }};
  for (const Rounding round : roundings) {
    for (const Real x : {inf, -inf, nan}) EXPECT_TRUE(isMissing(round(x))) << shown(x);
    // The largest reals round beyond the range, the smallest stay numbers.
    const Real largest = std::numeric_limits<Real>::max();
    // Rounding the largest value up may overflow; the missing mark is then an acceptable answer
    // and infinity is not.
    for (const Real x : {largest, -largest, std::numeric_limits<Real>::denorm_min(),
                         std::numeric_limits<Real>::min()}) {
      const Real r = round(x);
      EXPECT_TRUE(isMissing(r) || std::isfinite(r)) << shown(x);
    }
  }
  // A value this small exists only in the wider exponent range of long double, and its two digits
  // must still come out right.
  EXPECT_EQ(shown(niceUpper(1.7e-4920L)), "1.7e-4920");
  EXPECT_EQ(shown(niceLower(1.75e-4920L)), "1.7e-4920");

  for (const auto& [lo, hi] : {std::pair{Real{1}, inf},
                               {-inf, Real{1}},
                               {nan, Real{1}},
                               {Real{1}, nan},
                               {Real{1}, kMissingValue}}) {
    // axisRange writes to its arguments and the loop's bindings are const, so it works on copies.
    Real min = lo, max = hi;
    axisRange(min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 100);
  }
}

// An end beyond the range is moved to 3000 along the line, which keeps the slope: from 0,0 to
// 6000,600 the cut falls at 3000,300. A segment that lies wholly at 2000 or further out on one
// side collapses to the point -10,-10. One that reaches 1990 both ways is left alone.
TEST(Scale, ClipSegment) {
  struct Case {
    int in[4];
    int out[4];
  } cases[] = {
      {{0, 0, 100, 50}, {0, 0, 100, 50}},           {{-2500, 10, -2000, 20}, {-10, -10, -10, -10}},
      {{10, 2000, 20, 9000}, {-10, -10, -10, -10}}, {{0, 0, 6000, 600}, {0, 0, 3000, 300}},
      {{-6000, 100, 0, 100}, {-3000, 100, 0, 100}}, {{0, 0, 100, -5000}, {0, 0, 60, -3000}},
      {{0, 0, 6000, 6000}, {0, 0, 3000, 3000}},     {{-1990, 0, 1990, 0}, {-1990, 0, 1990, 0}},
  };
  for (const Case& c : cases) {
    int x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
    clipSegment(x1, y1, x2, y2);
    EXPECT_EQ((std::array<int, 4>{x1, y1, x2, y2}),
              (std::array<int, 4>{c.out[0], c.out[1], c.out[2], c.out[3]}))
        << c.in[0] << "," << c.in[1] << "," << c.in[2] << "," << c.in[3];
  }
}

}  // namespace
}  // namespace meron
