#include "analysis/technical/moving_average.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/real_columns.h"

namespace meron {
namespace {

using testing::columnsAgree;
using testing::M;

using AverageFn = void (*)(ConstReals, Reals, int);

std::vector<Real> run(AverageFn average, const std::vector<Real>& source, int n) {
  std::vector<Real> target(source.size(), 12345);
  average(source, target, n);
  return target;
}

TEST(SimpleAverage, DividesByTheValidValuesOfTheWindow) {
  EXPECT_TRUE(columnsAgree(run(simpleAverage, {10, M, 16, 19}, 3), {M, M, 13, 17.5L}));
  // A window that holds no valid value is unknown, and the sum restarts cleanly after it.
  EXPECT_TRUE(columnsAgree(run(simpleAverage, {4, M, M, 6, 8}, 2), {M, 4, M, 6, 7}));
}

TEST(WeightedAverage, NewestWeighsMostAndUnknownValuesLoseTheirWeight) {
  EXPECT_TRUE(columnsAgree(run(weightedAverage, {1, 2, 3}, 3), {M, M, 14.0L / 6}));
  // Row 2: 3 x 3 + 1 x 1 over weights 3 + 1; row 3: 3 x 4 + 2 x 3 over 3 + 2.
  EXPECT_TRUE(columnsAgree(run(weightedAverage, {1, M, 3, 4}, 3), {M, M, 2.5L, 3.6L}));
  EXPECT_TRUE(columnsAgree(run(weightedAverage, {M, M, M}, 2), {M, M, M}));
}

TEST(ExponentialAverage, SeedsWithTheFirstValidValueAndSkipsUnknownOnes) {
  EXPECT_TRUE(columnsAgree(run(exponentialAverage, {10, M, 20}, 3), {10, M, 15}));
  EXPECT_TRUE(columnsAgree(run(exponentialAverage, {M, 8, 12, M, 4}, 3), {M, 8, 10, M, 7}));
}

// A window whose valid values are all equal averages to exactly that value, whatever the values
// before it left in a running sum: a run of zeros averages to 0 (a divisor that other
// indicators test), a flat price to itself (a B-K index of 0).
TEST(MovingAverages, WindowsOfEqualValuesAverageToExactlyThatValue) {
  struct Case {
    std::vector<Real> source;
    int n;
    std::size_t from;  // rows from here on average to `value`
    Real value;
  };
  const Case cases[] = {
      {{12.3L, 45.6L, 7.8L, 0, 0}, 2, 4, 0},
      {{1.1L, 2.2L, 3.3L, 4.4L, 0, M, 0, 0}, 2, 5, 0},
      {{10.1L, 12.7L, 11.3L, 13.9L, 12.3L, 12.3L, 12.3L, 12.3L, 12.3L, 12.3L}, 3, 6, 12.3L},
      {{0.7L, 3.1L, 0.1L, 0.1L, M, 0.1L, 0.1L, 0.1L}, 4, 6, 0.1L},
  };
  for (const Case& c : cases) {
    for (AverageFn average : {AverageFn{simpleAverage}, AverageFn{weightedAverage}}) {
      const std::vector<Real> result = run(average, c.source, c.n);
      for (std::size_t k = c.from; k < c.source.size(); ++k) {
        EXPECT_EQ(result[k], c.value) << "row " << k << ": " << testing::describeReal(result[k]);
      }
    }
  }
  // The exponential average of a flat price is that price from the first row on.
  const std::vector<Real> flat(40, 12.3L);
  for (int n : {2, 3, 7, 45}) EXPECT_EQ(run(exponentialAverage, flat, n), flat) << "n = " << n;
}

// Runs of equal prices and of unknown values of every length around the window's, so that
// windows of one value start and end at every offset: each such window averages to exactly its
// value, and every other to its mean.
TEST(MovingAverages, WindowsOfEqualValuesAtEveryOffset) {
  std::mt19937 random(3);
  const Real values[] = {12.3L, 0, 45.6L, 0.1L, 12.3L, M};
  for (int n : {1, 2, 3, 4, 5, 6, 7, 16, 45}) {
    std::uniform_int_distribution<int> runLength(1, 2 * n + 2);
    std::uniform_int_distribution<int> pick(0, 5);
    std::vector<Real> source;
    while (source.size() < 40u * static_cast<unsigned>(n) + 60) {
      source.insert(source.end(), static_cast<std::size_t>(runLength(random)),
                    values[pick(random)]);
    }
    for (AverageFn average : {AverageFn{simpleAverage}, AverageFn{weightedAverage}}) {
      const bool weighted = average == AverageFn{weightedAverage};
      const std::vector<Real> result = run(average, source, n);
      for (std::size_t k = static_cast<std::size_t>(n) - 1; k < source.size(); ++k) {
        Real sum = 0, weights = 0, first = M;
        bool uniform = true;
        for (int j = 0; j < n; ++j) {
          const Real x = source[k - static_cast<std::size_t>(j)];
          if (isMissing(x)) continue;
          if (!isMissing(first) && x != first) uniform = false;
          first = x;
          const Real w = weighted ? n - j : 1;
          sum += w * x;
          weights += w;
        }
        if (weights == 0) {
          EXPECT_TRUE(isMissing(result[k])) << "n = " << n << ", row " << k;
        } else if (uniform) {
          EXPECT_EQ(result[k], first)
              << "n = " << n << ", row " << k << ": " << testing::describeReal(result[k]);
        } else {
          EXPECT_TRUE(
              columnsAgree(std::span(&result[k], 1), std::vector<Real>{sum / weights}, 1e-14L))
              << "n = " << n << ", row " << k;
        }
      }
    }
  }
}

TEST(MovingAverages, PeriodLongerThanTheSeries) {
  EXPECT_TRUE(columnsAgree(run(simpleAverage, {1, 2, 3}, 4), {M, M, M}));
  EXPECT_TRUE(columnsAgree(run(weightedAverage, {1, 2, 3}, 4), {M, M, M}));
  // No warm-up for the exponential form.
  EXPECT_TRUE(columnsAgree(run(exponentialAverage, {1, 3}, 4), {1, 1.8L}));
}

TEST(MovingAverages, LengthBelowOneLeavesEveryRowUnknown) {
  for (AverageFn average :
       {AverageFn{simpleAverage}, AverageFn{weightedAverage}, AverageFn{exponentialAverage}}) {
    for (int n : {0, -1, -5}) {
      EXPECT_TRUE(columnsAgree(run(average, {1, 2, 3}, n), {M, M, M})) << "n = " << n;
    }
  }
  EXPECT_TRUE(run(simpleAverage, {}, 3).empty());
}

TEST(MovingAverages, TypeSelectsTheAverage) {
  const std::vector<Real> source{1, 2, 3, 4};
  for (int type : {0, 1, 2}) {
    std::vector<Real> picked(source.size());
    EXPECT_TRUE(movingAverage(source, picked, 3, type));
    const AverageFn direct[] = {simpleAverage, weightedAverage, exponentialAverage};
    EXPECT_TRUE(columnsAgree(picked, run(direct[type], source, 3))) << "type " << type;
  }
  std::vector<Real> target(source.size(), 1);
  EXPECT_FALSE(movingAverage(source, target, 3, 3));
  EXPECT_TRUE(columnsAgree(target, {M, M, M, M}));
}

// A series of realistic prices with scattered unknown values and one long unknown stretch, on
// which the running forms must give what their definitions state.
std::vector<Real> patchySeries() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> price(1, 5000);
  std::bernoulli_distribution unknown(0.2);
  std::vector<Real> source(600);
  for (std::size_t k = 0; k < source.size(); ++k) {
    source[k] = (unknown(random) || (k >= 200 && k < 460)) ? M : static_cast<Real>(price(random));
  }
  return source;
}

// The window means as the definitions state them: over j = 0 ... n - 1, valid source[k - j]
// weighing weight(j).
template <typename Weight>
std::vector<Real> windowMeans(const std::vector<Real>& source, int n, Weight weight) {
  std::vector<Real> means(source.size(), M);
  for (std::size_t k = n - 1; k < source.size(); ++k) {
    Real sum = 0;
    Real weights = 0;
    for (int j = 0; j < n; ++j) {
      if (isMissing(source[k - j])) continue;
      sum += weight(j) * source[k - j];
      weights += weight(j);
    }
    if (weights > 0) means[k] = sum / weights;
  }
  return means;
}

TEST(MovingAverages, RunningFormsAgreeWithTheWindowDefinitions) {
  const std::vector<Real> source = patchySeries();
  for (int n : {1, 2, 15, 45, 200}) {
    const auto plain = windowMeans(source, n, [](int) { return Real{1}; });
    const auto weighted = windowMeans(source, n, [n](int j) { return Real(n - j); });
    EXPECT_TRUE(columnsAgree(run(simpleAverage, source, n), plain, 1e-14L)) << "n = " << n;
    EXPECT_TRUE(columnsAgree(run(weightedAverage, source, n), weighted, 1e-14L)) << "n = " << n;
  }
}

}  // namespace
}  // namespace meron
