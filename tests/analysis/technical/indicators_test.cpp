#include "analysis/technical/indicators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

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

Column sized(const Column& like) { return Column(like.size(), 12345); }

TEST(ChangeIndex, PercentChangeOverTheLag) {
  const Column price{10, 12, M, 15, 0, 9};
  Column out = sized(price);
  changeIndex(price, 2, out);
  EXPECT_TRUE(columnsAgree(out, {M, M, M, 25, M, -40}));
}

TEST(ChangeIndex, ZeroOlderPriceAndBadLagGiveUnknown) {
  const Column price{0, 5};
  Column out = sized(price);
  changeIndex(price, 1, out);
  EXPECT_TRUE(columnsAgree(out, {M, M}));
  for (int lag : {0, -1, 3}) {
    changeIndex(price, lag, out);
    EXPECT_TRUE(columnsAgree(out, {M, M})) << "lag " << lag;
  }
}

TEST(BollingerBand, SampleDeviationAroundTheWindowAverage) {
  const Column price{10, 12, M, 14, 16};
  Column average = sized(price), width = sized(price);
  bollingerBand(price, 3, 2.0L, average, width);
  EXPECT_TRUE(columnsAgree(average, {M, M, 11, 13, 15}));
  // Each window holds two valid prices 1 away from its average: s = sqrt(2 / 1).
  const Real s = std::sqrt(2.0L);
  EXPECT_TRUE(columnsAgree(width, {M, M, 200 * s / 11, 200 * s / 13, 200 * s / 15}));
}

TEST(BollingerBand, TooFewPricesZeroAverageAndLengthOne) {
  const Column sparse{10, M, M, 12};
  Column average = sized(sparse), width = sized(sparse);
  bollingerBand(sparse, 3, 2.0L, average, width);
  EXPECT_TRUE(columnsAgree(average, {M, M, 10, 12}));
  EXPECT_TRUE(columnsAgree(width, {M, M, M, M}));

  const Column zeros{0, 0, 0};
  average = sized(zeros), width = sized(zeros);
  bollingerBand(zeros, 2, 2.0L, average, width);
  EXPECT_TRUE(columnsAgree(width, {M, M, M}));

  average = sized(sparse);
  width = sized(sparse);
  bollingerBand(sparse, 1, 2.0L, average, width);
  EXPECT_TRUE(columnsAgree(width, {0, 0, 0, 0}));
}

// Runs of one price and of unknown values of every length around the window's: each window of
// one price has that price as its average and a width of exactly 0, wherever its rows lie
// against the blocks the band sums by; every other window agrees with a second pass over it.
TEST(BollingerBand, WindowsOfOnePriceHaveNoWidthAtEveryOffset) {
  std::mt19937 random(5);
  const Real prices[] = {12.3L, 45.6L, 7.8L, 12.3L, M};
  for (int n : {2, 3, 5, 7, 20}) {
    std::uniform_int_distribution<int> runLength(1, 2 * n + 2);
    std::uniform_int_distribution<int> pick(0, 4);
    Column price;
    while (price.size() < 30u * static_cast<unsigned>(n) + 40) {
      price.insert(price.end(), static_cast<std::size_t>(runLength(random)), prices[pick(random)]);
    }
    Column average = sized(price), width = sized(price);
    bollingerBand(price, n, 2.0L, average, width);
    for (std::size_t k = static_cast<std::size_t>(n) - 1; k < price.size(); ++k) {
      Column window;
      for (std::size_t j = k + 1 - static_cast<std::size_t>(n); j <= k; ++j) {
        if (!isMissing(price[j])) window.push_back(price[j]);
      }
      if (window.size() < 2) continue;
      if (std::all_of(window.begin(), window.end(), [&](Real x) { return x == window[0]; })) {
        EXPECT_EQ(average[k], widenValue(narrowValue(window[0]))) << "n = " << n << ", row " << k;
        EXPECT_EQ(width[k], 0) << "n = " << n << ", row " << k;
        continue;
      }
      Real sum = 0, squares = 0;
      for (Real x : window) sum += x;
      const Real mean = sum / static_cast<Real>(window.size());
      for (Real x : window) squares += (x - mean) * (x - mean);
      const Real expected = 200 * std::sqrt(squares / static_cast<Real>(window.size() - 1)) / mean;
      EXPECT_TRUE(columnsAgree(Column{average[k], width[k]}, Column{mean, expected}, 1e-12L))
          << "n = " << n << ", row " << k;
    }
  }
}

