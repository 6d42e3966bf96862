/*
 * Finds the extremes of a chart's visible rows and turns them into scale bounds. A bound passes by
 * reference through one extend call per series, then through its finish function, which settles
 * the case that no row changed the start value and rounds the rest. obvMapping turns such a range
 * into a scale and offset, which mapObv applies to the whole column.
 */
#include "analysis/technical/indicator_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace meron {
namespace {

// The rows of from ... from + count - 1 that exist in values.
template <typename T>
std::span<const T> visibleRows(std::span<const T> values, int from, int count) {
  const long size = static_cast<long>(values.size());
  const long begin = std::clamp<long>(from, 0, size);
  // Holding the end at or above begin makes a negative count an empty span. With 10 rows, from -2
  // and count 5 give rows 0 .. 2.
  const long end = std::clamp<long>(static_cast<long>(from) + count, begin, size);
  return values.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// A value that overflowed the reals (an indicator of absurd prices) bounds no scale.
bool counts(Real v) { return !isMissing(v) && std::isfinite(v); }
bool counts(double v) { return std::isfinite(v); }

}  // namespace

void extendAbsoluteBound(ConstDoubles values, int from, int count, Real& bound) {
  for (double v : visibleRows(values, from, count)) {
    if (counts(v)) bound = std::max(bound, static_cast<Real>(std::fabs(v)));
  }
}

Real finishOscillatorBound(Real bound, ScaleRounding niceUpper) {
  return bound != 0 ? niceUpper(bound) : Real{100};
}

void extendLowestValue(ConstDoubles values, int from, int count, Real& lowest) {
  for (double v : visibleRows(values, from, count)) {
    // The unknown start is a marker, not a number to compare with, so the first valid value
    // replaces it outright.
    if (counts(v) && (isMissing(lowest) || v < lowest)) lowest = v;
  }
}

Real finishLowestValue(Real lowest, ScaleRounding niceLower) {
  return isMissing(lowest) ? kMissingValue : niceLower(lowest);
}

void extendRange(ConstDoubles values, int from, int count, Real& lo, Real& hi) {
  for (double v : visibleRows(values, from, count)) {
    if (!counts(v)) continue;
    lo = std::min(lo, static_cast<Real>(v));
    hi = std::max(hi, static_cast<Real>(v));
  }
}

ObvMapping obvMapping(Real maxPrice, Real lo, Real hi) {
  if (maxPrice <= 0) return {};
  if (hi == lo) return {0, maxPrice / 2};
  // With maxPrice 200 and a range of -10 .. 40, scale is 100 / 50 = 2 and offset 70 + 20 = 90, so
  // the ends land on 70 and 170.
  const Real scale = maxPrice * 0.5L / (hi - lo);
  return {scale, maxPrice * 0.35L - lo * scale};
}

void mapObv(ConstDoubles obv, ObvMapping mapping, Doubles mapped) {
  const std::size_t rows = std::min(obv.size(), mapped.size());
  const auto scale = static_cast<double>(mapping.scale);
  const auto offset = static_cast<double>(mapping.offset);
  // An unknown OBV is NaN, which the product keeps.
  for (std::size_t k = 0; k < rows; ++k) mapped[k] = obv[k] * scale + offset;
}

void extendPositiveMinimum(ConstReals price, int from, int count, Real& lowest) {
  for (Real p : visibleRows(price, from, count)) {
    // Prices of 0 or less are skipped because they have no logarithm.
    if (counts(p) && p > 0) lowest = std::min(lowest, p);
  }
}

Real finishLowestPrice(Real lowest, ScaleRounding niceLower) {
  return lowest != kNoLowestPrice ? niceLower(lowest) : kNoLowestPrice;
}

}  // namespace meron
