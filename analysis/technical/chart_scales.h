// The scales and axis labels of the technical charts, derived from a laid-out ChartData, so
// that a painter only places them: a value axis gives each value its height as a fraction of
// the axis' pixel height, and each label its value, its fraction and its text.
//
// Every scale is safe to divide by: a top that equals its bottom (a volume or price top of 0
// because every visible value is 0 or unknown) is widened to bottom + 1, so bars have height 0
// and lines lie on the base line instead of dividing by zero.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "util/types.h"

namespace meron {

class ChartData;

// A linear axis: `low` at fraction 0 (the base line), `high` at fraction 1; high > low.
struct ValueScale {
  Real low = 0;
  Real high = 1;
  Real fractionOf(Real v) const { return (v - low) / (high - low); }
  Real valueAt(Real fraction) const { return low + fraction * (high - low); }
};
// low .. high, or low .. low + 1 when high is not above low or either is unknown or no finite
// number (low then 0).
ValueScale safeScale(Real low, Real high);

struct AxisLabel {
  Real value = 0;
  Real fraction = 0;  // of the axis' height
  std::string text;
};

// The sessions that get a label under the horizontal axis, newest first: starting with the
// last visible session and going left, after a label of width w pixels the next
// floor((w + 10) / density) sessions get none, so neighbouring labels keep 10 pixels apart.
std::vector<int> sessionLabelSessions(int firstVisible, int visibleCount, int density,
                                      const std::function<int(int session)>& labelWidth);

struct TechnicalAxes {
  // Volume bars rise over the bar panel (barPanelHeight pixels); none in kind 13.
  bool volumeBars = true;
  ValueScale volume;
  std::vector<AxisLabel> volumeLabels;  // maxVolume / 2 and maxVolume, when maxVolume > 0
  // The price line over the price plot (2 x halfHeight pixels); kind 13: its index, 0 .. 100.
  ValueScale price;
  std::vector<AxisLabel> priceLabels;

  // Kind 11: prices above 0 are placed by logFraction between the heights lo and hi of the
  // logarithmic painter; the labels are the lowest price (fraction 0) and maxPrice (1).
  bool logarithmic = false;
  Real logLow = 0;   // bound1
  Real logHigh = 0;  // maxPrice
  Real logFraction(Real price) const;

  // Split panes (kinds 6, 8, 10, 12, 16): the indicator band. Fraction 0 is the band's bottom,
  // 1 its top; oscillators around 0 have their zero line at 0.5, the RSI at 0 (and 100 % at 1).
  bool indicatorBand = false;
  bool indicatorDrawable = false;  // kind 8 draws nothing without a usable index range
  ValueScale indicator;
  std::vector<AxisLabel> indicatorLabels;
  // Kind 13: the dotted lines at 10 % and 90 %.
  std::vector<Real> guideLines;
};

// From a laid-out chart (kinds 5-14 and 16).
TechnicalAxes technicalAxes(const ChartData& data);

}  // namespace meron
