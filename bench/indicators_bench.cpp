// Every chart indicator over one series with scattered unknown values (5 % of the prices and of
// the volumes), at the default lengths and at the longest the dialogs allow, beside
// Reference/<name>: a plain double-precision loop of the same definition, the way a numerical C
// library writes it (running sums, one pass, no care for exact zeros or for rounding left in the
// sums). Kernel/<name> is the kernel the chart data object calls, over the columns of doubles it
// narrows once when it is built (narrowed here outside the loop, as there). Each kernel is meant
// to keep at least half the reference's throughput. The second argument is the number of
// sessions: 3000 today, 9000 once the session limit is raised.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "analysis/technical/double_columns.h"
#include "analysis/technical/indicator_bounds.h"
#include "analysis/technical/indicators.h"

namespace meron {
namespace {

// Marks an unknown value in the reference columns. It is stored and compared exactly, never
// computed with, so the plain inequality in known() is enough.
constexpr double kMissingDouble = -1e300;

// One generated market series in two forms: the Real values, and columns of doubles derived from
// them. The fixed seed makes repeated runs measure the same data, and the kernels and references
// see the same unknown sessions.
struct Series {
  std::vector<Real> price, volume;
  std::vector<double> priceD, volumeD;  // the same values for the references
  // and for the kernels, as the chart holds them
  std::vector<double> narrowPrice, priceResidual, narrowVolume;
  explicit Series(std::size_t sessions) {
    std::mt19937 random(42);
    std::normal_distribution<double> step(0, 0.02);
    std::uniform_real_distribution<double> traded(1000, 90000);
    std::bernoulli_distribution unknown(0.05);
    Real p = 100;
    for (std::size_t k = 0; k < sessions; ++k) {
      // The walk goes on under an unknown price: p still moves, so the next known price may differ
      // from the last known one by several steps.
      p *= 1 + step(random);
      price.push_back(unknown(random) ? kMissingValue : p);
      volume.push_back(unknown(random) ? kMissingValue : static_cast<Real>(traded(random)));
    }
    for (Real x : price) priceD.push_back(isMissing(x) ? kMissingDouble : static_cast<double>(x));
    for (Real x : volume) volumeD.push_back(isMissing(x) ? kMissingDouble : static_cast<double>(x));
    // Sized beforehand because the narrowing functions get bare pointers to write through. The
    // residuals take the narrowed prices as input, so narrowColumn for the price has to run before
    // narrowResiduals.
    narrowPrice.resize(sessions);
    priceResidual.resize(sessions);
    narrowVolume.resize(sessions);
    narrowColumn(price, narrowPrice.data());
    narrowResiduals(price, narrowPrice.data(), priceResidual.data());
    narrowColumn(volume, narrowVolume.data());
  }
};

// Builds a series on the first request for its length and returns the cached one afterwards, so a
// kernel and its reference share it. Map nodes do not move, so references handed out earlier stay
// valid when another length is added.
const Series& series(std::size_t sessions) {
  static std::map<std::size_t, Series> made;
  return made.try_emplace(sessions, sessions).first->second;
}

// Three result columns, as many as the widest indicator here fills. An indicator with fewer
// results leaves the rest at their initial zeros.
template <typename T>
struct Outputs {
  explicit Outputs(std::size_t n) : a(n), b(n), c(n) {}
  std::vector<T> a, b, c;
};

// The first benchmark argument is the indicator length and the second the session count; every
// registration passed through measure has to supply both, even where the length is ignored.
int lengthOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
std::size_t sessionsOf(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(1));
}

// Makes the result columns visible to the optimizer as used memory, so that the writes into them
// cannot be dropped as dead. One item is one session: 1000 iterations over 3000 sessions count as
// 3,000,000 items.
template <typename T>
void finish(benchmark::State& state, Outputs<T>& out) {
  benchmark::DoNotOptimize(out.a.data());
  benchmark::DoNotOptimize(out.b.data());
  benchmark::DoNotOptimize(out.c.data());
  benchmark::ClobberMemory();
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

// Runs `body(series, outputs, length)` as the benchmark loop.
template <typename T, typename Body>
void measure(benchmark::State& state, Body body) {
  // Series and result columns are prepared before the loop, so neither generation nor allocation
  // is timed. Each iteration overwrites the same columns.
  const Series& s = series(sessionsOf(state));
  Outputs<T> out(s.price.size());
  const int n = lengthOf(state);
  for (auto _ : state) body(s, out, n);
  finish(state, out);
}

// ---- Reference loops ----

bool known(double x) { return x != kMissingDouble; }

// Averages the known values among the last n sessions by keeping a running sum and count. With n =
// 3 and 10, unknown, 20, 30, the third session gives 30 / 2 = 15; the fourth adds 30, drops 10 and
// gives 50 / 2 = 25.
void referenceSimpleAverage(const std::vector<double>& x, std::vector<double>& out, int n) {
  const std::size_t len = static_cast<std::size_t>(n);
  double sum = 0;
  long valid = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (known(x[k])) {
      sum += x[k];
      ++valid;
    }
    // The test of k against len comes first because the indices are unsigned: k - len would wrap
    // around before the window is full.
    if (k >= len && known(x[k - len])) {
      sum -= x[k - len];
      --valid;
    }
    // Missing until n sessions have passed, and also when the full window holds no known value,
    // which keeps the division away from zero.
    out[k] = k + 1 >= len && valid > 0 ? sum / static_cast<double>(valid) : kMissingDouble;
  }
}

// The newest value weighs n and each older one a unit less per session of age; unknown values add
// neither value nor weight. With n = 3 and 10, 20, 30 the result is (10 + 40 + 90) / 6 = 23.33.
void referenceWeightedAverage(const std::vector<double>& x, std::vector<double>& out, int n) {
  const std::size_t len = static_cast<std::size_t>(n);
  double weighted = 0, plain = 0;
  long weights = 0, valid = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    // Subtracting the plain sum lowers every weight in the window by one. It has to happen before
    // the oldest value leaves plain, because this step takes that value from weight 1 to 0.
    // Continuing the example with 40: 140 - 60 = 80, then plain drops 10, then 3 * 40 makes 200,
    // and 200 / 6 = 33.33.
    weighted -= plain;
    weights -= valid;
    if (k >= len && known(x[k - len])) {
      plain -= x[k - len];
      --valid;
    }
    if (known(x[k])) {
      weighted += n * x[k];
      plain += x[k];
      weights += n;
      ++valid;
    }
    out[k] = k + 1 >= len && weights > 0 ? weighted / static_cast<double>(weights) : kMissingDouble;
  }
}

