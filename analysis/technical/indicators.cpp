#include "analysis/technical/indicators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "analysis/technical/running_averages.h"
#include "util/processor_features.h"

namespace meron {
namespace {

std::size_t shortest(std::initializer_list<std::size_t> sizes) { return std::min(sizes); }

void fillUnknown(Doubles target, std::size_t rows) {
  std::fill_n(target.begin(), rows, kUnknownDouble);
}

// An unknown value is NaN, which every comparison fails and every result keeps.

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

// width[k] = scale x sqrt(width[k]) / mean[k] for a variance in width[k]; an unknown one stays
// unknown, and so does a width about a mean of 0; a variance of 0 gives a width of exactly 0 (of
// either sign of the mean).
void widthsFromVariances(double scale, const double* mean, double* width, std::size_t rows) {
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128d factor = _mm_set1_pd(scale);
  const __m128d zero = _mm_setzero_pd();
  const __m128d unknown = _mm_set1_pd(kUnknownDouble);
  for (; k + 2 <= rows; k += 2) {
    const __m128d variance = _mm_loadu_pd(width + k);
    const __m128d m = _mm_loadu_pd(mean + k);
    const __m128d w = _mm_andnot_pd(_mm_cmpeq_pd(variance, zero),
                                    _mm_div_pd(_mm_mul_pd(factor, _mm_sqrt_pd(variance)), m));
    const __m128d aboutZero = _mm_cmpeq_pd(m, zero);
    _mm_storeu_pd(width + k,
                  _mm_or_pd(_mm_and_pd(aboutZero, unknown), _mm_andnot_pd(aboutZero, w)));
  }
#endif
  for (; k < rows; ++k) {
    const double variance = width[k];
    width[k] = mean[k] == 0    ? kUnknownDouble
               : variance == 0 ? 0.0
                               : scale * std::sqrt(variance) / mean[k];
  }
}

}  // namespace

void changeIndex(ConstDoubles price, int lag, Doubles out) {
  withWideVectors([&] {
    const std::size_t rows = shortest({price.size(), out.size()});
    if (lag < 1) return fillUnknown(out, rows);
    const auto k = std::min(static_cast<std::size_t>(lag), rows);
    std::fill_n(out.begin(), k, kUnknownDouble);
    for (std::size_t i = k; i < rows; ++i) {
      const double now = price[i];
      const double older = price[i - k];
      // An unknown divisor for 0 rather than a choice after the division, which the compiler
      // would not make in vectors.
      out[i] = (now - older) / (older != 0 ? older : kUnknownDouble) * 100;
    }
  });
}

void bollingerBand(ConstDoubles price, int n, double coefficient, Doubles average,
                   Doubles halfWidthPercent) {
  withWideVectors([&] {
    const std::size_t rows = shortest({price.size(), average.size(), halfWidthPercent.size()});
    if (n <= 1) {
      simpleAverage(price.first(rows), average.first(rows), n);
      std::fill_n(halfWidthPercent.begin(), rows, 0.0);
      return;
    }
    const auto length = static_cast<std::size_t>(n);
    // The squares come from the same blocks as the average, so the band costs the same for any
    // length. A window of equal prices has its price as the average and a width of exactly 0.
    // The widths' square roots and divisions go in a pass of their own, two at a time.
    double* mean = average.data();
    double* width = halfWidthPercent.data();
    WindowVariances(price.data(), rows, length).meansAndVariances(mean, width);
    widthsFromVariances(coefficient * 100, mean, width, rows);
  });
}

void volumeIndex(ConstDoubles price, ConstDoubles volume, bool positive, int priceSessions,
                 int indexSessions, Doubles index, Doubles indexAverage, Doubles priceAverage) {
  withWideVectors([&] {
    const std::size_t rows = shortest(
        {price.size(), volume.size(), index.size(), indexAverage.size(), priceAverage.size()});
    const double* p = price.data();
    const double* v = volume.data();
    double value = 1;
    for (std::size_t i = 0; i < rows; ++i) {
      if (i > 0) {
        // NaN fails every comparison, and is unequal to 0.
        const bool moved = positive ? v[i] > v[i - 1] : v[i] < v[i - 1];
        const bool known =
            moved && p[i] == p[i] && p[i - 1] == p[i - 1] && p[i] != 0 && p[i - 1] != 0;
        value = known ? value * (p[i] / p[i - 1]) : value;
      }
      index[i] = value;
    }
    simpleAverage(index.first(rows), indexAverage.first(rows), indexSessions);
    simpleAverage(price.first(rows), priceAverage.first(rows), priceSessions);
  });
}

void macd(ConstDoubles price, int shortSessions, int longSessions, int signalSessions,
          Doubles macdOut, Doubles signal) {
  withWideVectors([&] {
    const std::size_t rows = shortest({price.size(), macdOut.size(), signal.size()});
    // An average of no length is unknown everywhere, and so is what is made from it.
    if (shortSessions < 1 || longSessions < 1) {
      fillUnknown(macdOut, rows);
      fillUnknown(signal, rows);
      return;
    }
    ExponentialAverage shortAverage(shortSessions);
    ExponentialAverage longAverage(longSessions);
    ExponentialAverage signalAverage(std::max(signalSessions, 1));
    double* m = macdOut.data();
    double* g = signal.data();
    // The price is tested before the averages, on its own: a guess about it that fails is found
    // as soon as the price is loaded, not when the averages' chain of multiplications reaches it.
    // (Two rows a turn save the loop's own steps on every other row.)
#pragma GCC unroll 2
    for (std::size_t k = 0; k < rows; ++k) {
      const double x = price[k];
      if (!std::islessgreater(x, 0.0)) [[unlikely]] {  // unknown, or 0, which moves the averages
        shortAverage.next(x);
        longAverage.next(x);
        m[k] = g[k] = kUnknownDouble;
        continue;
      }
      const double s = shortAverage.next(x);
      const double l = longAverage.next(x);
      // Two averages of a flat price are that price, so their difference is exactly 0.
      const double difference = (s - l) * 100 / x;
      m[k] = difference;
      g[k] = signalAverage.next(difference);
    }
    if (signalSessions < 1) fillUnknown(signal, rows);
  });
}

void bkIndex(ConstDoubles price, int n, Doubles average, Doubles index) {
  withWideVectors([&] {
    const std::size_t rows = shortest({price.size(), average.size(), index.size()});
    if (n < 1) {
      fillUnknown(average, rows);
      fillUnknown(index, rows);
      return;
    }
    simpleAverage(price.first(rows), average.first(rows), n);
    for (std::size_t k = 0; k < rows; ++k) {
      // A price equal to its average gives exactly 0: the mean of equal prices is that price.
      const double p = price[k];
      index[k] = (1 - average[k] / (p != 0 ? p : kUnknownDouble)) * 100;
    }
  });
}

void overboughtOversold(ConstDoubles price, int n, Doubles index) {
  withWideVectors([&] {
    const std::size_t rows = shortest({price.size(), index.size()});
    if (n < 1) return fillUnknown(index, rows);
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
      index[k] = kUnknownDouble;
      const double x = price[k];
      if (!knownDouble(x)) continue;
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
      const double lo = price[lows[lowFront]];
      const double hi = price[highs[highFront]];
      index[k] = hi != lo ? (x - lo) * 100 / (hi - lo) : 50.0;
    }
  });
}

