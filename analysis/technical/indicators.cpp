#include "analysis/technical/indicators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <vector>

#include "analysis/technical/double_columns.h"
#include "analysis/technical/running_averages.h"

namespace meron {
namespace {

std::size_t shortest(std::initializer_list<std::size_t> sizes) { return std::min(sizes); }

bool valid(Real x) { return !isMissing(x); }

void fillMissing(Reals target, std::size_t rows) {
  std::fill_n(target.begin(), rows, kMissingValue);
}

// Every kernel but the overbought/oversold index and the on-balance volume narrows its columns to
// double, computes there and widens its results (double_columns.h): to 1e-16 of the extended
// result, far within the 1e-12 they keep. An unknown value is NaN there, which every comparison and
// every result keeps, and a result beyond the reals widens to unknown.

// Wilder's smoothing of the RSI's up or down moves: unknown for rows k < n, the plain mean of
// moves 1 ... n in row n, then ((n - 1) x previous + move) / n. The division is taken as two
// products with factors worked out once, which keeps it off the row-to-row chain; a run of zero
// moves still gives exactly 0.
class SmoothedMoves {
 public:
  explicit SmoothedMoves(std::size_t n)
      : n_(n),
        keep_(static_cast<double>(n - 1) / static_cast<double>(n)),
        share_(1.0 / static_cast<double>(n)) {}
  // The smoothed value after the move into row k (k >= 1), unknown in the warm-up.
  double next(std::size_t k, double move) {
    if (k < n_) {
      sum_ += move;
      return kUnknownDouble;
    }
    value_ = k == n_ ? (sum_ + move) / static_cast<double>(n_) : value_ * keep_ + move * share_;
    return value_;
  }