// Starts from the first known value and gives results from there on, without waiting for n
// sessions. An unknown session yields a missing result but leaves e as it was. With n = 3 the
// weight is 0.5, so 10 followed by 20 gives 10 and then 15.
void referenceExponentialAverage(const std::vector<double>& x, std::vector<double>& out, int n) {
  const double w = 2.0 / (n + 1);
  double e = 0;
  bool seeded = false;
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (!known(x[k])) {
      out[k] = kMissingDouble;
      continue;
    }
    e = seeded ? e * (1 - w) + w * x[k] : x[k];
    seeded = true;
    out[k] = e;
  }
}

// Percentage change against the value lag sessions earlier: 100 then 110 gives 10. The first lag
// sessions, an unknown value at either end and a zero base all give a missing result.
void referenceChangeIndex(const std::vector<double>& x, std::vector<double>& out, int lag) {
  const std::size_t k0 = static_cast<std::size_t>(lag);
  for (std::size_t i = 0; i < x.size(); ++i) {
    out[i] = i >= k0 && known(x[i]) && known(x[i - k0]) && x[i - k0] != 0
                 ? (x[i] - x[i - k0]) / x[i - k0] * 100
                 : kMissingDouble;
  }
}

// Gives the window mean and, as a percentage of that mean, c sample standard deviations. For 2, 4,
// 6 with c = 2: mean 4, squares 56, variance (56 - 12 * 4) / 2 = 4, width 2 * 100 * 2 / 4 = 100.
void referenceBollinger(const std::vector<double>& x, std::vector<double>& average,
                        std::vector<double>& width, int n, double c) {
  const std::size_t len = static_cast<std::size_t>(n);
  double sum = 0, squares = 0;
  long m = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (known(x[k])) {
      sum += x[k];
      squares += x[k] * x[k];
      ++m;
    }
    if (k >= len && known(x[k - len])) {
      sum -= x[k - len];
      squares -= x[k - len] * x[k - len];
      --m;
    }
    // Both results start as missing, so the early exits below can leave them so. With a single
    // known value, or a mean of zero, the average is still given and the width alone stays
    // missing.
    average[k] = width[k] = kMissingDouble;
    if (k + 1 < len || m == 0) continue;
    const double mean = sum / static_cast<double>(m);
    average[k] = mean;
    if (m < 2 || mean == 0) continue;
    // Rounding in the running sums can push the difference slightly below zero when the prices are
    // nearly equal; the clamp keeps sqrt from returning NaN.
    const double variance = std::max((squares - sum * mean) / static_cast<double>(m - 1), 0.0);
    width[k] = c * 100 * std::sqrt(variance) / mean;
  }
}

