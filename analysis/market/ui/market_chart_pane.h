// The panes of the market chart windows, on the frame of the session charts (left margin 45,
// the horizontal axis two text lines above the bottom, the axes with their arrows, the caption
// "Sesje" and the session numbers): each visible session owns a slot `density` pixels wide whose
// middle carries the line points.
//
// ColumnsChartPane draws the lines of the relative strength (kind 15), the comparison (17) and
// the A/D line (18) on the data's lower .. upper axis: a value v stands at
// y = bottom - 10 - (H - 20) x (v - lower) / (upper - lower). OrdersChartPane draws the
// turnover bars and the average order line of kind 22 on their two scales; it takes no
// formations.
#pragma once

#include <functional>

#include "analysis/framework/ui/draw_area.h"
#include "analysis/market/market_chart_values.h"

namespace meron {

class SessionColumnsData;
class OrdersData;

class MarketChartPane : public FormationDrawArea {
 public:
  MarketChartPane(QWidget* parent, PaneOwner* owner);

  PlotSize plotSize() override;
  int plotHeight() override;
  // The horizontal axis line.
  int bottom() const;
  // The x of the middle of a visible session's slot.
  int sessionX(int session) const;

 protected:
  // The visible sessions and the density of the data shown; count 0 for none.
  virtual void visible(int* first, int* count, int* density) const = 0;
  // What the kind draws over the frame.
  virtual void drawLines(DrawingSurface& dc) = 0;

  bool isReady() override;
  void plotFrame(QRect* frame) override;
  void drawContent(DrawingSurface& dc) override;
  bool cursorLine(CursorLine* line) override;
  void cursorToMouse(int x) override;
  // The session of a pane x, or false outside the visible sessions.
  bool sessionAt(int x, int* session) const;
};

class ColumnsChartPane : public MarketChartPane {
 public:
  using MarketChartPane::MarketChartPane;

  void setData(const SessionColumnsData* data);
  const SessionColumnsData* data() const { return data_; }
  // The y of value v on the axis.
  int valueY(const ColumnsAxes& axes, Real v) const;

  bool formationToPane(const FormationPoint& start, const FormationPoint& end, QPoint* p1,
                       QPoint* p2) override;

 protected:
  void visible(int* first, int* count, int* density) const override;
  void drawLines(DrawingSurface& dc) override;
  bool pointToValue(QPoint point, FormationPoint* value, const QRect& frame) override;

 private:
  const SessionColumnsData* data_ = nullptr;
};

class OrdersChartPane : public MarketChartPane {
 public:
  using MarketChartPane::MarketChartPane;

  void setData(const OrdersData* data);
  const OrdersData* data() const { return data_; }

  bool formationToPane(const FormationPoint&, const FormationPoint&, QPoint*, QPoint*) override {
    return false;
  }

 protected:
  void visible(int* first, int* count, int* density) const override;
  void drawLines(DrawingSurface& dc) override;
  bool formationsAllowed() override { return false; }
  bool canConvert() override { return false; }
  bool pointToValue(QPoint, FormationPoint*, const QRect&) override { return false; }

 private:
  const OrdersData* data_ = nullptr;
};

}  // namespace meron
