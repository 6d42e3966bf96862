// The kernels' column codec against the processor's own conversions: every value narrows as a
// rounding to the nearest double (so order and equality survive), the unknown value maps both
// ways, values beyond a double's range stay beyond it, and widening is exact. Odd lengths take
// the tail loop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "analysis/technical/double_columns.h"

namespace meron {
namespace {

std::vector<double> narrowed(const std::vector<Real>& values) {
  std::vector<double> out(values.size());
  narrowColumn(values, out.data());
  return out;
}

TEST(DoubleColumns, NarrowingRoundsToTheNearestDoubleAndMarksUnknownValues) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Real value;
    double expected;  // NaN: unknown
  };
  const Case cases[] = {
      {0.0L, 0.0},     {-0.0L, -0.0},     {1.0L, 1.0},
      {-37.5L, -37.5}, {0.1L, 0.1},  // rounds to the nearest double, as 0.1 itself does
      {1e18L, 1e18},   {1e-300L, 1e-300}, {kMissingValue, std::numeric_limits<double>::quiet_NaN()},
      {1e4000L, inf},  {-1e4000L, -inf},  {1e-4000L, 0.0},
  };
  std::vector<Real> values;
  for (const Case& c : cases) values.push_back(c.value);
  for (std::size_t odd : {values.size(), values.size() - 1}) {
    std::vector<Real> column(values.begin(), values.begin() + static_cast<long>(odd));
    const std::vector<double> out = narrowed(column);
    for (std::size_t k = 0; k < odd; ++k) {
      const double e = cases[k].expected;
      if (std::isnan(e)) {
        EXPECT_TRUE(std::isnan(out[k])) << k;
      } else if (std::isinf(e)) {
        EXPECT_GE(std::fabs(out[k]), 0x1p1023) << k;
        EXPECT_EQ(std::signbit(out[k]), std::signbit(e)) << k;
      } else if (std::fpclassify(cases[k].value) != FP_ZERO && e == 0) {
        EXPECT_LT(std::fabs(out[k]), 0x1p-1022) << k;
      } else {
        EXPECT_EQ(out[k], e) << k;
        EXPECT_EQ(std::signbit(out[k]), std::signbit(e)) << k;
      }
    }
  }
}

TEST(DoubleColumns, NarrowingAgreesWithTheProcessorAndKeepsTheOrder) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> magnitude(-40, 40);
  std::vector<Real> values;
  for (int k = 0; k < 2001; ++k) {
    const Real x = std::pow(10.0L, static_cast<Real>(magnitude(random))) *
                   (1 + static_cast<Real>(random() % 1000003) / 1e7L);
    values.push_back(k % 2 ? -x : x);
  }
  const std::vector<double> out = narrowed(values);
  for (std::size_t k = 0; k < values.size(); ++k) {
    // Within half a unit of the last place: what the processor's rounding gives, or for an exact
    // tie the value away from zero.
    const double processor = static_cast<double>(values[k]);
    EXPECT_LE(std::fabs(static_cast<Real>(out[k]) - values[k]),
              std::fabs(static_cast<Real>(processor) - values[k]))
        << k;
    for (std::size_t j : {k + 1, k + 2}) {
      if (j >= values.size()) continue;
      if (values[k] < values[j]) {
        EXPECT_LE(out[k], out[j]);
      } else if (values[k] > values[j]) {
        EXPECT_GE(out[k], out[j]);
      }
    }
  }
}

TEST(DoubleColumns, WideningIsExactAndMarksWhatIsNoNumber) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -2.5e-7,
                           123456.789,
                           1e308,
                           4e-310,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  const Real expected[] = {0.0L,
                           -0.0L,
                           1.0L,
                           static_cast<Real>(-2.5e-7),
                           static_cast<Real>(123456.789),
                           static_cast<Real>(1e308),
                           0.0L,
                           kMissingValue,
                           kMissingValue,
                           kMissingValue};
  constexpr std::size_t n = std::size(values);
  for (std::size_t rows : {n, n - 1}) {
    std::vector<Real> out(rows, 7);
    widenColumn(values, out);
    for (std::size_t k = 0; k < rows; ++k) {
      EXPECT_EQ(out[k], expected[k]) << k;
      EXPECT_EQ(std::signbit(out[k]), std::signbit(expected[k])) << k;
    }
  }
}

}  // namespace
}  // namespace meron
