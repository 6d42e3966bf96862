#include "analysis/technical/moving_average.h"

#include <algorithm>
#include <cstddef>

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
  // A running sum keeps the cost independent of n; once the window holds no valid value the sum
  // restarts from an exact 0, so rounding left over from earlier values never reaches later rows.
  Real sum = 0;
  long valid = 0;
  for (std::size_t k = 0; k < rows; ++k) {
    if (!isMissing(source[k])) {
      sum += source[k];
      ++valid;
    }
    if (k + 1 < length) {
      target[k] = kMissingValue;
      continue;
    }
    target[k] = valid > 0 ? sum / static_cast<Real>(valid) : kMissingValue;
    const Real leaving = source[k + 1 - length];
    if (!isMissing(leaving)) {
      sum -= leaving;
      if (--valid == 0) sum = 0;
    }
  }
}

void weightedAverage(ConstReals source, Reals target, int n) {
  const std::size_t rows = rowCount(source, target);
  if (n < 1) {
    fillMissing(target, rows);
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  // Running form: moving on by a session lowers the weight of every value in the window by one,
  // which takes the window's plain sum off the weighted sum; the value whose weight reaches 0
  // leaves and the new one enters with weight n. Weights are whole numbers, so their sum is exact.
  Real weighted = 0;
  Real plain = 0;
  long weights = 0;
  long valid = 0;
  for (std::size_t k = 0; k < rows; ++k) {
    weighted -= plain;
    weights -= valid;
    if (k >= length && !isMissing(source[k - length])) {
      plain -= source[k - length];
      --valid;
    }
    if (const Real x = source[k]; !isMissing(x)) {
      weighted += static_cast<Real>(length) * x;
      plain += x;
      weights += static_cast<long>(length);
      ++valid;
    }
    if (valid == 0) weighted = plain = 0;
    target[k] = k + 1 >= length && weights > 0 ? weighted / static_cast<Real>(weights)
                                               : kMissingValue;
  }
}

void exponentialAverage(ConstReals source, Reals target, int n) {
  const std::size_t rows = rowCount(source, target);
  if (n < 1) {
    fillMissing(target, rows);
    return;
  }
  const Real w = 2.0L / (static_cast<Real>(n) + 1.0L);
  bool seeded = false;
  Real e = 0;
  for (std::size_t k = 0; k < rows; ++k) {
    const Real x = source[k];
    if (isMissing(x)) {
      target[k] = kMissingValue;
      continue;
    }
    e = seeded ? e * (1.0L - w) + w * x : x;
    seeded = true;
    target[k] = e;
  }
}

bool movingAverage(ConstReals source, Reals target, int n, int type) {
  switch (static_cast<AverageType>(type)) {
    case AverageType::kSimple:
      simpleAverage(source, target, n);
      return true;
    case AverageType::kWeighted:
      weightedAverage(source, target, n);
      return true;
    case AverageType::kExponential:
      exponentialAverage(source, target, n);
      return true;
  }
  fillMissing(target, rowCount(source, target));
  return false;
}

}  // namespace meron