struct VolumeIndexCase {
  bool positive;
  Column price, volume, index;
};

TEST(VolumeIndex, MovesOnlyOnRisingOrFallingVolume) {
  const VolumeIndexCase cases[] = {
      // Unknown volumes on either side of a session keep the index where it was.
      {true, {10, 11, 12, 12, 6}, {100, 200, M, 300, 400}, {1, 1.1L, 1.1L, 1.1L, 0.55L}},
      {false, {10, 11, 12, 6}, {100, 50, 60, 40}, {1, 1.1L, 1.1L, 0.55L}},
      {true, {10, 11, 12, 6}, {100, 50, 60, 40}, {1, 1, 12.0L / 11, 12.0L / 11}},
      // A zero price never divides.
      {true, {0, 5, 10}, {1, 2, 3}, {1, 1, 2}},
      {true, {M, 5, M}, {1, 2, 3}, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    Column index = sized(c.price), indexAverage = sized(c.price), priceAverage = sized(c.price);
    volumeIndex(c.price, c.volume, c.positive, 3, 2, index, indexAverage, priceAverage);
    EXPECT_TRUE(columnsAgree(index, c.index));
  }
}

TEST(VolumeIndex, AveragesOfTheIndexAndOfThePrice) {
  const Column price{10, 11, 12, 12, 6};
  const Column volume{100, 200, M, 300, 400};
  Column index = sized(price), indexAverage = sized(price), priceAverage = sized(price);
  volumeIndex(price, volume, true, 3, 2, index, indexAverage, priceAverage);
  EXPECT_TRUE(columnsAgree(indexAverage, {M, 1.05L, 1.1L, 1.1L, 0.825L}));
  EXPECT_TRUE(columnsAgree(priceAverage, {M, M, 11, 35.0L / 3, 10}));

  Column none;
  volumeIndex(none, none, true, 3, 2, none, none, none);
}

TEST(Macd, DifferenceOfAveragesInPercentOfThePrice) {
  // Short average over 1 session is the price itself; the long one (3 sessions) weighs 0.5.
  const Column price{10, 20, M, 40};
  Column out = sized(price), signal = sized(price);
  macd(price, 1, 3, 3, out, signal);
  EXPECT_TRUE(columnsAgree(out, {0, 25, M, 31.25L}));
  EXPECT_TRUE(columnsAgree(signal, {0, 12.5L, M, 21.875L}));
}

TEST(Macd, ALengthBelowOneLeavesWhatIsMadeFromItUnknown) {
  const Column price{10, 20, M, 40};
  const Column unknown(price.size(), M);
  struct Case {
    int shortSessions, longSessions, signalSessions;
    Column out, signal;
  };
  const Case cases[] = {
      {0, 3, 3, unknown, unknown},
      {1, -1, 3, unknown, unknown},
      {1, 3, 0, {0, 25, M, 31.25L}, unknown},
  };
  for (const Case& c : cases) {
    Column out = sized(price), signal = sized(price);
    macd(price, c.shortSessions, c.longSessions, c.signalSessions, out, signal);
    EXPECT_TRUE(columnsAgree(out, c.out)) << c.shortSessions << " " << c.longSessions;
    EXPECT_TRUE(columnsAgree(signal, c.signal)) << c.signalSessions;
  }
}

TEST(Macd, ZeroPriceGivesUnknown) {
  const Column price{10, 0, 10};
  Column out = sized(price), signal = sized(price);
  macd(price, 1, 3, 1, out, signal);
  // Long average: 10, 5, 7.5.
  EXPECT_TRUE(columnsAgree(out, {0, M, 25}));
  EXPECT_TRUE(columnsAgree(signal, {0, M, 25}));
}

TEST(BkIndex, PriceAgainstItsAverage) {
  const Column price{10, M, 12, 0, 8};
  Column average = sized(price), index = sized(price);
  bkIndex(price, 2, average, index);
  EXPECT_TRUE(columnsAgree(average, {M, 10, 12, 6, 4}));
  EXPECT_TRUE(columnsAgree(index, {M, M, 0, M, 50}));

  bkIndex(price, 0, average, index);
  EXPECT_TRUE(columnsAgree(index, {M, M, M, M, M}));
}

TEST(OverboughtOversold, PlaceOfThePriceInTheRange) {
  const Column price{5, 5, 5, 8, M, 2, 4, 3};
  Column index = sized(price);
  overboughtOversold(price, 3, index);
  EXPECT_TRUE(columnsAgree(index, {M, M, 50, 100, M, 0, 100, 50}));

  overboughtOversold(price, 1, index);
  EXPECT_TRUE(columnsAgree(index, {50, 50, 50, 50, M, 50, 50, 50}));
  for (int n : {0, 9}) {
    overboughtOversold(price, n, index);
    EXPECT_TRUE(columnsAgree(index, Column(price.size(), M))) << "n = " << n;
  }
}

// The candidate lists must find the same low and high as a scan of the whole window.
TEST(OverboughtOversold, AgreesWithAScanOfEachWindow) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> tick(90, 110);  // few distinct prices: many ties
  std::bernoulli_distribution unknown(0.25);
  Column price(800);
  for (std::size_t k = 0; k < price.size(); ++k) {
    price[k] = (unknown(random) || (k >= 300 && k < 420)) ? M : Real(tick(random));
  }
  for (int n : {1, 2, 5, 75, 130, 1000}) {
    Column expected(price.size(), M);
    for (std::size_t k = n - 1; k < price.size(); ++k) {
      if (isMissing(price[k])) continue;
      Real lo = price[k], hi = price[k];
      for (int j = 0; j < n; ++j) {
        if (isMissing(price[k - j])) continue;
        lo = std::min(lo, price[k - j]);
        hi = std::max(hi, price[k - j]);
      }
      expected[k] = hi != lo ? (price[k] - lo) * 100 / (hi - lo) : 50;
    }
    Column index = sized(price);
    overboughtOversold(price, n, index);
    // The same low and high: the index then differs by no more than the rounding of double.
    EXPECT_TRUE(columnsAgree(index, expected, 1e-15L)) << "n = " << n;
  }
}

