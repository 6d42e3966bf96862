/*
 * Draws the period chart and converts between pixels and formation values. The plot is split by
 * bandHeight: a chart with an indicator gives part of its height to a band with a scale of its
 * own, others leave it all to prices. drawSeries builds the axes once and passes them to
 * drawValueLabels, so series and labels share one scale. valueAtY and valueToY try the band first
 * and fall back to the price.
 */
#include "analysis/market/ui/period_chart_pane.h"

#include <algorithm>
#include <optional>

#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/ui/chart_colours.h"
#include "platform/fonts.h"

namespace meron {

namespace {

constexpr int kCloseTick = 4;

}  // namespace

// Multiplies before dividing, as 2 / 5 alone is 0 in integers: a height of 303 gives 606 / 5 =
// 121. A negative frame height counts as 0.
int PeriodChartPane::bandHeight() const {
  if (data() == nullptr || !data()->hasIndicator()) return 0;
  return std::max(framePlotHeight(), 0) * 2 / 5;
}

bool PeriodChartPane::bandZeroInMiddle() const {
  return data() != nullptr && indicatorBand(data()->kind()) == IndicatorBand::kAroundZero;
}

QString PeriodChartPane::columnLabel(int period) const {
  return data() != nullptr ? QString::number(data()->lastSessionOf(period)) : QString();
}

int PeriodChartPane::priceY(const PeriodAxes& axes, Real price) const {
  return plotBottom() - toPixel(plotHeight() * axes.price.fractionOf(price));
}

// Same form as priceY, but measured from the band's bottom and over the band's height.
int PeriodChartPane::indicatorY(const PeriodAxes& axes, Real value) const {
  return bandBottom() - toPixel(bandHeight() * axes.indicator.fractionOf(value));
}

void PeriodChartPane::drawSeries(DrawingSurface& dc) {
  const PeriodData& chart = *data();
  const PeriodAxes axes = periodAxes(chart);
  const int d = chart.params().density;
  const int b = plotBottom();
  // Must equal the barPanel of drawValueLabels, or the volume labels leave the bars they measure.
  const int barPanel = plotHeight() / 3;
  const int first = chart.firstVisible();
  ChartPolyline average(PenStyle::Solid, kAverageColour, 1);
  ChartPolyline indicator(PenStyle::Solid, kIndicatorColour, 2);
  for (int p = first; p < first + chart.visibleCount(); ++p) {
    const PeriodData::Period period = chart.period(p);
    const int left = kLeftMargin + (p - first) * d;
    const int x = sessionX(p);
    // Volume, price, average and indicator are tested one by one, so a period lacking one still
    // shows the others. Low and high are taken as known whenever the close is.
    if (!isMissing(period.volume)) {
      const int top = b - toPixel(barPanel * axes.volume.fractionOf(period.volume));
      dc.setPen(PenStyle::Solid, kVolumeColour, 1);
      dc.setBrush(kVolumeColour);
      // A pixel apart, so that neighbouring periods read as bars of their own.
      dc.rectangle(left + 1, top, left + d, b);
    }
    if (!isMissing(period.close)) {
      const int low = priceY(axes, period.low), high = priceY(axes, period.high);
      const int close = priceY(axes, period.close);
      dc.setPen(PenStyle::Solid, kPriceColour, 2);
      // Both ends belong to the bar, also for a period of one price.
      dc.line(x, low, x, high - 1);
      // The end passed is one past the tick, as with high - 1 above: from x = 100 it is 105.
      dc.line(x, close, x + kCloseTick + 1, close);
    }
    if (!isMissing(period.average)) average.add(dc, x, priceY(axes, period.average));
    if (axes.indicatorBand && bandHeight() > 0 && !isMissing(period.indicator))
      indicator.add(dc, x, indicatorY(axes, period.indicator));
  }
  // Comes last, so that the labels lie over the series.
  drawValueLabels(dc, axes);
}

void PeriodChartPane::drawValueLabels(DrawingSurface& dc, const PeriodAxes& axes) {
  const int b = plotBottom();
  const int barPanel = plotHeight() / 3;
  // Set here so that the labels do not depend on the state the series left in dc.
  dc.setRasterOp(RasterOp::Copy);
  dc.setFont(ApplicationFont());
  for (const AxisLabel& label : axes.volumeLabels)
    drawValueTick(dc, b - toPixel(barPanel * label.fraction), QString::fromStdString(label.text),
                  kVolumeColour);
  for (const AxisLabel& label : axes.priceLabels)
    drawValueTick(dc, b - toPixel(plotHeight() * label.fraction),
                  QString::fromStdString(label.text), kPriceColour);
  if (axes.indicatorBand && bandHeight() > 0)
    for (const AxisLabel& label : axes.indicatorLabels)
      drawValueTick(dc, bandBottom() - toPixel(bandHeight() * label.fraction),
                    QString::fromStdString(label.text), kIndicatorColour);
}

// Outside the band the price grows linearly from 0 at the plot's bottom: 40 pixels up in a plot of
// 200 with a highest price of 50 is 40 x 50 / 200 = 10.
bool PeriodChartPane::valueAtY(int y, Real* value) {
  if (data() == nullptr || plotHeight() <= 0) return false;
  if (inBand(y)) {
    const std::optional<Real> band = bandValueAt(y);
    if (!band) return false;
    *value = *band;
    return true;
  }
  *value = static_cast<Real>(plotBottom() - y) * data()->maxPrice() / plotHeight();
  return true;
}

bool PeriodChartPane::valueToY(Real v, int* y) {
  // Nothing is drawn while there is no price to scale by, neither in the band.
  if (data() == nullptr || !(data()->maxPrice() > 0) || plotHeight() <= 0) return false;
  // A value that bandY does not place in the band is read as a price, by the inverse of the
  // formula in valueAtY.
  const std::optional<Real> band = bandY(v);
  *y = toPixel(band ? *band : plotBottom() - plotHeight() * v / data()->maxPrice());
  return true;
}

}  // namespace meron
