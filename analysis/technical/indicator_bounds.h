// Scale bounds of the indicator charts over the visible sessions. The extend functions widen a
// bound with the visible rows of one series and are called once per series, starting from the
// initial value each states; the finish functions turn the result into the drawn bound. The
// rounding to a readable scale number is the caller's scale routine (niceUpper or niceLower),
// passed in, so the rules stay here and the rounding stays in one place.
//
// A visible range is given as row indices of the series: rows from ... from + count - 1, clipped
// to the rows that exist (from may be negative, count may be 0 or less). The indicators' columns
// are doubles (NaN unknown), the prices extended reals; unknown values, and values that are no
// finite number, never count.
#pragma once

#include "analysis/technical/moving_average.h"

namespace meron {

using ScaleRounding = Real (*)(Real);

// Oscillator bound (change index, PVI/NVI, MACD, B-K, RSI): starts at 0; each series raises it to
// the largest |value| among its valid visible values. RSI's series set it to 100 instead
// (kFixedHundredBound).
void extendAbsoluteBound(ConstDoubles values, int from, int count, Real& bound);
inline constexpr Real kFixedHundredBound = 100;
// A bound still 0 (nothing visible, or every value 0) becomes 100, any other is rounded up.
Real finishOscillatorBound(Real bound, ScaleRounding niceUpper);

// Lowest value (PVI/NVI and RSI, below the oscillator bound): starts unknown (kMissingValue);
// each series lowers it to its smallest valid visible value.
void extendLowestValue(ConstDoubles values, int from, int count, Real& lowest);
// An unknown lowest value stays kMissingValue, meaning "no lowest-value line"; any other is
// rounded down.
Real finishLowestValue(Real lowest, ScaleRounding niceLower);

// Accumulation range (OBV): both start at 0; each series widens them to its smallest and largest
// valid visible OBV, so lo <= 0 <= hi.
void extendRange(ConstDoubles values, int from, int count, Real& lo, Real& hi);

// The OBV's place on the price scale: obv x scale + offset puts the visible range lo ... hi
// between 35 % and 85 % of the price scale's top maxPrice (already rounded). A flat range sits at
// half the top; a top not above 0 maps everything to 0.
struct ObvMapping {
  Real scale = 0;
  Real offset = 0;
};
ObvMapping obvMapping(Real maxPrice, Real lo, Real hi);
// mapped[k] = obv[k] x scale + offset for every row; an unknown OBV stays unknown.
void mapObv(ConstDoubles obv, ObvMapping mapping, Doubles mapped);

// Lowest price (logarithmic chart): starts at kNoLowestPrice; each series lowers it to its
// smallest visible price above 0.
inline constexpr Real kNoLowestPrice = 1e300L;
void extendPositiveMinimum(ConstReals price, int from, int count, Real& lowest);
// Rounded down when some price lowered it, else kNoLowestPrice is kept.
Real finishLowestPrice(Real lowest, ScaleRounding niceLower);

}  // namespace meron
