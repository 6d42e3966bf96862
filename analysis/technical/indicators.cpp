#include "analysis/technical/indicators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <vector>

#include "analysis/technical/running_averages.h"

namespace meron {
namespace {

std::size_t shortest(std::initializer_list<std::size_t> sizes) { return std::min(sizes); }

bool valid(Real x) { return !isMissing(x); }

void fillMissing(Reals target, std::size_t rows) {
  std::fill_n(target.begin(), rows, kMissingValue);
}

// The parts whose arithmetic outweighs reading and writing the columns are computed in double
// where nothing cancels: to 1e-16 of the extended result, far within the 1e-12 they keep. An
// unknown value is NaN there, which every comparison and every result keeps.
constexpr double kUnknownDouble = std::numeric_limits<double>::quiet_NaN();
bool knownDouble(double x) { return x == x; }
double narrowed(Real x) { return valid(x) ? static_cast<double>(x) : kUnknownDouble; }
// NaN, and a result beyond the reals, is unknown.
Real widened(double x) { return x - x == 0 ? static_cast<Real>(x) : kMissingValue; }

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
  fillMissing(out, k);
  for (std::size_t i = k; i < rows; ++i) {
    const Real now = price[i];
    const Real older = price[i - k];
    out[i] = valid(now) && valid(older) && older != 0 ? (now - older) / older * 100 : kMissingValue;
  }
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
  // The squares come from a moving window like the average, so the band costs the same for any
  // length. A window of equal prices has its price as the average and a width of exactly 0.
  WindowSquares squares(price.first(rows), length);
  const double scale = static_cast<double>(coefficient) * 100;
  forEachWindow<WindowSums::kPlain>(price, length, rows, [&](std::size_t k, const auto& window) {
    squares.enter(k);
    average[k] = halfWidthPercent[k] = kMissingValue;
    const long m = window.count();
    if (k + 1 < length || m == 0) return;
    const Real mean = window.mean();
    average[k] = mean;
    if (m < 2 || mean == 0) return;
    if (window.uniform()) {
      halfWidthPercent[k] = 0;
      return;
    }
    halfWidthPercent[k] = widened(scale * std::sqrt(squares.squares() * squares.reciprocal(m - 1)) /
                                  static_cast<double>(mean));
  });
}

void volumeIndex(ConstReals price, ConstReals volume, bool positive, int priceSessions,
                 int indexSessions, Reals index, Reals indexAverage, Reals priceAverage) {
  const std::size_t rows = shortest(
      {price.size(), volume.size(), index.size(), indexAverage.size(), priceAverage.size()});
  if (rows > 0) index[0] = 1.0L;
  for (std::size_t i = 1; i < rows; ++i) {
    Real factor = 1;
    const bool known = valid(volume[i]) && valid(volume[i - 1]) && valid(price[i]) &&
                       valid(price[i - 1]) && price[i] != 0 && price[i - 1] != 0;
    if (known && (positive ? volume[i] > volume[i - 1] : volume[i] < volume[i - 1])) {
      factor = price[i] / price[i - 1];
    }
    index[i] = index[i - 1] * factor;
  }
  // Three short passes: with two averages in one loop the extended reals outgrow the
  // registers, which costs more than reading the columns again.
  simpleAverage(index.first(rows), indexAverage.first(rows), indexSessions);
  simpleAverage(price.first(rows), priceAverage.first(rows), priceSessions);
}

void macd(ConstReals price, int shortSessions, int longSessions, int signalSessions, Reals macdOut,
          Reals signal) {
  const std::size_t rows = shortest({price.size(), macdOut.size(), signal.size()});
  // An average of no length is unknown everywhere, and so is what is made from it.
  const bool averages = shortSessions >= 1 && longSessions >= 1;
  const bool signalled = averages && signalSessions >= 1;
  ExponentialAverage<double> shortAverage(std::max(shortSessions, 1));
  ExponentialAverage<double> longAverage(std::max(longSessions, 1));
  ExponentialAverage<double> signalAverage(std::max(signalSessions, 1));
  for (std::size_t k = 0; k < rows; ++k) {
    const double p = narrowed(price[k]);
    const double s = shortAverage.next(p);
    const double l = longAverage.next(p);
    // Two averages of a flat price are that price, so their difference is exactly 0.
    const double m = averages && p != 0 ? (s - l) * 100 / p : kUnknownDouble;
    macdOut[k] = widened(m);
    signal[k] = signalled ? widened(signalAverage.next(m)) : kMissingValue;
  }
}

void bkIndex(ConstReals price, int n, Reals average, Reals index) {
  const std::size_t rows = shortest({price.size(), average.size(), index.size()});
  simpleAverage(price.first(rows), average.first(rows), n);
  for (std::size_t k = 0; k < rows; ++k) {
    const Real p = price[k];
    const Real mean = average[k];
    // A price equal to its average gives exactly 0: the mean of equal prices is that price.
    index[k] = valid(mean) && valid(p) && p != 0 ? (1 - mean / p) * 100 : kMissingValue;
  }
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
  SmoothedMoves up(length), down(length);
  Real before = kMissingValue;
  forEachWindow<WindowSums::kPlain>(price, length, rows, [&](std::size_t k, const auto& window) {
    priceAverage[k] = k + 1 < length || window.count() == 0 ? kMissingValue : window.mean();
    const Real now = price[k];
    rsi[k] = averageDown[k] = kMissingValue;
    if (k > 0) {
      // 0 where either price is unknown or the price did not move that way; the move itself
      // is taken in extended reals, where the two prices do not cancel.
      const bool moved = valid(before) && valid(now);
      const double rise = moved && now > before ? static_cast<double>(now - before) : 0.0;
      const double fall = moved && now < before ? static_cast<double>(before - now) : 0.0;
      const double upAverage = up.next(k, rise);
      const double downAverage = down.next(k, fall);
      if (knownDouble(upAverage)) {
        averageDown[k] = widened(downAverage);
        const double total = upAverage + downAverage;
        if (total != 0) rsi[k] = widened(upAverage * 100 / total);
      }
    }
    before = now;
  });
}

}  // namespace meron