TEST(OnBalanceVolume, SkipsUnknownPricesAndVolumes) {
  const Column price{10, 11, M, 12, 9, 12, 13};
  const Column volume{5, 6, 7, 8, 4, M, 2};
  Column obv = sized(price);
  onBalanceVolume(price, volume, obv);
  // Row 3 compares 12 with the last valid price, 11; row 5 has no volume.
  EXPECT_TRUE(columnsAgree(obv, {0, 6, 6, 14, 10, 10, 12}));

  const Column late{M, 5, 5, 6};
  obv = sized(late);
  onBalanceVolume(late, Column{1, 2, 3, 4}, obv);
  EXPECT_TRUE(columnsAgree(obv, {0, 0, 0, 4}));
}

TEST(Rsi, SmoothedUpAndDownMoves) {
  const Column price{10, 11, 10, 12};
  Column average = sized(price), rsi = sized(price), down = sized(price);
  relativeStrengthIndex(price, 2, average, rsi, down);
  EXPECT_TRUE(columnsAgree(average, {M, 10.5L, 10.5L, 11}));
  EXPECT_TRUE(columnsAgree(down, {M, M, 0.5L, 0.25L}));
  EXPECT_TRUE(columnsAgree(rsi, {M, M, 50, 1.25L * 100 / 1.5L}));
}

