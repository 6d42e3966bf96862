// PointFigurePane: the pane of the point and figure chart (kind 30). It has no time axis: a
// vertical price axis at x = 55 with its arrow and labels, and the columns of the window's
// PointFigureData as red crosses (rising) and circles (falling), one box per row, boxSize
// pixels square, the filled circle marking the start. The rows always fill the height between
// the margins (15 pixels at the bottom, 15 plus 20 at the top); as many columns as fit are
// shown, the newest at the right, so the oldest are cut off on the left when there are more.
//
// With the right button the user stretches green trend lines over the chart. They are kept in
// chart units, a column number and a height (0 at the bottom line, 1 at the top of the rows),
// so that they follow their columns when the pane is resized; the pane owns them, nothing
// stores them, and the window drops them whenever it computes the chart again. The pane has no
// cursor. While the rows do not fit (a box under one pixel), the pane is not wider than 200
// pixels, or the chart has no price to start from, it shows its "?" and takes no line.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "analysis/framework/ui/draw_area.h"
#include "analysis/technical/point_figure_data.h"

namespace meron {

class PointFigurePane : public FormationDrawArea {
 public:
  static constexpr int kAxisX = 55;
  static constexpr int kBottomMargin = 15;
  static constexpr int kTopMargin = 15;

  // A point of a trend line: `position` is the column (0 the oldest), `value` the height.
  using ColumnPoint = FormationPoint;
  struct TrendLine {
    ColumnPoint from;
    ColumnPoint to;
  };

  // `source` answers the window's current data object (or null) whenever the pane draws.
  using DataSource = std::function<const PointFigureData*()>;
  PointFigurePane(QWidget* parent, DataSource source);
  ~PointFigurePane() override;

  // Fits the rows and columns to the pane's size: after every computation and resize.
  void layoutPane();
  // Pixels per box and column, 0 when the rows do not fit; the oldest columns not shown.
  int boxSize() const { return boxSize_; }
  int scroll() const { return scroll_; }

  // Newest first.
  const std::vector<TrendLine>& trendLines() const { return trendLines_; }
  void clearTrendLines() { trendLines_.clear(); }

  // The pixel of a chart point (a column's centre) and the chart point of a pixel.
  QPoint pixelOf(const ColumnPoint& point) const;
  ColumnPoint pointOf(QPoint pixel) const;

  void setCursor(int) override {}
  PlotSize plotSize() const override { return {width(), height()}; }
  int plotHeight() const override { return height(); }
  bool formationToPane(const FormationPoint& start, const FormationPoint& end, QPoint* p1,
                       QPoint* p2) override;

 protected:
  bool isReady() override;
  void plotFrame(QRect* frame) override { *frame = rect(); }
  void drawContent(DrawingSurface& dc) override;
  bool cursorLine(CursorLine*) override { return false; }
  void cursorToMouse(int) override {}
  bool pointToValue(QPoint point, FormationPoint* value, const QRect& frame) override;

  // The left button has no part in this chart.
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class TrendLineOwner;
  PointFigurePane(QWidget* parent, DataSource source, std::unique_ptr<TrendLineOwner> owner);
  const PointFigureData* chart() const { return source_ ? source_() : nullptr; }

  int bottom() const { return height() - kBottomMargin; }
  // The height of all the rows together, in pixels.
  int range() const;
  void drawScale(DrawingSurface& dc, const PointFigureData& chart);
  void drawColumns(DrawingSurface& dc, const PointFigureData& chart);
  void drawBox(DrawingSurface& dc, int row, int column, bool cross);
  void drawTrendLine(DrawingSurface& dc, const TrendLine& line);
  bool addTrendLine(const ColumnPoint& from, const ColumnPoint& to);

  std::unique_ptr<TrendLineOwner> trendLineOwner_;
  DataSource source_;
  int boxSize_ = 0;
  int scroll_ = 0;
  std::vector<TrendLine> trendLines_;
};

}  // namespace meron
