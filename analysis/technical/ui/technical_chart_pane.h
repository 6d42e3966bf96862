// The pane of the technical chart windows: over the session chart's frame it draws, for every
// series and every visible session, the volume bar, the quotation note, the price line, the
// kind's average line and the kind's own drawing (the band of the Bollinger and moving average
// charts, the indicator in the band below the price, the logarithmic and the percent scales),
// then the labels of the value axis. Every scale comes from technicalAxes(), which never has a
// top of 0 to divide by.
#pragma once

#include "analysis/framework/ui/chart_frame_pane.h"
#include "analysis/technical/chart_scales.h"

namespace meron {

class QuoteSeries;

class TechnicalChartPane : public ChartFramePane {
 public:
  using ChartFramePane::ChartFramePane;

  bool formationToPane(const FormationPoint& start, const FormationPoint& end, QPoint* p1,
                       QPoint* p2) override;

  // The geometry of the indicator band of a split pane: its top and bottom lines.
  int bandTop() const;
  int bandBottom() const;
  // The heights of the logarithmic painter above the price plot's bottom line.
  int logLow() const { return height() * 4 / 11; }
  int logHigh() const { return height() * 9 / 10; }
  // The y of a price (kind 13: of its index) on the kind's price scale.
  int priceY(const TechnicalAxes& axes, Real value) const;

 protected:
  void drawSeries(DrawingSurface& dc) override;
  bool pointToValue(QPoint point, FormationPoint* value, const QRect& frame) override;

 private:
  void drawOneSeries(DrawingSurface& dc, const TechnicalAxes& axes, const QuoteSeries& series);
  void drawValueLabels(DrawingSurface& dc, const TechnicalAxes& axes);
};

// Whether a technical kind draws the average line (the row's work1) over the price.
bool drawsAverageLine(int kind);

}  // namespace meron