TEST(Rsi, UnknownPricesMoveNothingAndNoMoveGivesUnknown) {
  const Column price{10, M, 12, 11};
  Column average = sized(price), rsi = sized(price), down = sized(price);
  relativeStrengthIndex(price, 2, average, rsi, down);
  EXPECT_TRUE(columnsAgree(down, {M, M, 0, 0.5L}));
  EXPECT_TRUE(columnsAgree(rsi, {M, M, M, 0}));

  for (int n : {0, 4, 5}) {
    relativeStrengthIndex(price, n, average, rsi, down);
    EXPECT_TRUE(columnsAgree(rsi, Column(price.size(), M))) << "n = " << n;
    EXPECT_TRUE(columnsAgree(down, Column(price.size(), M))) << "n = " << n;
  }
}

// Where a definition tests for 0 or for equality, what came before a window must not leave a
// rounding behind: two prices of 0 have an average of 0 and so no band, a price that has not
// moved for the window's length has a B-K index and a MACD of exactly 0.
TEST(Indicators, ZeroAndEqualityAreExactAfterOtherPrices) {
  const Column zeros{12.3L, 45.6L, 7.8L, 0, 0};
  Column average = sized(zeros), width = sized(zeros);
  bollingerBand(zeros, 2, 2.0L, average, width);
  EXPECT_EQ(average[4], 0);
  EXPECT_TRUE(isMissing(width[4]));

  const Column settled{10.1L, 12.7L, 11.3L, 13.9L, 12.3L, 12.3L, 12.3L, 12.3L, 12.3L, 12.3L};
  Column index = sized(settled);
  average = sized(settled);
  bkIndex(settled, 3, average, index);
  for (std::size_t k = 6; k < settled.size(); ++k) EXPECT_EQ(index[k], 0) << "row " << k;
  average = sized(settled);
  width = sized(settled);
  bollingerBand(settled, 3, 2.0L, average, width);
  // The kernels compute in double: the price as the double holds it.
  const Real price = widenValue(narrowValue(12.3L));
  for (std::size_t k = 6; k < settled.size(); ++k) {
    EXPECT_EQ(average[k], price) << "row " << k;
    EXPECT_EQ(width[k], 0) << "row " << k;
  }

  const Column flat(30, 12.3L);
  Column out = sized(flat), signal = sized(flat);
  macd(flat, 8, 17, 9, out, signal);
  EXPECT_EQ(out, Column(flat.size(), 0));
  EXPECT_EQ(signal, Column(flat.size(), 0));
}

// Every indicator over a series with nothing known: no division, and only unknown values (or the
// indices that carry a start value) come out.
TEST(Indicators, AllUnknownSeries) {
  const Column price(6, M), volume(6, M);
  Column a = sized(price), b = sized(price), c = sized(price);
  const Column unknown(6, M);
  changeIndex(price, 1, a);
  EXPECT_TRUE(columnsAgree(a, unknown));
  bollingerBand(price, 3, 2, a, b);
  EXPECT_TRUE(columnsAgree(a, unknown));
  EXPECT_TRUE(columnsAgree(b, unknown));
  volumeIndex(price, volume, true, 2, 2, a, b, c);
  EXPECT_TRUE(columnsAgree(a, Column(6, 1)));
  EXPECT_TRUE(columnsAgree(c, unknown));
  macd(price, 8, 17, 9, a, b);
  EXPECT_TRUE(columnsAgree(a, unknown));
  EXPECT_TRUE(columnsAgree(b, unknown));
  bkIndex(price, 2, a, b);
  EXPECT_TRUE(columnsAgree(b, unknown));
  overboughtOversold(price, 2, a);
  EXPECT_TRUE(columnsAgree(a, unknown));
  onBalanceVolume(price, volume, a);
  EXPECT_TRUE(columnsAgree(a, Column(6, 0)));
  relativeStrengthIndex(price, 2, a, b, c);
  EXPECT_TRUE(columnsAgree(b, unknown));
}

}  // namespace
}  // namespace meron
