// ChartFramePane: the pane of the session charts laid out by a ChartData: the plot geometry
// (left margin 45, the bottom margin of two text lines, the axes with their arrows and the
// caption "Sesje"), the dotted grid, the session labels, the cursor on the visible sessions and
// the conversions between pane points and sessions and prices that formations need. A chart
// kind draws its series over the frame by overriding drawSeries().
#pragma once

#include <functional>

#include "analysis/framework/ui/draw_area.h"

namespace meron {

class ChartData;

// The axes every session chart draws, in white, for a pane `width` pixels wide whose horizontal
// axis lies at y = `bottom`: both axes with their arrows and the caption "Sesje".
void drawSessionAxes(DrawingSurface& dc, int width, int bottom);
// The x of the centre of the column of the visible session with index `index`.
inline int sessionColumnCentre(int index, int density) { return 45 + index * density + density / 2; }
// The session numbers under the horizontal axis with their ticks, starting with the newest and
// skipping as many sessions after each label as keep 10 pixels to the next.
void drawSessionNumbers(DrawingSurface& dc, int firstVisible, int visibleCount, int density,
                        int bottom);

class ChartFramePane : public FormationDrawArea {
 public:
  static constexpr int kLeftMargin = 45;
  static constexpr int kRightMargin = 30;
  static constexpr int kTopEnd = 10;
  static constexpr int kArrowLength = 14;
  static constexpr int kMinPlotWidth = 161;
  static constexpr int kMinPlotHeight = 121;

  ChartFramePane(QWidget* parent, PaneOwner* owner);

  // The data object the pane draws; null for none. Not owned.
  void setData(const ChartData* data);
  const ChartData* data() const { return data_; }
  // Where the grid setting comes from; by default the window host's.
  void setGridSource(std::function<bool()> gridOn) { gridOn_ = std::move(gridOn); }

  PlotSize plotSize() override;
  int plotHeight() override;
  bool formationToPane(const FormationPoint& start, const FormationPoint& end, QPoint* p1,
                       QPoint* p2) override;

  // The geometry of the price plot: B, its bottom line, and H, its height.
  int bottomMargin() const;
  int priceBottom() const;
  int priceHeight() const;
  // The x of the centre of a visible session's column.
  int sessionX(int session) const;

 protected:
  bool isReady() override;
  void plotFrame(QRect* frame) override;
  void drawContent(DrawingSurface& dc) override;
  bool cursorLine(CursorLine* line) override;
  void cursorToMouse(int x) override;
  bool pointToValue(QPoint point, FormationPoint* value, const QRect& frame) override;

  // The height of the indicator band between the price plot and the session axis, 0 for none.
  virtual int bandHeight() const;
  // What the kind draws over the frame; the frame alone draws nothing here.
  virtual void drawSeries(DrawingSurface& dc);

 private:
  const ChartData* data_ = nullptr;
  std::function<bool()> gridOn_;
};

}  // namespace meron