// The index starts at 1 and is multiplied by the price ratio in sessions whose volume rose. Price
// 100 to 110 on rising volume gives 1.1; a following fall to 99 on lower volume leaves it at 1.1.
// Here a is the window of the price average and b that of the index average.
void referenceVolumeIndex(const std::vector<double>& p, const std::vector<double>& v,
                          std::vector<double>& index, std::vector<double>& indexAverage,
                          std::vector<double>& priceAverage, int a, int b) {
  const std::size_t la = static_cast<std::size_t>(a), lb = static_cast<std::size_t>(b);
  double value = 1, indexSum = 0, priceSum = 0;
  long priceValid = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    // Any unknown value or zero price among the two sessions leaves the index unchanged. A zero
    // previous price would be a divisor, and a zero current price would hold the product at zero
    // from then on.
    if (i > 0 && known(v[i]) && known(v[i - 1]) && known(p[i]) && known(p[i - 1]) && p[i] != 0 &&
        p[i - 1] != 0 && v[i] > v[i - 1]) {
      value *= p[i] / p[i - 1];
    }
    index[i] = value;
    indexSum += value;
    // The output column doubles as the window's history. The index has a value in every session,
    // so no count of known values is needed.
    if (i >= lb) indexSum -= index[i - lb];
    indexAverage[i] =
        i + 1 >= lb ? indexSum / static_cast<double>(std::min(i + 1, lb)) : kMissingDouble;
    if (known(p[i])) {
      priceSum += p[i];
      ++priceValid;
    }
    if (i >= la && known(p[i - la])) {
      priceSum -= p[i - la];
      --priceValid;
    }
    priceAverage[i] =
        i + 1 >= la && priceValid > 0 ? priceSum / static_cast<double>(priceValid) : kMissingDouble;
  }
}

// Difference of a short and a long exponential average as a percentage of the price, with its own
// exponential average as the signal. With lengths 3 and 7, prices 100 then 120 give averages 110
// and 105, hence 5 * 100 / 120 = 4.17.
void referenceMacd(const std::vector<double>& p, std::vector<double>& macdOut,
                   std::vector<double>& signal, int s1, int s2, int g) {
  const double ws = 2.0 / (s1 + 1), wl = 2.0 / (s2 + 1), wg = 2.0 / (g + 1);
  double es = 0, el = 0, eg = 0;
  bool seeded = false, signalSeeded = false;
  for (std::size_t k = 0; k < p.size(); ++k) {
    macdOut[k] = signal[k] = kMissingDouble;
    if (!known(p[k])) continue;
    // Both averages start at the first known price, so the first result is 0 for a nonzero price,
    // and the signal is seeded with it.
    es = seeded ? es * (1 - ws) + ws * p[k] : p[k];
    el = seeded ? el * (1 - wl) + wl * p[k] : p[k];
    seeded = true;
    // A zero price has already entered both averages, but it cannot be the divisor, so this
    // session has no result and the signal does not move.
    if (p[k] == 0) continue;
    const double m = (es - el) * 100 / p[k];
    macdOut[k] = m;
    eg = signalSeeded ? eg * (1 - wg) + wg * m : m;
    signalSeeded = true;
    signal[k] = eg;
  }
}

// Distance of the price from its simple average as a percentage of the price, positive above the
// average: price 120 and average 100 give 16.67. The average column is filled first because the
// loop reads it back.
void referenceBkIndex(const std::vector<double>& p, std::vector<double>& average,
                      std::vector<double>& index, int n) {
  referenceSimpleAverage(p, average, n);
  for (std::size_t k = 0; k < p.size(); ++k) {
    index[k] = known(average[k]) && known(p[k]) && p[k] != 0 ? (1 - average[k] / p[k]) * 100
                                                             : kMissingDouble;
  }
}

