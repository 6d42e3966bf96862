#include "analysis/technical/moving_average.h"

#include <algorithm>
#include <cstddef>

#include "analysis/technical/double_columns.h"
#include "analysis/technical/running_averages.h"

namespace meron {
namespace {

std::size_t rowCount(ConstReals source, Reals target) {
  return std::min(source.size(), target.size());
}

void fillMissing(Reals target, std::size_t rows) {
  std::fill_n(target.begin(), rows, kMissingValue);
}

// Narrows the source, computes the average in double and widens it into the target, the rows
// that are exactly a source value as the source holds them.
template <typename Average>
void averageInDouble(ConstReals source, Reals target, Average average) {
  const std::size_t rows = rowCount(source, target);
  const DoubleColumn in(source.first(rows));
  DoubleColumn out(rows);
  ExactRows exact(rows);
  average(in.data(), rows, out.data(), &exact);
  out.widenInto(target.first(rows));
  exact.apply(source, target);
}

}  // namespace

void simpleAverageOf(const double* source, std::size_t rows, std::size_t n, double* out,
                     ExactRows* exact) {
  forEachWindow<WindowSums::kPlain>(source, n, rows, [=](std::size_t k, const auto& window) {
    if (k + 1 < n || window.count() == 0) {
      out[k] = kUnknownDouble;
      return;
    }
    out[k] = window.mean();
    if (window.uniform()) exact->note(k, window.lastValidRow());
  });
}

void weightedAverageOf(const double* source, std::size_t rows, std::size_t n, double* out,
                       ExactRows* exact) {
  forEachWindow<WindowSums::kWeights>(source, n, rows, [&](std::size_t k, const auto& window) {
    if (k + 1 < n || window.count() == 0) {
      out[k] = kUnknownDouble;
      return;
    }
    out[k] = window.weightedMean();
    if (window.uniform()) exact->note(k, window.lastValidRow());
  });
}

void exponentialAverageOf(const double* source, std::size_t rows, int n, double* out,
                          ExactRows* exact) {
  ExponentialAverage average(n);
  for (std::size_t k = 0; k < rows; ++k) {
    out[k] = average.next(source[k]);
    // At the row's own value (as while the price stays flat): that value as the source holds it.
    if (out[k] == source[k]) exact->note(k, k);
  }
}

void simpleAverage(ConstReals source, Reals target, int n) {
  if (n < 1) {
    fillMissing(target, rowCount(source, target));
    return;
  }
  averageInDouble(source, target,
                  [n](const double* in, std::size_t rows, double* out, ExactRows* exact) {
                    simpleAverageOf(in, rows, static_cast<std::size_t>(n), out, exact);
                  });
}

void weightedAverage(ConstReals source, Reals target, int n) {
  if (n < 1) {
    fillMissing(target, rowCount(source, target));
    return;
  }
  averageInDouble(source, target,
                  [n](const double* in, std::size_t rows, double* out, ExactRows* exact) {
                    weightedAverageOf(in, rows, static_cast<std::size_t>(n), out, exact);
                  });
}

void exponentialAverage(ConstReals source, Reals target, int n) {
  if (n < 1) {
    fillMissing(target, rowCount(source, target));
    return;
  }
  averageInDouble(source, target,
                  [n](const double* in, std::size_t rows, double* out, ExactRows* exact) {
                    exponentialAverageOf(in, rows, n, out, exact);
                  });
}

bool movingAverage(ConstReals source, Reals target, int n, int type) {
  switch (static_cast<AverageType>(type)) {
    case AverageType::kSimple: simpleAverage(source, target, n); return true;
    case AverageType::kWeighted: weightedAverage(source, target, n); return true;
    case AverageType::kExponential: exponentialAverage(source, target, n); return true;
  }
  fillMissing(target, rowCount(source, target));
  return false;
}

}  // namespace meron
