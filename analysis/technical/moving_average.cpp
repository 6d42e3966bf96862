#include "analysis/technical/moving_average.h"

#include <algorithm>
#include <cstddef>

#include "analysis/technical/double_columns.h"
#include "analysis/technical/running_averages.h"
#include "util/processor_features.h"

namespace meron {
namespace {

template <typename Source, typename Target>
std::size_t rowCount(Source source, Target target) {
  return std::min(source.size(), target.size());
}

// The kernel over doubles between a narrowing and a widening. A row that equals the latest valid
// source value up to it (a window of equal values, an exponential average at its row's value)
// is written as the source holds that value: exact where the double result was exact, and
// within half a double's last place of it anywhere else.
template <typename Kernel>
auto overExtendedColumns(ConstReals source, Reals target, Kernel kernel) {
  const std::size_t rows = rowCount(source, target);
  const DoubleColumn in(source.first(rows));
  DoubleColumn out(rows);
  const auto answer = kernel(ConstDoubles(in.data(), rows), Doubles(out.data(), rows));
  out.widenInto(target.first(rows));
  std::size_t latest = rows;
  for (std::size_t k = 0; k < rows; ++k) {
    if (knownDouble(in[k])) latest = k;
    if (latest < rows && out[k] == in[latest]) target[k] = source[latest];
  }
  return answer;
}

void fillUnknown(Doubles target, std::size_t rows) {
  std::fill_n(target.begin(), rows, kUnknownDouble);
}

}  // namespace

void simpleAverage(ConstDoubles source, Doubles target, int n) {
  const std::size_t rows = rowCount(source, target);
  if (n < 1) return fillUnknown(target, rows);
  withWideVectors(
      [&] { WindowMeans(source.data(), rows, static_cast<std::size_t>(n)).means(target.data()); });
}

void weightedAverage(ConstDoubles source, Doubles target, int n) {
  const std::size_t rows = rowCount(source, target);
  if (n < 1) return fillUnknown(target, rows);
  withWideVectors([&] {
    WeightedWindows(source.data(), rows, static_cast<std::size_t>(n)).means(target.data());
  });
}

void exponentialAverage(ConstDoubles source, Doubles target, int n) {
  const std::size_t rows = rowCount(source, target);
  if (n < 1) return fillUnknown(target, rows);
  withWideVectors([&] {
    ExponentialAverage average(n);
    // An unknown value is found on its own, as soon as it is loaded: within the average a guess
    // about it would wait for the chain of multiplications to reach it.
    for (std::size_t k = 0; k < rows; ++k) {
      const double x = source[k];
      target[k] = knownDouble(x) ? average.next(x) : kUnknownDouble;
    }
  });
}

bool movingAverage(ConstDoubles source, Doubles target, int n, int type) {
  switch (static_cast<AverageType>(type)) {
    case AverageType::kSimple: simpleAverage(source, target, n); return true;
    case AverageType::kWeighted: weightedAverage(source, target, n); return true;
    case AverageType::kExponential: exponentialAverage(source, target, n); return true;
  }
  fillUnknown(target, rowCount(source, target));
  return false;
}

void simpleAverage(ConstReals source, Reals target, int n) {
  overExtendedColumns(source, target, [n](ConstDoubles in, Doubles out) {
    simpleAverage(in, out, n);
    return true;
  });
}

void weightedAverage(ConstReals source, Reals target, int n) {
  overExtendedColumns(source, target, [n](ConstDoubles in, Doubles out) {
    weightedAverage(in, out, n);
    return true;
  });
}

void exponentialAverage(ConstReals source, Reals target, int n) {
  overExtendedColumns(source, target, [n](ConstDoubles in, Doubles out) {
    exponentialAverage(in, out, n);
    return true;
  });
}

bool movingAverage(ConstReals source, Reals target, int n, int type) {
  return overExtendedColumns(source, target, [n, type](ConstDoubles in, Doubles out) {
    return movingAverage(in, out, n, type);
  });
}

}  // namespace meron
