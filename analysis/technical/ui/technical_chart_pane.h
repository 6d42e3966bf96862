// The pane of the technical chart windows: over the session chart's frame it draws, for every
// series and every visible session, the volume bar, the quotation note, the price line, the
// kind's average line and the kind's own drawing (the band of the Bollinger and moving average
// charts, the indicator in the band below the price, the logarithmic and the percent scales),
// then the labels of the value axis. Every scale comes from technicalAxes(), which never has a
// top of 0 to divide by.
//
// The value plot is the price plot, 2 x halfHeight high over its bottom line B; the kinds with
// an indicator panel split the pane, the band taking 2/5 of the plot under the price. A
// formation's value is a price (kind 11 on the logarithmic scale, kind 13 its 0-100 index), or
// the band coordinate for an end inside the band.
#pragma once

#include <algorithm>

#include "analysis/framework/ui/chart_frame_pane.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/chart_scales.h"

namespace meron {

class QuoteSeries;

class TechnicalChartPane : public DataFramePane<ChartData> {
 public:
  using DataFramePane<ChartData>::DataFramePane;

  // The geometry of the price plot: B, its bottom line, and H, its height.
  int priceBottom() const { return plotBottom(); }
  int priceHeight() const;
  // The heights of the logarithmic painter above the price plot's bottom line: 4/11 and 9/10
  // of the pane's height, the upper one no higher than the plot's top, and the lower one then
  // as far below it as the two stand apart in a pane tall enough (40/99 of it).
  int logHigh() const { return std::min(height() * 9 / 10, priceHeight()); }
  int logLow() const { return std::min(height() * 4 / 11, logHigh() * 40 / 99); }
  // The y of a price (kind 13: of its index) on the kind's price scale.
  int priceY(const TechnicalAxes& axes, Real value) const;
  std::vector<ValueLabel> valueLabels() const override;

 protected:
  int valueHeight() const override { return priceHeight(); }
  int bandHeight() const override;
  bool bandZeroInMiddle() const override;
  bool valueToY(Real v, int* y) override;
  bool valueAtY(int y, Real* value) override;
  void drawSeries(DrawingSurface& dc) override;

 private:
  void drawOneSeries(DrawingSurface& dc, const TechnicalAxes& axes, const QuoteSeries& series);
};

// Whether a technical kind draws the average line (the row's work1) over the price.
bool drawsAverageLine(int kind);

}  // namespace meron
