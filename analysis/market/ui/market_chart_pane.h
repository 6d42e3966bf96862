// The panes of the market chart windows, on the frame of the session charts: each visible
// session owns a column `density` pixels wide whose middle carries the line points, and the
// value plot is the whole plot above the horizontal axis.
//
// ColumnsChartPane draws the lines of the relative strength (kind 15), the comparison (17) and
// the A/D line (18) on the data's lower .. upper axis: a value v stands at
// y = bottom - 10 - (H - 20) x (v - lower) / (upper - lower); a formation's ends lie on the
// visible sessions. The relative strength, a ratio of two averages that may be far from 1, is
// labelled with three significant digits, so that the label of a small one (0.000498) keeps
// close to the margin. OrdersChartPane draws the turnover bars and the average order line of kind
// 22 on their two scales; it takes no formations.
#pragma once

#include <string>

#include "analysis/framework/ui/chart_frame_pane.h"
#include "analysis/market/market_chart_values.h"
#include "analysis/market/orders_data.h"
#include "analysis/market/session_columns_data.h"

namespace meron {

// The label of the relative strength's value in the floater: 300-359 have no word for it.
inline constexpr int kRelativeStrengthLabel = 2300;  // "Siła względna:"
// A relative strength rounded to `digits` significant digits (4: "0.01089", "1.5"), "??"
// when unknown.
std::string relativeStrengthText(Real strength, int digits);

class ColumnsChartPane : public DataFramePane<SessionColumnsData> {
 public:
  using DataFramePane<SessionColumnsData>::DataFramePane;

  // The y of value v on the axis.
  int valueY(const ColumnsAxes& axes, Real v) const;
  std::vector<ValueLabel> valueLabels() const override;

 protected:
  bool valueToY(Real v, int* y) override;
  bool valueAtY(int y, Real* value) override;
  bool formationSession(int x, int* session) const override { return sessionAt(x, session); }
  void drawSeries(DrawingSurface& dc) override;
};

class OrdersChartPane : public DataFramePane<OrdersData> {
 public:
  using DataFramePane<OrdersData>::DataFramePane;
  std::vector<ValueLabel> valueLabels() const override;

 protected:
  bool formationsAllowed() override { return false; }
  bool canConvert() override { return false; }
  bool valueToY(Real, int*) override { return false; }
  bool valueAtY(int, Real*) override { return false; }
  void drawSeries(DrawingSurface& dc) override;
};

}  // namespace meron
