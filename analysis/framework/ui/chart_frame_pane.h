// ChartFramePane: the frame every session chart draws on. Of its data the frame knows only the
// visible sessions: the first, their count and the density d, the width of one session's column
// (the visible session with index i owns x = 45 + i d ... 45 + i d + d + 1, its point stands at
// the column's centre). From them the frame lays out the plot (left margin 45, the horizontal
// axis two text lines above the bottom, both axes with their arrows and the caption "Sesje"),
// draws the dotted grid, the session numbers under the axis, the ticks of the value axis and
// the cursor, answers which session a pane x falls on, and turns formations into pane points
// and back. Nothing of the data is drawn outside the plot: the lines that may leave it (a band
// around an average, a formation reaching beyond the chart's range) are cut at its edges.
//
// A chart kind supplies its visible sessions, its value scale (where a value stands on the pane
// and what value a pane height stands for) and the labels of its value axis, and draws its
// series over the frame. A kind with an indicator band under its value plot gives the band's
// height: the plot above shrinks by it, the grid covers the band too, and a formation end
// inside the band has a negative band coordinate (bandValueAt, bandY).
//
// The chart is drawn at any size at which it fits: a session's column across the plot, a plot
// at least a text line high, and room within the pane for the chief labels of its value axis
// (rank 0: the top of each scale), each a text line from the next on its side. The other labels
// are drawn where they keep that distance from those placed before them, in order of rank, so a
// low pane shows fewer of them; their ticks stay. A pane with data but without that room says
// in words what it lacks, width or height; the "?" stays for a pane with nothing to show.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "analysis/framework/ui/draw_area.h"
#include "platform/fonts.h"

namespace meron {

class ChartFramePane : public FormationDrawArea {
 public:
  static constexpr int kLeftMargin = 45;
  static constexpr int kRightMargin = 30;
  static constexpr int kTopEnd = 10;
  static constexpr int kArrowLength = 14;
  // The lowest plot (above the axis, with any band) a chart is drawn in.
  static constexpr int kMinPlotHeight = kTextHeight;

  // The visible sessions first ... first + count - 1; a count or density of 0 shows nothing.
  struct Sessions {
    int first = 0;
    int count = 0;
    int density = 0;
  };

  // A label of the value axis: its tick at pane height y and its text (none when empty), left
  // of the vertical axis or, on the right side, right of the plot; rank 0 for a chief label,
  // higher for those left out first.
  struct ValueLabel {
    int y = 0;
    QString text;
    QColor colour;
    int rank = 0;
    bool right = false;
  };

  // What the pane lacks to draw its chart.
  enum class Room { kEnough, kTooNarrow, kTooLow };

  ChartFramePane(QWidget* parent, PaneOwner* owner);

  Room room() const;
  // The labels of the value axis for the data as laid out now; none by default.
  virtual std::vector<ValueLabel> valueLabels() const { return {}; }
  // Those whose text is drawn: by rank, each a text line from the ones placed before it on its
  // side and within the pane. False in `chiefPlaced` when a label of rank 0 had no room.
  std::vector<ValueLabel> placedLabels(bool* chiefPlaced = nullptr) const;

  // Where the grid setting comes from; by default the window host's.
  void setGridSource(std::function<bool()> gridOn) { gridOn_ = std::move(gridOn); }

  // The room the data lay out in: the plot above the band, right of the vertical axis.
  PlotSize plotSize() const override;
  int plotHeight() const override;
  bool formationToPane(const FormationPoint& start, const FormationPoint& end, QPoint* p1,
                       QPoint* p2) override;

  // The horizontal axis line.
  int axisY() const;
  // B, the bottom line of the value plot: the axis line, or the band's top in a split pane.
  int plotBottom() const;
  // The indicator band between the value plot and the axis: from bandTop() to bandBottom().
  int bandTop() const { return plotBottom(); }
  int bandBottom() const { return axisY(); }
  // The room the data are laid out in (plotSize()): right of the vertical axis, from B up;
  // with the band below it down to the axis.
  QRect valueRoom() const;
  QRect plotRoom() const;
  // The x of the centre of a visible session's column.
  int sessionX(int session) const;
  // The visible session whose column holds pane x; false left of the axis or beyond the last.
  bool sessionAt(int x, int* session) const;

