// The indicator kernels over columns of extended reals, the way the chart data object runs them:
// each input narrowed to double (double_columns.h), the kernel over the doubles, each output
// widened back (NaN to kMissingValue). Lets a test state its series and its expected values in
// extended reals and compare them with columnsAgree.
#pragma once

#include <vector>

#include "analysis/technical/double_columns.h"
#include "analysis/technical/indicators.h"

namespace meron::testing {

using ExtendedColumn = std::vector<Real>;

// The vector gets its full size first, because narrowColumn receives only a bare pointer to write
// through.
inline std::vector<double> narrowed(const ExtendedColumn& column) {
  std::vector<double> out(column.size());
  narrowColumn(column, out.data());
  return out;
}

// The output is sized from the input before widenColumn fills it, so the two always have the same
// number of rows.
inline ExtendedColumn widened(std::span<const double> column) {
  ExtendedColumn out(column.size());
  widenColumn(column.data(), out);
  return out;
}

// Runs kernel(doubleOutputs...) over outputs of the sizes of `outputs` and widens each into it.
template <typename Kernel, typename... Outputs>
void intoExtended(Kernel kernel, Outputs&... outputs) {
  // The double columns are taken by value, so they live as parameters of this lambda while the
  // kernel writes into them through Doubles views. Afterwards each is widened into the output at
  // the same position, so the kernel's parameters must come in the order of the outputs.
  auto run = [&](auto... doubles) {
    kernel(Doubles(doubles)...);
    ((outputs = widened(doubles)), ...);
  };
  // Each output's present size decides how many rows the kernel gets, so callers must size their
  // columns beforehand. An empty column would hand the kernel an empty view.
  run(std::vector<double>(outputs.size())...);
}

// The wrappers below share this shape: inputs are narrowed into copies, then the kernel runs
// through intoExtended. The copies are complete before an output is assigned, so one column may
// serve as both input and output. The meron:: prefix is needed because the plain name would find
// the wrapper in this namespace first.
inline void changeIndex(const ExtendedColumn& price, int lag, ExtendedColumn& out) {
  const auto p = narrowed(price);
  intoExtended([&](Doubles o) { meron::changeIndex(p, lag, o); }, out);
}

inline void bollingerBand(const ExtendedColumn& price, int n, Real coefficient,
                          ExtendedColumn& average, ExtendedColumn& halfWidthPercent) {
  const auto p = narrowed(price);
  intoExtended(
      [&](Doubles a, Doubles w) {
        // The coefficient is narrowed like the columns, so the kernel works in double throughout.
        meron::bollingerBand(p, n, static_cast<double>(coefficient), a, w);
      },
      average, halfWidthPercent);
}

inline void volumeIndex(const ExtendedColumn& price, const ExtendedColumn& volume, bool positive,
                        int priceSessions, int indexSessions, ExtendedColumn& index,
                        ExtendedColumn& indexAverage, ExtendedColumn& priceAverage) {
  const auto p = narrowed(price);
  const auto v = narrowed(volume);
  intoExtended(
      [&](Doubles i, Doubles ia, Doubles pa) {
        // The three views stand in the same order as the columns after the lambda: index, its
        // average, then the price average. Swapping one side only would still compile, since they
        // share a type.
        meron::volumeIndex(p, v, positive, priceSessions, indexSessions, i, ia, pa);
      },
      index, indexAverage, priceAverage);
}

inline void macd(const ExtendedColumn& price, int shortSessions, int longSessions,
                 int signalSessions, ExtendedColumn& macdOut, ExtendedColumn& signal) {
  const auto p = narrowed(price);
  intoExtended(
      [&](Doubles m, Doubles s) {
        // Here too the lambda's m and s pair with macdOut and signal by position alone.
        meron::macd(p, shortSessions, longSessions, signalSessions, m, s);
      },
      macdOut, signal);
}

inline void bkIndex(const ExtendedColumn& price, int n, ExtendedColumn& average,
                    ExtendedColumn& index) {
  const auto p = narrowed(price);
  intoExtended([&](Doubles a, Doubles i) { meron::bkIndex(p, n, a, i); }, average, index);
}

inline void overboughtOversold(const ExtendedColumn& price, int n, ExtendedColumn& index) {
  const auto p = narrowed(price);
  intoExtended([&](Doubles i) { meron::overboughtOversold(p, n, i); }, index);
}

inline void onBalanceVolume(const ExtendedColumn& price, const ExtendedColumn& volume,
                            ExtendedColumn& obv) {
  const auto p = narrowed(price);
  const auto v = narrowed(volume);
  intoExtended([&](Doubles o) { meron::onBalanceVolume(p, v, o); }, obv);
}

inline void relativeStrengthIndex(const ExtendedColumn& price, int n, ExtendedColumn& priceAverage,
                                  ExtendedColumn& rsi, ExtendedColumn& averageDown) {
  const auto p = narrowed(price);
  std::vector<double> residual(price.size());
  // This kernel takes a second input, worked out from the extended prices together with their
  // narrowed copies, so p has to be filled before this call.
  narrowResiduals(price, p.data(), residual.data());
  intoExtended([&](Doubles a, Doubles r,
                   Doubles d) { meron::relativeStrengthIndex(p, residual, n, a, r, d); },
               priceAverage, rsi, averageDown);
}

}  // namespace meron::testing