// The low and high are kept with their rows and looked for again only when they leave the
// window.
void referenceOverboughtOversold(const std::vector<double>& p, std::vector<double>& out, int n) {
  const std::size_t len = static_cast<std::size_t>(n);
  std::size_t loRow = 0, hiRow = 0;
  bool have = false;
  for (std::size_t k = 0; k < p.size(); ++k) {
    out[k] = kMissingDouble;
    const std::size_t oldest = k + 1 >= len ? k + 1 - len : 0;
    // When either extreme has left the window, both are searched again among the older rows; row k
    // is left to the shared comparisons below. If no known price remains, have stays false and the
    // stale rows are not read.
    if (have && (loRow < oldest || hiRow < oldest)) {
      have = false;
      for (std::size_t j = oldest; j < k; ++j) {
        if (!known(p[j])) continue;
        if (!have || p[j] < p[loRow]) loRow = j;
        if (!have || p[j] > p[hiRow]) hiRow = j;
        have = true;
      }
    }
    if (!known(p[k])) continue;
    // Equal prices move the extreme to the newest row, which stays in the window longest and so
    // puts off the next search.
    if (!have || p[k] <= p[loRow]) loRow = k;
    if (!have || p[k] >= p[hiRow]) hiRow = k;
    have = true;
    if (k + 1 < len) continue;
    const double lo = p[loRow], hi = p[hiRow];
    // Position of the price between low and high: low 10, high 20 and price 18 give 80. A flat
    // window would divide by zero and gives the middle, 50.
    out[k] = hi != lo ? (p[k] - lo) * 100 / (hi - lo) : 50;
  }
}

// Adds the session's volume when the price rose and subtracts it when it fell. The series must not
// be empty, since row 0 is read and written before the loop.
void referenceOnBalanceVolume(const std::vector<double>& p, const std::vector<double>& v,
                              std::vector<double>& obv) {
  double total = 0, last = p[0];
  obv[0] = 0;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (known(v[i]) && known(p[i]) && known(last) && last != p[i])
      total += last > p[i] ? -v[i] : v[i];
    // Holds the last known price, so a move across a gap is credited to the session that ends it:
    // 10, unknown, 12 with a final volume of 500 adds 500. The price advances even if the volume
    // is unknown, and that session's move is then not counted.
    if (known(p[i])) last = p[i];
    obv[i] = total;
  }
}

// Smooths the rises and the falls separately and gives the share of the rises in percent. With n =
// 2 and prices 10, 12, 11, 13 the first averages are 1 and 0.5, giving 66.67; the next are 1.5 and
// 0.25, giving 85.71.
void referenceRsi(const std::vector<double>& p, std::vector<double>& average,
                  std::vector<double>& rsi, std::vector<double>& down, int n) {
  referenceSimpleAverage(p, average, n);
  const std::size_t len = static_cast<std::size_t>(n);
  double up = 0, dn = 0;
  rsi[0] = down[0] = kMissingDouble;
  for (std::size_t k = 1; k < p.size(); ++k) {
    // A change counts only between two adjacent known prices. Otherwise rise and fall are both
    // zero, which still shrinks the smoothed averages once they exist.
    const bool moved = known(p[k]) && known(p[k - 1]);
    const double u = moved && p[k] > p[k - 1] ? p[k] - p[k - 1] : 0;
    const double d = moved && p[k] < p[k - 1] ? p[k - 1] - p[k] : 0;
    rsi[k] = down[k] = kMissingDouble;
    // The first n changes are only summed; at k == n the sums become plain averages, the starting
    // point for the smoothing in the other branch.
    if (k <= len) {
      up += u;
      dn += d;
      if (k < len) continue;
      up /= n;
      dn /= n;
    } else {
      up = ((n - 1) * up + u) / n;
      dn = ((n - 1) * dn + d) / n;
    }
    down[k] = dn;
    // No rise and no fall left in the averages means no ratio to form, so the result is missing
    // while down still gets its zero.
    rsi[k] = up + dn != 0 ? up * 100 / (up + dn) : kMissingDouble;
  }
}

// ---- Benchmarks: each kernel, then its reference ----

#define MERON_SIZES(b) b->Args({45, 3000})->Args({200, 3000})->Args({45, 9000})