  // A tick on the vertical axis at height y, with its label (none when empty) standing centred
  // on it left of the axis.
  static void drawValueTick(DrawingSurface& dc, int y, const QString& text, const QColor& colour);
  // A pixel coordinate from a real one, truncated and kept inside +-30000, the range the
  // drawing rules were made for; a value that is not a number becomes +30000.
  static int toPixel(Real v);
  // Cuts the segment to its part inside `room` (edges included), moving the ends along it;
  // false when no part of it lies inside.
  static bool clipToRoom(const QRect& room, int& x1, int& y1, int& x2, int& y2);

 protected:
  virtual Sessions sessions() const = 0;
  // The height of the value plot over B (the plot frame's height); by default the whole plot.
  virtual int valueHeight() const;
  // The height of the indicator band, 0 for none.
  virtual int bandHeight() const { return 0; }
  // Whether the band's zero line lies in its middle (else on its bottom); the grid starts there.
  virtual bool bandZeroInMiddle() const { return false; }
  // The kind's value scale for formations: the y of value v, and the value of pane height y
  // (false, or kMissingValue, when there is none now).
  virtual bool valueToY(Real v, int* y) = 0;
  virtual bool valueAtY(int y, Real* value) = 0;
  // The session a formation's end at pane x belongs to: the column under x, also beyond the
  // visible sessions, so that a line can be stretched past the newest one.
  virtual bool formationSession(int x, int* session) const;
  // What the kind draws over the frame, after the grid and axes, before the value labels and
  // the session numbers.
  virtual void drawSeries(DrawingSurface& dc) = 0;
  // The label under the axis of a visible column: its session's number. A chart whose columns
  // stand for more than one session (the period charts) names the session that ends each.
  virtual QString columnLabel(int session) const { return QString::number(session); }
  // The caption at the end of the horizontal axis: what its columns are ("Sesje").
  virtual QString axisCaption() const;

  // Whether pane height y lies in the band, below the value plot.
  bool inBand(int y) const { return y > plotBottom() && bandHeight() > 0; }
  // The band coordinate of a pane height y in the band, -(e + 2c - (y - B)) / 4c with c half
  // the band's height and e the band's height plus two text lines: negative all through the
  // band, so that a negative value marks a point there; nothing when the band has no room.
  std::optional<Real> bandValueAt(int y) const;
  // The y, not yet truncated, of a band coordinate; nothing for a value of the plot above (not
  // negative) or when the band has no room.
  std::optional<Real> bandY(Real v) const;

  bool isReady() override;
  // A pane without room for its data says so instead of drawing the chart.
  void paintSurface(DrawingSurface& dc) override;
  void plotFrame(QRect* frame) override;
  void drawContent(DrawingSurface& dc) override;
  bool cursorLine(CursorLine* line) override;
  void cursorToMouse(int x) override;
  bool pointToValue(QPoint point, FormationPoint* value, const QRect& frame) override;

  // The plot with the band, above the axis and below the top arrow.
  int framePlotHeight() const;

 private:
  void drawGrid(DrawingSurface& dc);
  void drawAxes(DrawingSurface& dc);
  void drawValueLabels(DrawingSurface& dc);
  void drawSessionNumbers(DrawingSurface& dc);
  void drawLackOfRoom(DrawingSurface& dc, Room room);

  std::function<bool()> gridOn_;
};

// A frame over a data object that lays out the visible sessions itself: firstVisible(),
// visibleCount() and params().density.
template <class Data>
class DataFramePane : public ChartFramePane {
 public:
  using ChartFramePane::ChartFramePane;

  // The data object the pane draws; null for none. Not owned.
  void setData(const Data* data) {
    data_ = data;
    readyChanged();
  }
  const Data* data() const { return data_; }

 protected:
  Sessions sessions() const override {
    if (data_ == nullptr) return {};
    return {data_->firstVisible(), data_->visibleCount(), data_->params().density};
  }

 private:
  const Data* data_ = nullptr;
};

// One line of a chart: consecutive points joined, a missing value bridged by not adding it;
// when given a room, only what lies inside it is drawn.
class ChartPolyline {
 public:
  ChartPolyline(PenStyle style, QColor colour, int width)
      : style_(style), colour_(colour), width_(width) {}
  ChartPolyline(PenStyle style, QColor colour, int width, const QRect& room)
      : style_(style), colour_(colour), width_(width), room_(room) {}
  void add(DrawingSurface& dc, int x, int y);

 private:
  PenStyle style_;
  QColor colour_;
  int width_;
  std::optional<QRect> room_;
  std::optional<QPoint> last_;
};

}  // namespace meron
