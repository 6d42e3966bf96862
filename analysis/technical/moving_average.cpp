#include "analysis/technical/moving_average.h"

#include <algorithm>
#include <cstddef>

#include "analysis/technical/running_averages.h"

namespace meron {
namespace {

std::size_t rowCount(ConstReals source, Reals target) {
  return std::min(source.size(), target.size());
}

void fillMissing(Reals target, std::size_t rows) {
  std::fill_n(target.begin(), rows, kMissingValue);
}

}  // namespace

void simpleAverage(ConstReals source, Reals target, int n) {
  const std::size_t rows = rowCount(source, target);
  if (n < 1) {
    fillMissing(target, rows);
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  forEachWindow<WindowSums::kPlain>(source, length, rows, [&](std::size_t k, const auto& window) {
    target[k] = k + 1 < length || window.count() == 0 ? kMissingValue : window.mean();
  });
}

void weightedAverage(ConstReals source, Reals target, int n) {
  const std::size_t rows = rowCount(source, target);
  if (n < 1) {
    fillMissing(target, rows);
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  forEachWindow<WindowSums::kWeights>(source, length, rows, [&](std::size_t k, const auto& window) {
    target[k] = k + 1 < length || window.count() == 0 ? kMissingValue : window.weightedMean();
  });
}

void exponentialAverage(ConstReals source, Reals target, int n) {
  const std::size_t rows = rowCount(source, target);
  if (n < 1) {
    fillMissing(target, rows);
    return;
  }
  ExponentialAverage<Real> average(n);
  for (std::size_t k = 0; k < rows; ++k) target[k] = average.next(source[k]);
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