 private:
  std::size_t n_;
  double keep_;
  double share_;
  double sum_ = 0;
  double value_ = 0;
};

}  // namespace

void changeIndex(ConstReals price, int lag, Reals out) {
  const std::size_t rows = shortest({price.size(), out.size()});
  if (lag < 1) {
    fillMissing(out, rows);
    return;
  }
  const auto k = std::min(static_cast<std::size_t>(lag), rows);
  const DoubleColumn p(price.first(rows));
  DoubleColumn change(rows);
  std::fill_n(change.data(), k, kUnknownDouble);
  // An unknown price is NaN, which the quotient keeps.
  for (std::size_t i = k; i < rows; ++i) {
    const double now = p[i];
    const double older = p[i - k];
    change[i] = older != 0 ? (now - older) / older * 100 : kUnknownDouble;
  }
  change.widenInto(out.first(rows));
}

void bollingerBand(ConstReals price, int n, Real coefficient, Reals average,
                   Reals halfWidthPercent) {
  const std::size_t rows = shortest({price.size(), average.size(), halfWidthPercent.size()});
  if (n <= 1) {
    simpleAverage(price.first(rows), average.first(rows), n);
    std::fill_n(halfWidthPercent.begin(), rows, Real{0});
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  const DoubleColumn p(price.first(rows));
  DoubleColumn mean(rows), width(rows);
  ExactRows exact(rows);
  // The squares come from a moving window like the average, so the band costs the same for any
  // length. A window of equal prices has its price as the average and a width of exactly 0.
  WindowSquares squares(p.data(), length);
  const double scale = static_cast<double>(coefficient) * 100;
  forEachWindow<WindowSums::kPlain>(p.data(), length, rows, [&](std::size_t k, const auto& window) {
    squares.enter(k);
    mean[k] = width[k] = kUnknownDouble;
    const long m = window.count();
    if (k + 1 < length || m == 0) return;
    const double windowMean = window.mean();
    mean[k] = windowMean;
    if (window.uniform()) {
      exact.note(k, window.lastValidRow());
      if (m >= 2 && windowMean != 0) width[k] = 0;
      return;
    }
    if (m < 2 || windowMean == 0) return;
    width[k] = scale * std::sqrt(squares.squares() * squares.reciprocal(m - 1)) / windowMean;
  });
  mean.widenInto(average.first(rows));
  exact.apply(price, average);
  width.widenInto(halfWidthPercent.first(rows));
}

void volumeIndex(ConstReals price, ConstReals volume, bool positive, int priceSessions,
                 int indexSessions, Reals index, Reals indexAverage, Reals priceAverage) {
  const std::size_t rows = shortest(
      {price.size(), volume.size(), index.size(), indexAverage.size(), priceAverage.size()});
  const DoubleColumn p(price.first(rows)), v(volume.first(rows));
  DoubleColumn value(rows), average(rows);
  if (rows > 0) value[0] = 1.0;
  for (std::size_t i = 1; i < rows; ++i) {
    double factor = 1;
    // NaN is unequal to itself and to 0, and fails every comparison.
    const bool known = v[i] == v[i] && v[i - 1] == v[i - 1] && p[i] == p[i] &&
                       p[i - 1] == p[i - 1] && p[i] != 0 && p[i - 1] != 0;
    if (known) {
      const bool moved = positive
                             ? v[i] > v[i - 1] || (v[i] == v[i - 1] && volume[i] > volume[i - 1])
                             : v[i] < v[i - 1] || (v[i] == v[i - 1] && volume[i] < volume[i - 1]);
      if (moved) factor = p[i] / p[i - 1];
    }
    value[i] = value[i - 1] * factor;
  }
  value.widenInto(index.first(rows));
  // The index widens exactly, so its average needs no rows put back.
  ExactRows exact(rows);
  if (indexSessions < 1) {
    fillMissing(indexAverage, rows);
  } else {
    simpleAverageOf(value.data(), rows, static_cast<std::size_t>(indexSessions), average.data(),
                    &exact);
    average.widenInto(indexAverage.first(rows));
  }
  if (priceSessions < 1) {
    fillMissing(priceAverage, rows);
  } else {
    ExactRows prices(rows);
    simpleAverageOf(p.data(), rows, static_cast<std::size_t>(priceSessions), average.data(),
                    &prices);
    average.widenInto(priceAverage.first(rows));
    prices.apply(price, priceAverage);
  }
}

void macd(ConstReals price, int shortSessions, int longSessions, int signalSessions, Reals macdOut,
          Reals signal) {
  const std::size_t rows = shortest({price.size(), macdOut.size(), signal.size()});
  // An average of no length is unknown everywhere, and so is what is made from it.
  const bool averages = shortSessions >= 1 && longSessions >= 1;
  const bool signalled = averages && signalSessions >= 1;
  ExponentialAverage shortAverage(std::max(shortSessions, 1));
  ExponentialAverage longAverage(std::max(longSessions, 1));
  ExponentialAverage signalAverage(std::max(signalSessions, 1));
  const DoubleColumn p(price.first(rows));
  DoubleColumn line(rows), signalLine(rows);
  for (std::size_t k = 0; k < rows; ++k) {
    const double x = p[k];
    const double s = shortAverage.next(x);
    const double l = longAverage.next(x);
    // Two averages of a flat price are that price, so their difference is exactly 0.
    const double m = averages && x != 0 ? (s - l) * 100 / x : kUnknownDouble;
    line[k] = m;
    signalLine[k] = signalled ? signalAverage.next(m) : kUnknownDouble;
  }
  line.widenInto(macdOut.first(rows));
  signalLine.widenInto(signal.first(rows));
}

void bkIndex(ConstReals price, int n, Reals average, Reals index) {
  const std::size_t rows = shortest({price.size(), average.size(), index.size()});
  if (n < 1) {
    fillMissing(average, rows);
    fillMissing(index, rows);
    return;
  }
  const DoubleColumn p(price.first(rows));
  DoubleColumn mean(rows), value(rows);
  ExactRows exact(rows);
  simpleAverageOf(p.data(), rows, static_cast<std::size_t>(n), mean.data(), &exact);
  for (std::size_t k = 0; k < rows; ++k) {
    // A price equal to its average gives exactly 0: the mean of equal prices is that price.
    value[k] = p[k] != 0 ? (1 - mean[k] / p[k]) * 100 : kUnknownDouble;
  }
  mean.widenInto(average.first(rows));
  exact.apply(price, average);
  value.widenInto(index.first(rows));
}

void overboughtOversold(ConstReals price, int n, Reals index) {
  const std::size_t rows = shortest({price.size(), index.size()});
  if (n < 1) {
    fillMissing(index, rows);
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  // The rows of the window's low and high candidates, oldest first, each in a ring of n + 1
  // places: each newer price removes the candidates it beats, so the front is always the
  // window's low (high), and every row enters and leaves each ring once.
  const std::size_t ring = std::min(length, rows) + 1;
  std::vector<std::size_t> lows(ring), highs(ring);
  std::size_t lowFront = 0, lowBack = 0, highFront = 0, highBack = 0;  // back: one past the last
  auto nextPlace = [ring](std::size_t i) { return i + 1 == ring ? 0 : i + 1; };
  auto lastPlace = [ring](std::size_t i) { return i == 0 ? ring - 1 : i - 1; };
  for (std::size_t k = 0; k < rows; ++k) {
    index[k] = kMissingValue;
    const Real x = price[k];
    if (!valid(x)) continue;
    while (lowBack != lowFront && price[lows[lastPlace(lowBack)]] >= x)
      lowBack = lastPlace(lowBack);
    while (highBack != highFront && price[highs[lastPlace(highBack)]] <= x)
      highBack = lastPlace(highBack);
    lows[lowBack] = k;
    lowBack = nextPlace(lowBack);
    highs[highBack] = k;
    highBack = nextPlace(highBack);
    if (k + 1 < length) continue;
    const std::size_t oldest = k + 1 - length;
    while (lows[lowFront] < oldest) lowFront = nextPlace(lowFront);
    while (highs[highFront] < oldest) highFront = nextPlace(highFront);
    // price[k] is valid and in both rings, so neither is empty.
    const Real lo = price[lows[lowFront]];
    const Real hi = price[highs[highFront]];
    index[k] = hi != lo ? (x - lo) * 100 / (hi - lo) : Real{50};
  }
}

void onBalanceVolume(ConstReals price, ConstReals volume, Reals obv) {
  const std::size_t rows = shortest({price.size(), volume.size(), obv.size()});
  if (rows == 0) return;
  // Comparisons and additions alone: in extended reals this costs less than narrowing two
  // columns.
  obv[0] = 0;
  Real last = price[0];
  Real total = 0;
  for (std::size_t i = 1; i < rows; ++i) {
    Real step = 0;
    const Real p = price[i];
    if (valid(volume[i]) && valid(p) && valid(last) && last != p) {
      step = last > p ? -volume[i] : volume[i];
    }
    if (valid(p)) last = p;
    total += step;
    obv[i] = total;
  }
}

void relativeStrengthIndex(ConstReals price, int n, Reals priceAverage, Reals rsi,
                           Reals averageDown) {
  const std::size_t rows =
      shortest({price.size(), priceAverage.size(), rsi.size(), averageDown.size()});
  if (n < 1) {
    fillMissing(priceAverage, rows);
    fillMissing(rsi, rows);
    fillMissing(averageDown, rows);
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  const DoubleColumn p(price.first(rows));
  DoubleColumn average(rows), strength(rows), down(rows);
  ExactRows exact(rows);
  SmoothedMoves upMoves(length), downMoves(length);
  double before = kUnknownDouble;
  forEachWindow<WindowSums::kPlain>(p.data(), length, rows, [&](std::size_t k, const auto& window) {
    if (k + 1 < length || window.count() == 0) {
      average[k] = kUnknownDouble;
    } else {
      average[k] = window.mean();
      if (window.uniform()) exact.note(k, window.lastValidRow());
    }
    const double now = p[k];
    strength[k] = down[k] = kUnknownDouble;
    if (k > 0) {
      // 0 where either price is unknown (NaN fails every comparison) or the price did not move
      // that way. The doubles hold each price to half a unit of their last place, which a move
      // below 1/256 of the price would magnify beyond 1e-13 of the move: such a move is taken
      // again in extended reals, where the two prices do not cancel (and a tie of two doubles
      // is told apart).
      const double roughMove = now - before;
      const double move = std::fabs(roughMove) * 256 < std::fabs(now)
                              ? static_cast<double>(price[k] - price[k - 1])
                              : roughMove;
      const double rise = move > 0 ? move : 0.0;
      const double fall = move < 0 ? -move : 0.0;
      const double upAverage = upMoves.next(k, rise);
      const double downAverage = downMoves.next(k, fall);
      if (knownDouble(upAverage)) {
        down[k] = downAverage;
        const double total = upAverage + downAverage;
        if (total != 0) strength[k] = upAverage * 100 / total;
      }
    }
    before = now;
  });
  average.widenInto(priceAverage.first(rows));
  exact.apply(price, priceAverage);
  strength.widenInto(rsi.first(rows));
  down.widenInto(averageDown.first(rows));
}

}  // namespace meron
