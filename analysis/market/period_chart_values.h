// What the period chart windows (kinds 19, 20, 21) derive from their laid-out PeriodData for
// drawing: the value scales with their axis labels, and the floater lines of the period under
// the cursor. Every scale is safe to divide by: a top of 0 (nothing above 0 visible) becomes 1
// above the bottom, so bars have no height and nothing divides by zero.
#pragma once

#include <vector>

#include "analysis/technical/chart_floater.h"
#include "analysis/technical/chart_scales.h"
#include "util/types.h"

namespace meron {

class PeriodData;

struct PeriodAxes {
  // The volume bars rise over a third of the price plot; labels at maxVolume / 2 and maxVolume
  // when it is above 0.
  ValueScale volume;
  std::vector<AxisLabel> volumeLabels;
  // The price bars and the close average over the price plot; labels at 2/4, 3/4 and 4/4 of
  // maxPrice when it is above 0.
  ValueScale price;
  std::vector<AxisLabel> priceLabels;
  // Kinds 20 and 21: the indicator's panel below the price, fraction 0 its bottom; labels at
  // both ends and at 0.
  bool indicatorBand = false;
  ValueScale indicator;
  std::vector<AxisLabel> indicatorLabels;
};
PeriodAxes periodAxes(const PeriodData& data);

// The floater of period `index`; `firstDate` and `lastDate` are the dates of its first and last
// session (kNoDate where the session has none).
std::vector<FloaterLine> periodFloaterLines(const PeriodData& data, int index, DayNo firstDate,
                                            DayNo lastDate);

}  // namespace meron
