// The pane of the period charts (kinds 19, 20, 21) on the frame of the session charts: each
// visible period owns a column `density` pixels wide, labelled under the axis with the session
// that ends it. A period shows its volume bar from the price plot's bottom over a third of the
// plot, its price bar (a 2-pixel line from the lowest to the highest price with a 4-pixel tick
// to the right at the close) and, in kinds 20 and 21, the close average over the bars and the
// indicator in a band below the price, 2/5 of the plot high. A formation's value is a price, or
// the band coordinate for an end inside the band; its position is a period number.
#pragma once

#include "analysis/framework/ui/chart_frame_pane.h"
#include "analysis/market/period_chart_values.h"
#include "analysis/market/period_data.h"

namespace meron {

class PeriodChartPane : public DataFramePane<PeriodData> {
 public:
  using DataFramePane<PeriodData>::DataFramePane;

  // The y of a price on the price plot, and of an indicator value in the band.
  int priceY(const PeriodAxes& axes, Real price) const;
  int indicatorY(const PeriodAxes& axes, Real value) const;

 protected:
  int bandHeight() const override;
  bool bandZeroInMiddle() const override;
  bool valueToY(Real v, int* y) override;
  bool valueAtY(int y, Real* value) override;
  void drawSeries(DrawingSurface& dc) override;
  QString columnLabel(int period) const override;

 private:
  void drawValueLabels(DrawingSurface& dc, const PeriodAxes& axes);
};

}  // namespace meron
