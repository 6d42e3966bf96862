// The chart pane: the black surface every chart window draws on. While the data object has
// nothing to show it displays a large white "?". CursorDrawArea adds the vertical cursor the
// user drags with the left button; FormationDrawArea adds the line the user stretches with the
// right button to add a formation. Cursor and line are drawn in NOT-XOR, so drawing them a
// second time takes them away and leaves the chart as it was.
//
// A pane tells the window that hosts it about the user's actions through PaneOwner; the
// concrete panes of the chart windows supply the geometry (where the cursor stands, how pane
// points become chart values).
#pragma once

#include <QPoint>
#include <QRect>
#include <functional>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/formation.h"
#include "platform/drawing_surface.h"

namespace meron {

class PaneOwner {
 public:
  virtual ~PaneOwner() = default;
  // The user moved the cursor to `index`; the window moves it through its info floater.
  virtual void cursorMoved(int index) = 0;
  // The user stretched a line between two chart points; false when it could not be added.
  virtual bool addFormation(const FormationPoint& start, const FormationPoint& end) = 0;
  virtual void drawFormations(DrawingSurface& dc) = 0;
};

// The default beep of the panes; replaceable so that tests can hear it.
using BeepFunction = std::function<void()>;
BeepFunction SetPaneBeep(BeepFunction beep);
void PaneBeep();

class DrawArea : public BackingStore {
 public:
  explicit DrawArea(QWidget* parent);

  // Whether the chart has something to draw; asked once after every size change.
  bool ready();
  // Forgets the cached answer of isReady(), for a data object that changed.
  void readyChanged() { readyValid_ = false; }

  virtual void setCursor(int index) = 0;

  // Draws at once into the pane's picture, outside a paint event (a window device context).
  void drawNow(const std::function<void(DrawingSurface&)>& draw);

 protected:
  virtual void drawChart(DrawingSurface& dc) = 0;
  virtual bool isReady() = 0;

  void paintSurface(DrawingSurface& dc) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void drawQuestionMark(DrawingSurface& dc);

  bool readyValid_ = false;
  bool ready_ = false;
  QSize readySize_;
};

struct CursorLine {
  int x = 0;
  int top = 0;
  int bottom = 0;
};

class CursorDrawArea : public DrawArea {
 public:
  CursorDrawArea(QWidget* parent, PaneOwner* owner);

  int cursorIndex() const { return cursorIndex_; }
  void setCursor(int index) override;
  bool dragging() const { return dragging_; }
  bool stretching() const { return stretching_; }

 protected:
  // Draws the cursor when there is one; a concrete pane draws its chart first.
  void drawChart(DrawingSurface& dc) override;
  // Where the line of the current cursorIndex() stands; false when it cannot be drawn.
  virtual bool cursorLine(CursorLine* line) = 0;
  // Turns a mouse x into a cursor position and reports it through reportCursor().
  virtual void cursorToMouse(int x) = 0;
  void reportCursor(int index);

  void drawCursor(DrawingSurface& dc);
  PaneOwner* owner() const { return owner_; }
  // A picture drawn anew while a line is stretched gets the line again, so that the next
  // NOT-XOR removes it instead of drawing it a second time.
  void paintSurface(DrawingSurface& dc) override;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  // The rubber-band line, for FormationDrawArea.
  void drawStretchLine(DrawingSurface& dc);
  bool stretching_ = false;
  QPoint anchor_;
  QPoint end_;
  bool dragging_ = false;

 private:
  PaneOwner* owner_;
  int cursorIndex_ = -1;
};

class FormationDrawArea : public CursorDrawArea {
 public:
  FormationDrawArea(QWidget* parent, PaneOwner* owner);

  // The width and height in pixels available for the data; the data objects lay out by it.
  virtual PlotSize plotSize() const = 0;
  virtual int plotHeight() const = 0;
  // The pane points of a formation's two ends; false when it cannot be drawn now.
  virtual bool formationToPane(const FormationPoint& start, const FormationPoint& end, QPoint* p1,
                               QPoint* p2) = 0;
  // Draws one formation: a solid line 2 pixels wide in RGB(80, 220, 70).
  void drawFormation(DrawingSurface& dc, const FormationPoint& start, const FormationPoint& end);

 protected:
  void drawChart(DrawingSurface& dc) override;
  virtual void plotFrame(QRect* frame) = 0;
  virtual void drawContent(DrawingSurface& dc) = 0;
  virtual bool formationsAllowed() { return true; }
  virtual bool canConvert() { return true; }
  // Turns a pane point into a chart position and value; false, or a value of kMissingValue,
  // when that is impossible there.
  virtual bool pointToValue(QPoint point, FormationPoint* value, const QRect& frame) = 0;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void finishStretch();
};

}  // namespace meron