void onBalanceVolume(ConstDoubles price, ConstDoubles volume, Doubles obv) {
  withWideVectors([&] {
    const std::size_t rows = shortest({price.size(), volume.size(), obv.size()});
    if (rows == 0) return;
    obv[0] = 0;
    double last = price[0];
    // A running sum of volumes of both signs would keep the rounding of every addition, which a
    // total near 0 magnifies: what each rounding loses is kept apart and added back (two-sum).
    double total = 0;
    double lost = 0;
    for (std::size_t i = 1; i < rows; ++i) {
      const double p = price[i];
      const double v = volume[i];
      // NaN fails both comparisons, an unknown volume adds nothing.
      double step = last > p ? -v : last < p ? v : 0.0;
      if (!knownDouble(step)) step = 0;
      if (knownDouble(p)) last = p;
      const double sum = total + step;
      const double part = sum - total;
      lost += (total - (sum - part)) + (step - part);
      total = sum;
      obv[i] = total + lost;
    }
  });
}

void relativeStrengthIndex(ConstDoubles price, ConstDoubles residual, int n, Doubles priceAverage,
                           Doubles rsi, Doubles averageDown) {
  withWideVectors([&] {
    const std::size_t rows = shortest(
        {price.size(), residual.size(), priceAverage.size(), rsi.size(), averageDown.size()});
    if (n < 1) {
      fillUnknown(priceAverage, rows);
      fillUnknown(rsi, rows);
      fillUnknown(averageDown, rows);
      return;
    }
    const auto length = static_cast<std::size_t>(n);
    simpleAverage(price.first(rows), priceAverage.first(rows), n);
    SmoothedMoves upMoves(length), downMoves(length);
    if (rows > 0) rsi[0] = averageDown[0] = kUnknownDouble;
    for (std::size_t k = 1; k < rows; ++k) {
      // 0 where either price is unknown (NaN fails every comparison) or the price did not move
      // that way. Two close prices subtract exactly as doubles, and so do their residuals.
      const double move = (price[k] - price[k - 1]) + (residual[k] - residual[k - 1]);
      const double rise = move > 0 ? move : 0.0;
      const double fall = move < 0 ? -move : 0.0;
      const double upAverage = upMoves.next(k, rise);
      const double downAverage = downMoves.next(k, fall);
      averageDown[k] = downAverage;
      const double total = upAverage + downAverage;
      rsi[k] = total != 0 ? upAverage * 100 / total : kUnknownDouble;
    }
  });
}

}  // namespace meron
