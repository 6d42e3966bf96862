/*
 * Turns the values of sessions into pixels on two panes, and on the first one pixels back into
 * values. Each drawing or label call builds its axes anew from the attached data and places values
 * by the same formula, so a label stands level with the line or bar it belongs to.
 * ColumnsChartPane keeps 10 pixels free at both ends of its scale, OrdersChartPane uses the full
 * plot height. Labels and conversions answer with an empty list or false when there is no data;
 * drawSeries dereferences it and needs it attached.
 */
#include "analysis/market/ui/market_chart_pane.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/framework/window_kind.h"
#include "analysis/technical/ui/chart_colours.h"
#include "platform/fonts.h"
#include "util/number_format.h"

namespace meron {

// The decimals are digits - 1 - magnitude: 0.01089 with 4 digits has magnitude -2 and gets 5
// decimals. The clamp keeps them in 0..12, so 1234.5 with 3 digits gets 0, not -1, and keeps its
// whole integer part.
std::string relativeStrengthText(Real strength, int digits) {
  // These leave before the logarithm: log10(0) is minus infinity, which has no int to be cast to.
  if (isMissing(strength) || strength == 0 || !std::isfinite(strength))
    return formatNumber(strength, 0, true);
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(strength))));
  return formatNumber(strength, std::clamp(digits - 1 - magnitude, 0, 12), true);
}

// ---- ColumnsChartPane ----

int ColumnsChartPane::valueY(const ColumnsAxes& axes, Real v) const {
  // In a plot 220 pixels high the scale takes 200: fraction 0 stands at axisY() - 10, fraction 1
  // at axisY() - 210. valueAtY undoes this formula, so the two must change together.
  const int h = plotHeight();
  return axisY() - 10 - toPixel((h - 20) * axes.values.fractionOf(v));
}

void ColumnsChartPane::drawSeries(DrawingSurface& dc) {
  using namespace WindowKind;
  const SessionColumnsData* data = this->data();
  const ColumnsAxes axes = columnsAxes(*data);
  struct Line {
    int column;
    QColor colour;
    int width;
  };
  std::vector<Line> lines;
  // The list order is the order of adding points within a session; the comparison puts column 0
  // last. An unlisted kind leaves the list empty and draws no line.
  switch (data->kind()) {
    case kRelativeStrength: lines = {{RelativeStrengthData::kStrength, kPriceColour, 2}}; break;
    case kComparison:
      lines = {{2, Qt::white, 2}, {1, kIndicatorColour, 2}, {0, kPriceColour, 2}};
      break;
    case kAdvanceDecline:
      lines = {{AdvanceDeclineData::kAverage, kAverageColour, 1},
               {AdvanceDeclineData::kLine, kPriceColour, 2}};
      break;
    default: break;
  }
  // polylines[i] belongs to lines[i]; each line needs its own, since points of several lines are
  // added in turn.
  std::vector<ChartPolyline> polylines;
  for (const Line& line : lines) polylines.emplace_back(PenStyle::Solid, line.colour, line.width);
  const int first = data->firstVisible();
  for (int s = first; s < first + data->visibleCount(); ++s) {
    const int x = sessionX(s);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Real v = data->valueAt(lines[i].column, s);
      if (!isMissing(v)) polylines[i].add(dc, x, valueY(axes, v));
    }
  }
}

std::vector<ChartFramePane::ValueLabel> ColumnsChartPane::valueLabels() const {
  if (data() == nullptr) return {};
  const ColumnsAxes axes = columnsAxes(*data());
  std::vector<ValueLabel> labels;
  // lower, the middle and upper; upper is the chief one, the middle gives way first.
  const int ranks[] = {1, 2, 0};
  for (std::size_t i = 0; i < axes.ticks.size(); ++i) {
    const AxisLabel& tick = axes.ticks[i];
    // The relative strength is formatted again from the tick's value; the other kinds keep the
    // text made with the axis.
    const std::string text = data()->kind() == WindowKind::kRelativeStrength
                                 ? relativeStrengthText(tick.value, 3)
                                 : tick.text;
    labels.push_back(
        {valueY(axes, tick.value), QString::fromStdString(text), Qt::white, i < 3 ? ranks[i] : 2});
  }
  return labels;
}

// The inverse of valueY: with a scale of 200 pixels, a y 100 above the scale's bottom gives
// fraction 0.5. A plot of 20 pixels or less has no scale to divide by.
bool ColumnsChartPane::valueAtY(int y, Real* value) {
  const int h = plotHeight() - 20;
  if (data() == nullptr || h <= 0) return false;
  *value = columnsAxes(*data()).values.valueAt(static_cast<Real>(axisY() - 10 - y) / h);
  return true;
}

bool ColumnsChartPane::valueToY(Real v, int* y) {
  if (data() == nullptr || data()->visibleCount() <= 0) return false;
  *y = valueY(columnsAxes(*data()), v);
  return true;
}

// ---- OrdersChartPane ----

void OrdersChartPane::drawSeries(DrawingSurface& dc) {
  const OrdersData* data = this->data();
  const OrdersAxes axes = ordersAxes(*data);
  const int b = axisY();
  const int h = plotHeight();
  const int d = data->params().density;
  const int first = data->firstVisible();
  ChartPolyline average(PenStyle::Solid, kPriceColour, 2);
  for (int s = first; s < first + data->visibleCount(); ++s) {
    const OrdersData::Row row = data->rowAt(s);
    if (!isMissing(row.turnover)) {
      // The right edge lies one past the next bar's left, so bars leave no gap: with d = 5 they
      // run 0 to 6, then 5 to 11.
      const int left = kLeftMargin + (s - first) * d;
      const int top = b - toPixel(h * axes.turnover.fractionOf(row.turnover));
      dc.setPen(PenStyle::Solid, kVolumeColour, 1);
      dc.setBrush(kVolumeColour);
      dc.rectangle(left, top, left + d + 1, b);
    }
  }
  // The line goes over every bar.
  for (int s = first; s < first + data->visibleCount(); ++s) {
    const OrdersData::Row row = data->rowAt(s);
    if (!isMissing(row.average))
      average.add(dc, sessionX(s), b - toPixel(h * axes.average.fractionOf(row.average)));
  }
}

// The turnover on the left, the average order on the right.
std::vector<ChartFramePane::ValueLabel> OrdersChartPane::valueLabels() const {
  if (data() == nullptr) return {};
  const OrdersAxes axes = ordersAxes(*data());
  const int b = axisY();
  const int h = plotHeight();
  std::vector<ValueLabel> labels;
  // The tops of the two scales are the chief labels, their halves give way.
  const Real turnoverTop = data()->maxTurnover(), averageTop = data()->maxAverage();
  // Rank 0 needs exact equality with the data's maximum.
  for (const AxisLabel& label : axes.turnoverLabels)
    labels.push_back({b - toPixel(h * label.fraction), QString::fromStdString(label.text),
                      kVolumeColour, label.value == turnoverTop ? 0 : 1});
  for (const AxisLabel& tick : axes.averageTicks)
    labels.push_back({b - toPixel(h * tick.fraction), QString::fromStdString(tick.text),
                      kPriceColour, tick.value == averageTop ? 0 : 1, true});
  return labels;
}

}  // namespace meron
