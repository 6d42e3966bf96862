// Every indicator kernel against its definition evaluated directly in extended reals: each
// window summed over its own rows, the recurrences as written, the Bollinger deviations taken
// from each window's own average in a second pass. The kernels use running sums and compute
// parts in double; they must agree to 1e-12 (relative, or absolute below 1 for values near 0,
// such as a B-K index crossing 0) over long series with unknown stretches, flat stretches, zeros
// and a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "analysis/technical/indicators.h"
#include "support/extended_indicators.h"
#include "support/real_columns.h"

namespace meron {
namespace {

using testing::bkIndex;
using testing::bollingerBand;
using testing::changeIndex;
using testing::columnsAgree;
using testing::M;
using testing::macd;
using testing::onBalanceVolume;
using testing::overboughtOversold;
using testing::relativeStrengthIndex;
using testing::volumeIndex;
using Column = std::vector<Real>;

constexpr Real kTolerance = 1e-12L;

bool valid(Real x) { return !isMissing(x); }

// ---- The definitions, directly ----

Column windowMean(const Column& x, int n, bool weighted) {
  // Rows before the first full window stay unknown. Inside a window, unknown values are left out
  // and the sum is divided by the weights actually used.
  Column out(x.size(), M);
  for (std::size_t k = static_cast<std::size_t>(n) - 1; k < x.size(); ++k) {
    Real sum = 0, weights = 0;
    for (int j = 0; j < n; ++j) {
      if (!valid(x[k - j])) continue;
      // The newest row weighs n and the oldest 1. For n = 3 and the values 10, unknown, 20 the
      // mean is (1 x 10 + 3 x 20) / 4 = 17.5.
      const Real w = weighted ? n - j : 1;
      sum += w * x[k - j];
      weights += w;
    }
    if (weights > 0) out[k] = sum / weights;
  }
  return out;
}

// The first known value starts the average. An unknown row gets no result, but the average is
// carried across it: with n = 3, w is 0.5 and 10, unknown, 20 gives 10, unknown, 15.
Column exponential(const Column& x, int n) {
  Column out(x.size(), M);
  const Real w = 2.0L / (n + 1);
  Real e = M;
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (!valid(x[k])) continue;
    e = valid(e) ? e * (1 - w) + w * x[k] : x[k];
    out[k] = e;
  }
  return out;
}

// The width is c sample deviations as a percentage of the window's mean. For 9 and 11 with c = 2
// it is 200 x sqrt(2 / 1) / 10, about 28.3. A mean of 0 gives no percentage.
Column bollingerWidth(const Column& x, int n, Real c) {
  const Column mean = windowMean(x, n, false);
  Column out(x.size(), M);
  for (std::size_t k = static_cast<std::size_t>(n) - 1; k < x.size(); ++k) {
    if (!valid(mean[k]) || mean[k] == 0) continue;
    Real squares = 0;
    int m = 0;
    for (int j = 0; j < n; ++j) {
      if (!valid(x[k - j])) continue;
      squares += (mean[k] - x[k - j]) * (mean[k] - x[k - j]);
      ++m;
    }
    // One known value has no deviation, and m - 1 would be 0.
    if (m >= 2) out[k] = c * 100 * std::sqrt(squares / (m - 1)) / mean[k];
  }
  return out;
}

void macdReference(const Column& p, int s1, int s2, int g, Column& macdOut, Column& signal) {
  const Column shortAverage = exponential(p, s1), longAverage = exponential(p, s2);
  macdOut.assign(p.size(), M);
  for (std::size_t k = 0; k < p.size(); ++k) {
    // The difference is a percentage of the price, so a price of 0 leaves the row unknown even
    // though both averages exist.
    if (valid(shortAverage[k]) && valid(longAverage[k]) && valid(p[k]) && p[k] != 0)
      macdOut[k] = (shortAverage[k] - longAverage[k]) * 100 / p[k];
  }
  // The signal averages the finished column, so it passes over the rows left unknown above.
  signal = exponential(macdOut, g);
}

void rsiReference(const Column& p, int n, Column& rsi, Column& down) {
  // A move next to an unknown price counts as 0 and not as unknown, so the smoothing below never
  // breaks off.
  Column upMoves(p.size(), 0), downMoves(p.size(), 0);
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (!valid(p[i]) || !valid(p[i - 1])) continue;
    if (p[i] > p[i - 1]) upMoves[i] = p[i] - p[i - 1];
    if (p[i] < p[i - 1]) downMoves[i] = p[i - 1] - p[i];
  }
  auto smooth = [&](const Column& moves) {
    Column out(p.size(), M);
    const auto len = static_cast<std::size_t>(n);
    // The first result needs n moves and thus n + 1 prices; a shorter series stays unknown
    // throughout.
    if (p.size() <= len) return out;
    Real sum = 0;
    for (std::size_t i = 1; i <= len; ++i) sum += moves[i];
    // Row n takes the plain mean of the first n moves, and each later row keeps n - 1 parts of the
    // one before. For prices 10, 12, 11, 14 and n = 2, up is 1 then 2, down is 0.5 then 0.25, and
    // the last index is 200 / 2.25, about 88.9.
    out[len] = sum / n;
    for (std::size_t k = len + 1; k < p.size(); ++k) out[k] = ((n - 1) * out[k - 1] + moves[k]) / n;
    return out;
  };
  const Column up = smooth(upMoves);
  down = smooth(downMoves);
  rsi.assign(p.size(), M);
  for (std::size_t k = 0; k < p.size(); ++k) {
    // While no price has moved both averages are 0, and the index is unknown instead of 0 / 0.
    if (valid(up[k]) && valid(down[k]) && up[k] + down[k] != 0)
      rsi[k] = up[k] * 100 / (up[k] + down[k]);
  }
}

