/*
 * Turns a laid-out ChartData into the value ranges, label positions and label texts of a chart.
 * technicalAxes goes by the chart kind, which also decides what bound1 stands for: a lowest price,
 * a symmetric limit or the top of a range. Each range is built before its labels, because label()
 * stores the fraction the range gives at that moment. No state is kept between calls.
 */
#include "analysis/technical/chart_scales.h"

#include <cmath>

#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/indicator_bounds.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {

ValueScale safeScale(Real low, Real high) {
  // The bottom is repaired first because the fallback top is built on it: (5, 5) gives 5 .. 6, an
  // unknown low with a high of 3 gives 0 .. 3.
  if (isMissing(low) || !std::isfinite(low)) low = 0;
  if (isMissing(high) || !std::isfinite(high) || !(high > low)) high = low + 1;
  return {low, high};
}

std::vector<int> sessionLabelSessions(int firstVisible, int visibleCount, int density,
                                      const std::function<int(int session)>& labelWidth) {
  std::vector<int> sessions;
  if (density <= 0) return sessions;
  for (int s = firstVisible + visibleCount - 1; s >= firstVisible;) {
    sessions.push_back(s);
    // With density 5 and labels 20 pixels wide, (20 + 10) / 5 = 6 sessions are skipped, so of
    // sessions 0 .. 9 only 9 and 2 are labelled.
    s -= 1 + (labelWidth(s) + 10) / density;
  }
  return sessions;
}

Real TechnicalAxes::logFraction(Real p) const {
  if (isMissing(p) || !(p > 0) || !std::isfinite(p) || !(logLow > 0) || !(logHigh > logLow) ||
      !std::isfinite(logHigh))
    return 0;
  // Equal price ratios take equal heights: between 10 and 1000 a price of 100 lies at 0.5. A price
  // outside the range gives a fraction below 0 or above 1.
  return (std::log(p) - std::log(logLow)) / (std::log(logHigh) - std::log(logLow));
}

namespace {

bool isIndex(InstrumentNo no) { return no == kWig || no == kWig20; }

std::string volumeText(Real x, bool index) {
  return index ? formatAmount(x, 9, 6, false) : formatNumber(x, 3, false);
}

std::string priceText(Real x, bool index) {
  return index ? formatNumber(x, 3, true) : formatAmount(x, 3, 0, false);
}

AxisLabel label(const ValueScale& scale, Real value, std::string text) {
  return {value, scale.fractionOf(value), std::move(text)};
}

}  // namespace

TechnicalAxes technicalAxes(const ChartData& data) {
  using namespace WindowKind;
  TechnicalAxes axes;
  const int kind = data.kind();
  const bool index = isIndex(data.params().instrument);
  const IndicatorBounds& b = data.bounds();

  axes.volumeBars = kind != kOverboughtOversold;
  axes.volume = safeScale(0, data.maxVolume());
  if (axes.volumeBars && data.maxVolume() > 0) {
    for (const Real f : {Real{0.5}, Real{1}}) {
      const Real v = data.maxVolume() * f;
      axes.volumeLabels.push_back(label(axes.volume, v, volumeText(v, index)));
    }
  }

  if (kind == kOverboughtOversold) {
    axes.price = {0, 100};
    for (int percent = 10; percent <= 100; percent += 10)
      axes.priceLabels.push_back(
          label(axes.price, percent, FormatText(std::string("%d %%"), percent)));
    axes.guideLines = {10, 90};
    // The index takes the price axis here, so the indicator band keeps its defaults and stays off.
    return axes;
  }

  axes.price = safeScale(0, data.maxPrice());
  if (kind == kLogarithmicPrice) {
    axes.logarithmic = true;
    axes.logLow = b.bound1;
    axes.logHigh = data.maxPrice();
    // kNoLowestPrice is a marker, which must not be printed as a label; with a maxPrice below it,
    // logFraction returns 0.
    if (b.bound1 != kNoLowestPrice && data.maxPrice() > 0) {
      axes.priceLabels.push_back({b.bound1, 0, priceText(b.bound1, index)});
      axes.priceLabels.push_back({data.maxPrice(), 1, priceText(data.maxPrice(), index)});
    }
  } else if (data.maxPrice() > 0) {
    for (const Real f : {Real{0.5}, Real{0.75}, Real{1}}) {
      const Real v = data.maxPrice() * f;
      axes.priceLabels.push_back(label(axes.price, v, priceText(v, index)));
    }
  }

  switch (kind) {
    case kChangeIndex:
    case kMacd:
    case kBkIndex:
      axes.indicatorBand = axes.indicatorDrawable = true;
      // Symmetric limits hold zero at fraction 0.5: a bound1 of 8 puts 8 at 1 and -8 at 0.
      axes.indicator = safeScale(-b.bound1, b.bound1);
      axes.indicatorLabels = {label(axes.indicator, b.bound1, formatPercent1(b.bound1)),
                              label(axes.indicator, -b.bound1, formatPercent1(-b.bound1))};
      break;
    case kRsi:
      // The whole band: zero on its bottom, bound1 (100 %) on its top.
      axes.indicatorBand = axes.indicatorDrawable = true;
      axes.indicator = safeScale(0, b.bound1);
      axes.indicatorLabels = {label(axes.indicator, b.bound1, formatPercent1(b.bound1)),
                              label(axes.indicator, b.bound1 / 2, formatPercent1(b.bound1 / 2))};
      break;
    case kVolumeIndex:
      axes.indicatorBand = true;
      // No visible index value leaves bound3 unknown (or rounded from it): no index to draw.
      axes.indicatorDrawable = !isMissing(b.bound1) && !isMissing(b.bound3) &&
                               b.bound3 > kMissingValue / 2 && b.bound1 > b.bound3;
      if (axes.indicatorDrawable) {
        // The test above ensures bound1 > bound3, so this range needs no widening.
        axes.indicator = {b.bound3, b.bound1};
        axes.indicatorLabels = {{b.bound3, 0, formatNumber(b.bound3, 3, false)},
                                {b.bound1, 1, formatNumber(b.bound1, 3, false)}};
      }
      break;
    default: break;
  }
  return axes;
}

}  // namespace meron
