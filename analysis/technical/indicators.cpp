#include "analysis/technical/indicators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <initializer_list>

namespace meron {
namespace {

std::size_t shortest(std::initializer_list<std::size_t> sizes) { return std::min(sizes); }

bool valid(Real x) { return !isMissing(x); }

void fillMissing(Reals target, std::size_t rows) {
  std::fill_n(target.begin(), rows, kMissingValue);
}

// The up (rising = true) or down move of the price into row i, 0 where it did not move that way
// or either price is unknown.
Real priceMove(ConstReals price, std::size_t i, bool rising) {
  const Real before = price[i - 1];
  const Real now = price[i];
  if (!valid(before) || !valid(now)) return 0;
  if (rising) return now > before ? now - before : 0;
  return now < before ? before - now : 0;
}

// The smoothing of the RSI's moves: a plain mean over the first n moves, then each row keeps
// (n - 1) / n of the previous one. n >= 1.
void smoothMoves(ConstReals price, std::size_t rows, std::size_t n, bool rising, Reals out) {
  fillMissing(out, std::min(rows, n));
  if (rows <= n) return;
  Real sum = 0;
  for (std::size_t i = 1; i <= n; ++i) sum += priceMove(price, i, rising);
  const auto length = static_cast<Real>(n);
  out[n] = sum / length;
  for (std::size_t k = n + 1; k < rows; ++k) {
    out[k] = ((length - 1) * out[k - 1] + priceMove(price, k, rising)) / length;
  }
}

}  // namespace

void changeIndex(ConstReals price, int lag, Reals out) {
  const std::size_t rows = shortest({price.size(), out.size()});
  if (lag < 1) {
    fillMissing(out, rows);
    return;
  }
  const auto k = static_cast<std::size_t>(lag);
  for (std::size_t i = 0; i < rows; ++i) {
    out[i] = kMissingValue;
    if (i < k) continue;
    const Real older = price[i - k];
    if (valid(price[i]) && valid(older) && older != 0) {
      out[i] = (price[i] - older) / older * 100;
    }
  }
}

void bollingerBand(ConstReals price, int n, Real coefficient, Reals average,
                   Reals halfWidthPercent) {
  const std::size_t rows = shortest({price.size(), average.size(), halfWidthPercent.size()});
  simpleAverage(price.first(rows), average.first(rows), n);
  if (n <= 1) {
    std::fill_n(halfWidthPercent.begin(), rows, Real{0});
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  for (std::size_t k = 0; k < rows; ++k) {
    halfWidthPercent[k] = kMissingValue;
    if (k + 1 < length) continue;
    const Real mean = average[k];
    if (!valid(mean) || mean == 0) continue;
    // The deviations are taken from the window's own average, so this stays a second pass.
    Real squares = 0;
    long m = 0;
    for (std::size_t j = 0; j < length; ++j) {
      const Real x = price[k - j];
      if (!valid(x)) continue;
      squares += (mean - x) * (mean - x);
      ++m;
    }
    if (m < 2) continue;
    halfWidthPercent[k] =
        coefficient * 100 * std::sqrt(squares / static_cast<Real>(m - 1)) / mean;
  }
}

void volumeIndex(ConstReals price, ConstReals volume, bool positive, int priceSessions,
                 int indexSessions, Reals index, Reals indexAverage, Reals priceAverage) {
  const std::size_t rows = shortest({price.size(), volume.size(), index.size(),
                                     indexAverage.size(), priceAverage.size()});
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
  simpleAverage(index.first(rows), indexAverage.first(rows), indexSessions);
  simpleAverage(price.first(rows), priceAverage.first(rows), priceSessions);
}

void macd(ConstReals price, int shortSessions, int longSessions, int signalSessions,
          Reals macdOut, Reals signal) {
  const std::size_t rows = shortest({price.size(), macdOut.size(), signal.size()});
  // The two outputs hold the averages until the difference replaces them, so no scratch is needed.
  Reals shortAverage = signal.first(rows);
  Reals longAverage = macdOut.first(rows);
  exponentialAverage(price.first(rows), shortAverage, shortSessions);
  exponentialAverage(price.first(rows), longAverage, longSessions);
  for (std::size_t k = 0; k < rows; ++k) {
    const Real s = shortAverage[k];
    const Real l = longAverage[k];
    const Real p = price[k];
    macdOut[k] = valid(s) && valid(l) && valid(p) && p != 0 ? (s - l) * 100 / p : kMissingValue;
  }
  exponentialAverage(macdOut.first(rows), signal.first(rows), signalSessions);
}

void bkIndex(ConstReals price, int n, Reals average, Reals index) {
  const std::size_t rows = shortest({price.size(), average.size(), index.size()});
  simpleAverage(price.first(rows), average.first(rows), n);
  for (std::size_t k = 0; k < rows; ++k) {
    index[k] = kMissingValue;
    if (n < 1 || k + 1 < static_cast<std::size_t>(n)) continue;
    const Real p = price[k];
    if (valid(p) && p != 0 && valid(average[k])) index[k] = (1 - average[k] / p) * 100;
  }
}

void overboughtOversold(ConstReals price, int n, Reals index) {
  const std::size_t rows = shortest({price.size(), index.size()});
  if (n < 1) {
    fillMissing(index, rows);
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  // The rows of the window's low and high candidates, oldest first: each newer price removes the
  // candidates it beats, so the front is always the window's low (high). Ranges of up to 1000
  // sessions stay linear in the series' length.
  std::deque<std::size_t> lows;
  std::deque<std::size_t> highs;
  for (std::size_t k = 0; k < rows; ++k) {
    index[k] = kMissingValue;
    const Real x = price[k];
    if (valid(x)) {
      while (!lows.empty() && price[lows.back()] >= x) lows.pop_back();
      while (!highs.empty() && price[highs.back()] <= x) highs.pop_back();
      lows.push_back(k);
      highs.push_back(k);
    }
    if (k + 1 < length || !valid(x)) continue;
    const std::size_t oldest = k + 1 - length;
    while (lows.front() < oldest) lows.pop_front();
    while (highs.front() < oldest) highs.pop_front();
    // price[k] is valid and in both lists, so neither is empty.
    const Real lo = price[lows.front()];
    const Real hi = price[highs.front()];
    index[k] = hi != lo ? (x - lo) * 100 / (hi - lo) : Real{50};
  }
}

void onBalanceVolume(ConstReals price, ConstReals volume, Reals obv) {
  const std::size_t rows = shortest({price.size(), volume.size(), obv.size()});
  if (rows == 0) return;
  obv[0] = 0;
  Real last = price[0];
  for (std::size_t i = 1; i < rows; ++i) {
    Real step = 0;
    const Real p = price[i];
    if (valid(volume[i]) && valid(p) && valid(last) && last != p) {
      step = last > p ? -volume[i] : volume[i];
    }
    if (valid(p)) last = p;
    obv[i] = obv[i - 1] + step;
  }
}

void relativeStrengthIndex(ConstReals price, int n, Reals priceAverage, Reals rsi,
                           Reals averageDown) {
  const std::size_t rows =
      shortest({price.size(), priceAverage.size(), rsi.size(), averageDown.size()});
  simpleAverage(price.first(rows), priceAverage.first(rows), n);
  if (n < 1) {
    fillMissing(rsi, rows);
    fillMissing(averageDown, rows);
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  smoothMoves(price, rows, length, true, rsi);
  smoothMoves(price, rows, length, false, averageDown);
  for (std::size_t k = 0; k < rows; ++k) {
    const Real up = rsi[k];
    if (!valid(up)) continue;
    const Real down = averageDown[k];
    rsi[k] = valid(down) && up + down != 0 ? up * 100 / (up + down) : kMissingValue;
  }
}

}  // namespace meron
