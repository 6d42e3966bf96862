/*
 * Fits a range of changes to whole round steps, maps values to x, and counts the rows left to
 * scroll.
 */
#include "analysis/technical/change_chart_scale.h"

#include <algorithm>
#include <cmath>

#include "util/scale.h"

namespace meron {

ChangeChartScale ChangeChartScale::of(Real minChange, Real maxChange, int width) {
  ChangeChartScale scale;
  scale.low = minChange;
  scale.high = maxChange;
  if (width < kMinimumWidth || !(maxChange > minChange)) return scale;
  const int steps = (width - 2 * kMargin) / 40;
  const Real step = roundUpStep((maxChange - minChange) / steps);
  if (!(step > 0)) return scale;
  // With changes -3 to 7 and step 2, above is 4 and below 2: the axis runs -4 to 8 in 6 steps, 0
  // among them.
  const Real above = std::ceil(maxChange / step);
  const Real below = std::ceil(-minChange / step);
  scale.low = -below * step;
  scale.high = above * step;
  scale.ticks = std::max(1, static_cast<int>(above + below));
  return scale;
}

// Counts down from high at i = 0 to low at i = ticks.
Real ChangeChartScale::tick(int i) const { return (i * low + (ticks - i) * high) / ticks; }

int ChangeChartScale::xOf(Real v, int paneWidth) const {
  if (!(high > low)) return kMargin;
  return kMargin + static_cast<int>(std::lround(
                       static_cast<double>((paneWidth - 2 * kMargin) * (v - low) / (high - low))));
}

// Only whole rows count as visible.
int changeChartScrollRange(int lines, int paneHeight) {
  return std::max(0, lines - std::max(0, paneHeight) / ChangeChartScale::kRowHeight);
}

}  // namespace meron
