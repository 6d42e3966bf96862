/*
 * Converts the figures of a laid-out PeriodData into axis scales with labels and into the
 * floater's text lines. Both functions only read the data, and both ask hasIndicator() whether to
 * add the indicator part, so axes and floater agree on it. The small helpers pair each value with
 * its text, and labels take their position from the scale they belong to.
 */
#include "analysis/market/period_chart_values.h"

#include <string>

#include "analysis/framework/window_kind.h"
#include "analysis/market/period_data.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {

namespace {

AxisLabel label(const ValueScale& scale, Real value, std::string text) {
  return {value, scale.fractionOf(value), std::move(text)};
}

FloaterLine line(int text, Ink ink, std::string value) { return {text, {}, ink, std::move(value)}; }

// A missing date gives empty text, so the date line keeps its " do " with a blank side.
std::string dateText(DayNo day) { return day == kNoDate ? std::string() : shortDate(day); }

}  // namespace

PeriodAxes periodAxes(const PeriodData& data) {
  PeriodAxes axes;
  axes.volume = safeScale(0, data.maxVolume());
  // With a top of 0 both labels would fall on the value 0, so none are made.
  if (data.maxVolume() > 0)
    for (const Real f : {Real{0.5}, Real{1}}) {
      const Real v = data.maxVolume() * f;
      axes.volumeLabels.push_back(label(axes.volume, v, formatNumber(v, 3, false)));
    }
  axes.price = safeScale(0, data.maxPrice());
  if (data.maxPrice() > 0)
    for (const Real f : {Real{0.5}, Real{0.75}, Real{1}}) {
      // A maxPrice of 40 gives labels at 20, 30 and 40.
      const Real v = data.maxPrice() * f;
      axes.priceLabels.push_back(label(axes.price, v, formatAmount(v, 3, 0, false)));
    }
  axes.indicatorBand = data.hasIndicator();
  if (axes.indicatorBand) {
    axes.indicator = safeScale(data.indicatorLower(), data.indicatorUpper());
    // The end labels come from the finished scale, not from the data's bounds, because safeScale()
    // may have moved the top.
    for (const Real v : {axes.indicator.low, Real{0}, axes.indicator.high})
      axes.indicatorLabels.push_back(label(axes.indicator, v, formatNumber(v, 3, false)));
  }
  return axes;
}

std::vector<FloaterLine> periodFloaterLines(const PeriodData& data, int index, DayNo firstDate,
                                            DayNo lastDate) {
  const PeriodData::Period p = data.period(index);
  const std::string sessions =
      FormatText(std::string("%d do %d"), data.firstSessionOf(index), data.lastSessionOf(index));
  std::vector<FloaterLine> lines = {
      line(316, Ink::kWhite, sessions),
      line(317, Ink::kWhite, dateText(firstDate) + " do " + dateText(lastDate)),
      line(318, Ink::kPrice, formatAmount(p.low, 3, 0, true)),
      line(319, Ink::kPrice, formatAmount(p.high, 3, 0, true)),
      line(320, Ink::kPrice, formatAmount(p.close, 3, 0, true)),
      line(303, Ink::kVolume, formatAmount(p.turnover, 9, 6, true)),
  };
  // Kinds without an indicator end here with six lines.
  if (!data.hasIndicator()) return lines;
  lines.push_back(line(0, Ink::kWhite, {}));
  lines.push_back(line(307, Ink::kAverage, formatAmount(p.average, 3, 0, true)));
  // Only indicator kinds get this far, so whatever is not Chaikin takes text 321.
  const int indicatorText = data.kind() == WindowKind::kPeriodChaikin ? 322 : 321;
  lines.push_back(line(indicatorText, Ink::kIndicator, formatNumber(p.indicator, 3, true)));
  return lines;
}

}  // namespace meron