void Kernel_SimpleAverage(benchmark::State& state) {
  measure<double>(
      state, [](const Series& s, auto& out, int n) { simpleAverage(s.narrowPrice, out.a, n); });
}
void Reference_SimpleAverage(benchmark::State& state) {
  measure<double>(
      state, [](const Series& s, auto& out, int n) { referenceSimpleAverage(s.priceD, out.a, n); });
}
// The macro appends its Args calls to the registration passed in. BENCHMARK expands to a
// declaration, so a macro of this kind may use its parameter only once.
MERON_SIZES(BENCHMARK(Kernel_SimpleAverage)->Name("Kernel/SimpleAverage"));
MERON_SIZES(BENCHMARK(Reference_SimpleAverage)->Name("Reference/SimpleAverage"));

void Kernel_WeightedAverage(benchmark::State& state) {
  measure<double>(
      state, [](const Series& s, auto& out, int n) { weightedAverage(s.narrowPrice, out.a, n); });
}
void Reference_WeightedAverage(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    referenceWeightedAverage(s.priceD, out.a, n);
  });
}
MERON_SIZES(BENCHMARK(Kernel_WeightedAverage)->Name("Kernel/WeightedAverage"));
MERON_SIZES(BENCHMARK(Reference_WeightedAverage)->Name("Reference/WeightedAverage"));

void Kernel_ExponentialAverage(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    exponentialAverage(s.narrowPrice, out.a, n);
  });
}
void Reference_ExponentialAverage(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    referenceExponentialAverage(s.priceD, out.a, n);
  });
}
MERON_SIZES(BENCHMARK(Kernel_ExponentialAverage)->Name("Kernel/ExponentialAverage"));
MERON_SIZES(BENCHMARK(Reference_ExponentialAverage)->Name("Reference/ExponentialAverage"));

void Kernel_ChangeIndex(benchmark::State& state) {
  measure<double>(state,
                  [](const Series& s, auto& out, int n) { changeIndex(s.narrowPrice, n, out.a); });
}
void Reference_ChangeIndex(benchmark::State& state) {
  measure<double>(
      state, [](const Series& s, auto& out, int n) { referenceChangeIndex(s.priceD, out.a, n); });
}
BENCHMARK(Kernel_ChangeIndex)->Name("Kernel/ChangeIndex")->Args({15, 3000})->Args({15, 9000});
BENCHMARK(Reference_ChangeIndex)->Name("Reference/ChangeIndex")->Args({15, 3000})->Args({15, 9000});

void Kernel_BollingerBand(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    bollingerBand(s.narrowPrice, n, 2.0, out.a, out.b);
  });
}
void Reference_BollingerBand(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    referenceBollinger(s.priceD, out.a, out.b, n, 2.0);
  });
}
#define MERON_BOLLINGER(b) b->Args({20, 3000})->Args({200, 3000})->Args({20, 9000})
MERON_BOLLINGER(BENCHMARK(Kernel_BollingerBand)->Name("Kernel/BollingerBand"));
MERON_BOLLINGER(BENCHMARK(Reference_BollingerBand)->Name("Reference/BollingerBand"));

// Kernel and reference both use n for the two window lengths, so a single length argument
// describes the run.
void Kernel_VolumeIndex(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    volumeIndex(s.narrowPrice, s.narrowVolume, true, n, n, out.a, out.b, out.c);
  });
}
void Reference_VolumeIndex(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    referenceVolumeIndex(s.priceD, s.volumeD, out.a, out.b, out.c, n, n);
  });
}
BENCHMARK(Kernel_VolumeIndex)->Name("Kernel/VolumeIndex")->Args({5, 3000})->Args({5, 9000});
BENCHMARK(Reference_VolumeIndex)->Name("Reference/VolumeIndex")->Args({5, 3000})->Args({5, 9000});

// The lengths 8, 17 and 9 are fixed here and in the reference, and both must change together. The
// 17 among the registered arguments appears in the run's name but does not reach the calculation.
void Kernel_Macd(benchmark::State& state) {
  measure<double>(
      state, [](const Series& s, auto& out, int) { macd(s.narrowPrice, 8, 17, 9, out.a, out.b); });
}
void Reference_Macd(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int) {
    referenceMacd(s.priceD, out.a, out.b, 8, 17, 9);
  });
}
BENCHMARK(Kernel_Macd)->Name("Kernel/Macd")->Args({17, 3000})->Args({17, 9000});
BENCHMARK(Reference_Macd)->Name("Reference/Macd")->Args({17, 3000})->Args({17, 9000});

