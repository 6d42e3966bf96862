// Rounding of chart scales to round numbers, and the clipping of segments to the coordinate
// range the drawing services accept. The rounding works on the mantissa m = x / 10^e taken with
// two significant digits (e = floor(log10 x) - 1); a mantissa within a few units of the last
// place of a whole number is taken as that whole number, so 0.17 gives 17 x 10^-2 and not 18.
// A value that is no finite number (NaN or infinity, from a damaged file) is unknown: every
// rounding gives kMissingValue for it, and for a result that would lie beyond the reals.
#pragma once

#include "util/types.h"

namespace meron {

Real niceUpper(Real x);  // 1234 -> 1300, 17 -> 17, 234 -> 300; x < 0: -niceLower(-x)
Real niceLower(Real x);  // 1234 -> 1200, 234 -> 200;            x < 0: -niceUpper(-x)
// The same with the exponent e raised to at least e0.
Real niceUpperAtLeast(Real x, int e0);
Real niceLowerAtLeast(Real x, int e0);
Real roundUpTwoDigits(Real x);         // up to two significant digits
Real roundUpStep(Real x);              // up to 1, 2 or 5 times a power of ten: 3.2 -> 5
Real significant(Real x, int digits);  // cut down to n significant digits

// Which low ends of a value axis are rounded down: those above 1e-100 (a zero or negative low end
// stays where the values put it), or every one.
enum class AxisLow { kRoundedAboveTiny, kRounded };

// The range of a value axis: 0 .. 100 when either end is unknown; an empty range is widened by 0.01
// either side; then both ends are rounded outwards (the low end as `low` says).
void axisRange(Real& min, Real& max, AxisLow low = AxisLow::kRoundedAboveTiny);

// A segment wholly beyond +-2000 on one axis becomes (-10, -10, -10, -10), which nothing
// shows; otherwise ends beyond +-3000 are moved onto +-3000 along the segment.
void clipSegment(int& x1, int& y1, int& x2, int& y2);

}  // namespace meron