// ---- The series ----

// A random walk of 2 % a session from 100 with 5 % unknown prices and volumes; `rough` adds a
// long unknown stretch, stretches of a flat price and of zeros, and a crash to a thousandth.
struct Series {
  Column price, volume;
};

// The seed is fixed so that a failure can be repeated. The rough stretches end at row 1420, so a
// rough series must be longer than that to contain them all.
Series makeSeries(std::size_t sessions, bool rough, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> step(0, 0.02);
  std::uniform_real_distribution<double> traded(1000, 90000);
  std::bernoulli_distribution unknown(0.05);
  Series s;
  Real p = 100;
  for (std::size_t k = 0; k < sessions; ++k) {
    p *= 1 + step(random);
    // The crash changes the walk itself and therefore lasts, while the stretches below replace
    // only the stored price and let the walk go on underneath.
    if (rough && k == sessions / 2) p /= 1000;
    Real price = unknown(random) ? M : p;
    // The unknown and flat stretches, 300 and 250 rows, outlast the longest window of 200, so some
    // windows are wholly unknown and some wholly flat. They also override the random unknown
    // price.
    if (rough && k >= 400 && k < 700) price = M;
    if (rough && k >= 900 && k < 1150) price = 37.5L;
    if (rough && k >= 1300 && k < 1420) price = 0;
    s.price.push_back(price);
    s.volume.push_back(unknown(random) ? M : static_cast<Real>(traded(random)));
  }
  return s;
}

std::vector<Series> allSeries() {
  return {makeSeries(3000, false, 42), makeSeries(3000, true, 7), makeSeries(9000, true, 11)};
}

// The filler is no plausible result, so a row that a kernel fails to write shows up as a mismatch.
Column sized(const Column& like) { return Column(like.size(), 12345); }

TEST(IndicatorReference, MovingAverages) {
  for (const Series& s : allSeries()) {
    // A window of 1 is the limiting case: all three averages reduce to the price itself.
    for (int n : {1, 2, 15, 45, 200}) {
      Column out = sized(s.price);
      simpleAverage(s.price, out, n);
      EXPECT_TRUE(columnsAgree(out, windowMean(s.price, n, false), kTolerance)) << "SMA " << n;
      weightedAverage(s.price, out, n);
      EXPECT_TRUE(columnsAgree(out, windowMean(s.price, n, true), kTolerance)) << "WMA " << n;
      exponentialAverage(s.price, out, n);
      EXPECT_TRUE(columnsAgree(out, exponential(s.price, n), kTolerance)) << "EMA " << n;
    }
  }
}