void Kernel_BkIndex(benchmark::State& state) {
  measure<double>(
      state, [](const Series& s, auto& out, int n) { bkIndex(s.narrowPrice, n, out.a, out.b); });
}
void Reference_BkIndex(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    referenceBkIndex(s.priceD, out.a, out.b, n);
  });
}
BENCHMARK(Kernel_BkIndex)->Name("Kernel/BkIndex")->Args({15, 3000})->Args({15, 9000});
BENCHMARK(Reference_BkIndex)->Name("Reference/BkIndex")->Args({15, 3000})->Args({15, 9000});

void Kernel_OverboughtOversold(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    overboughtOversold(s.narrowPrice, n, out.a);
  });
}
void Reference_OverboughtOversold(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    referenceOverboughtOversold(s.priceD, out.a, n);
  });
}
// The window of 1000 shows how the cost depends on the length: the reference may look through up
// to 999 older rows each time an extreme leaves the window.
#define MERON_RANGE(b) b->Args({75, 3000})->Args({1000, 3000})->Args({75, 9000})
MERON_RANGE(BENCHMARK(Kernel_OverboughtOversold)->Name("Kernel/OverboughtOversold"));
MERON_RANGE(BENCHMARK(Reference_OverboughtOversold)->Name("Reference/OverboughtOversold"));

void Kernel_OnBalanceVolume(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int) {
    onBalanceVolume(s.narrowPrice, s.narrowVolume, out.a);
  });
}
void Reference_OnBalanceVolume(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int) {
    referenceOnBalanceVolume(s.priceD, s.volumeD, out.a);
  });
}
// This indicator has no length; the 0 fills the first argument so that the session count stays in
// second place.
BENCHMARK(Kernel_OnBalanceVolume)->Name("Kernel/OnBalanceVolume")->Args({0, 3000})->Args({0, 9000});
BENCHMARK(Reference_OnBalanceVolume)
    ->Name("Reference/OnBalanceVolume")
    ->Args({0, 3000})
    ->Args({0, 9000});

// Unlike the other kernels, this one also takes the residual column beside the narrowed prices;
// the reference works from the doubles alone.
void Kernel_RelativeStrengthIndex(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    relativeStrengthIndex(s.narrowPrice, s.priceResidual, n, out.a, out.b, out.c);
  });
}
void Reference_RelativeStrengthIndex(benchmark::State& state) {
  measure<double>(state, [](const Series& s, auto& out, int n) {
    referenceRsi(s.priceD, out.a, out.b, out.c, n);
  });
}
BENCHMARK(Kernel_RelativeStrengthIndex)
    ->Name("Kernel/RelativeStrengthIndex")
    ->Args({15, 3000})
    ->Args({15, 9000});
BENCHMARK(Reference_RelativeStrengthIndex)
    ->Name("Reference/RelativeStrengthIndex")
    ->Args({15, 3000})
    ->Args({15, 9000});

// The layout's share: every bound over all sessions visible, then the OBV mapping.
void ScaleBounds(benchmark::State& state) {
  const Series& s = series(sessionsOf(state));
  Outputs<double> out(s.price.size());
  // Computed once before the loop, as input to the range and the mapping, so its cost is not part
  // of the measurement.
  onBalanceVolume(s.narrowPrice, s.narrowVolume, out.a);
  const int n = static_cast<int>(s.price.size());
  for (auto _ : state) {
    // The bounds are passed in to be extended, so they are reset in each iteration; otherwise
    // later passes would start from the finished bounds of the first.
    Real bound = 0, lowest = kMissingValue, lo = 0, hi = 0, lowestPrice = kNoLowestPrice;
    extendAbsoluteBound(s.narrowPrice, 0, n, bound);
    extendLowestValue(s.narrowPrice, 0, n, lowest);
    extendPositiveMinimum(s.price, 0, n, lowestPrice);
    extendRange(out.a, 0, n, lo, hi);
    // Needs the lo and hi that extendRange has just set, and writes to a second column so that the
    // source values stay unchanged for the next iteration.
    mapObv(out.a, obvMapping(200, lo, hi), out.b);
    // Combining the three bounds in one used value keeps their calculations from being optimized
    // away.
    benchmark::DoNotOptimize(bound + lowest + lowestPrice);
  }
  finish(state, out);
}
BENCHMARK(ScaleBounds)->Name("Layout/ScaleBounds")->Args({0, 3000})->Args({0, 9000});

}  // namespace
}  // namespace meron