TEST(IndicatorReference, BollingerBkIndexAndChangeIndex) {
  for (const Series& s : allSeries()) {
    // Periods begin at 2 because a deviation needs two values.
    for (int n : {2, 3, 20, 200}) {
      Column average = sized(s.price), width = sized(s.price);
      bollingerBand(s.price, n, 2.0L, average, width);
      EXPECT_TRUE(columnsAgree(average, windowMean(s.price, n, false), kTolerance)) << n;
      EXPECT_TRUE(columnsAgree(width, bollingerWidth(s.price, n, 2.0L), kTolerance)) << n;

      Column index = sized(s.price);
      bkIndex(s.price, n, average, index);
      const Column mean = windowMean(s.price, n, false);
      Column expected(s.price.size(), M);
      for (std::size_t k = 0; k < s.price.size(); ++k) {
        if (valid(mean[k]) && valid(s.price[k]) && s.price[k] != 0)
          expected[k] = (1 - mean[k] / s.price[k]) * 100;
      }
      EXPECT_TRUE(columnsAgree(index, expected, kTolerance)) << n;

      // index still holds the B-K values, so the kernel has to write every row, unknown ones
      // included; expected is likewise refilled completely.
      changeIndex(s.price, n, index);
      for (std::size_t k = 0; k < s.price.size(); ++k) {
        // The test on k comes first because k - n is unsigned and would wrap around in the first n
        // rows.
        const Real older = k >= static_cast<std::size_t>(n) ? s.price[k - n] : M;
        expected[k] = valid(s.price[k]) && valid(older) && older != 0
                          ? (s.price[k] - older) / older * 100
                          : M;
      }
      EXPECT_TRUE(columnsAgree(index, expected, kTolerance)) << n;
    }
  }
}

TEST(IndicatorReference, MacdRsiAndVolumeIndex) {
  for (const Series& s : allSeries()) {
    Column out = sized(s.price), signal = sized(s.price), expectedOut, expectedSignal;
    macd(s.price, 8, 17, 9, out, signal);
    macdReference(s.price, 8, 17, 9, expectedOut, expectedSignal);
    EXPECT_TRUE(columnsAgree(out, expectedOut, kTolerance));
    EXPECT_TRUE(columnsAgree(signal, expectedSignal, kTolerance));

    for (int n : {2, 15, 200}) {
      Column average = sized(s.price), rsi = sized(s.price), down = sized(s.price);
      relativeStrengthIndex(s.price, n, average, rsi, down);
      Column expectedRsi, expectedDown;
      rsiReference(s.price, n, expectedRsi, expectedDown);
      EXPECT_TRUE(columnsAgree(average, windowMean(s.price, n, false), kTolerance)) << n;
      EXPECT_TRUE(columnsAgree(rsi, expectedRsi, kTolerance)) << n;
      EXPECT_TRUE(columnsAgree(down, expectedDown, kTolerance)) << n;
    }

    Column index = sized(s.price), indexAverage = sized(s.price), priceAverage = sized(s.price);
    // The 5 is the window of the price average and the 7 that of the index average, as the checks
    // below show.
    volumeIndex(s.price, s.volume, true, 5, 7, index, indexAverage, priceAverage);
    Column expected(s.price.size(), 1);
    // The index starts at 1 and follows the price only when volume rises: a price going from 100
    // to 102 on higher volume multiplies it by 1.02. On equal, lower or unknown volume, or beside
    // an unknown or zero price, it keeps its value, so later rows continue from there.
    for (std::size_t i = 1; i < s.price.size(); ++i) {
      const bool moves = valid(s.volume[i]) && valid(s.volume[i - 1]) && valid(s.price[i]) &&
                         valid(s.price[i - 1]) && s.price[i] != 0 && s.price[i - 1] != 0 &&
                         s.volume[i] > s.volume[i - 1];
      expected[i] = expected[i - 1] * (moves ? s.price[i] / s.price[i - 1] : 1);
    }
    EXPECT_TRUE(columnsAgree(index, expected, kTolerance));
    EXPECT_TRUE(columnsAgree(indexAverage, windowMean(expected, 7, false), kTolerance));
    EXPECT_TRUE(columnsAgree(priceAverage, windowMean(s.price, 5, false), kTolerance));
  }
}

}  // namespace
}  // namespace meron
