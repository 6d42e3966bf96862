/*
 * Paints panes into a kept picture and turns mouse input into cursor moves and formation lines. A
 * full paint passes through paintSurface() to drawChart(), or to a question mark while the pane is
 * not ready; small changes go straight into the picture through drawNow(). Cursor and stretch
 * lines invert the pixels beneath, so each is removed by drawing it again at its old place before
 * its position changes. The flags dragging_ and stretching_ keep the two mouse actions apart.
 */
#include "analysis/framework/ui/draw_area.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <algorithm>

#include "platform/fonts.h"

namespace meron {

namespace {

BeepFunction& beepFunction() {
  // A local static is built on first use, so it works even when called during the start-up of
  // other static objects.
  static BeepFunction beep = [] { QApplication::beep(); };
  return beep;
}

const QColor kFormationColour(80, 220, 70);

}  // namespace

// Returns the replaced function, so a caller can put it back later. An empty function silences the
// panes, because PaneBeep() tests for it.
BeepFunction SetPaneBeep(BeepFunction beep) {
  BeepFunction previous = beepFunction();
  beepFunction() = std::move(beep);
  return previous;
}

void PaneBeep() {
  if (beepFunction()) beepFunction()();
}

// ---- DrawArea ----

// The panes share one picture: mostly one chart is in front, and a window then costs no picture
// of its own to open.
DrawArea::DrawArea(QWidget* parent) : BackingStore(parent, &SharedPicture::charts()) {
  setObjectName(QStringLiteral("MERON_DRAWAREA"));
  QPalette black = palette();
  black.setColor(backgroundRole(), Qt::black);
  setPalette(black);
  setAutoFillBackground(false);
}

bool DrawArea::ready() {
  // A widget resized while hidden hears of it only when shown; the size tells it now.
  if (!readyValid_ || readySize_ != size()) {
    readySize_ = size();
    // isReady() is asked once and its answer kept until the size changes or readyValid_ is
    // cleared.
    ready_ = isReady();
    readyValid_ = true;
  }
  return ready_;
}

void DrawArea::drawNow(const std::function<void(DrawingSurface&)>& draw) {
  QImage& picture = image();
  {
    // The inner block ends the painter before update() asks for the picture to be shown.
    QPainter painter(&picture);
    painter.setFont(font());
    DrawingSurface dc(&painter);
    draw(dc);
  }
  update();
}

void DrawArea::paintSurface(DrawingSurface& dc) {
  if (ready()) {
    drawChart(dc);
  } else {
    drawQuestionMark(dc);
  }
}

void DrawArea::resizeEvent(QResizeEvent* event) {
  // The answer is discarded before the base handler runs, so anything that asks during it gets a
  // fresh one.
  readyValid_ = false;
  BackingStore::resizeEvent(event);
}

void DrawArea::drawQuestionMark(DrawingSurface& dc) {
  // The face of the application's font, as tall as the pane and half as wide on average.
  QFont font = ApplicationBoldFont();
  int height = std::max(1, this->height());
  // A font description's height is the cell's (ascent and descent), not the em's.
  font.setPixelSize(height);
  int cell = QFontMetrics(font).height();
  // Scales the pixel size so that the whole cell fits the pane: if a size of 200 gives a cell of
  // 240, the new size is 200 * 200 / 240 = 166.
  if (cell > 0) font.setPixelSize(std::max(1, height * height / cell));
  int average = QFontMetrics(font).averageCharWidth();
  // The stretch is a percentage: a pane 300 wide and an average character of 80 give 150 * 100 /
  // 80 = 187. The clamp keeps it in the range QFont accepts.
  if (average > 0) font.setStretch(std::clamp(this->width() / 2 * 100 / average, 1, 4000));
  dc.setFont(font);
  dc.setTextColour(Qt::white);
  dc.setTextAlign(kAlignCenter | kAlignTop);
  dc.text(this->width() / 2, 0, QStringLiteral("?"));
}

// ---- CursorDrawArea ----

CursorDrawArea::CursorDrawArea(QWidget* parent, PaneOwner* owner)
    : DrawArea(parent), owner_(owner) {}

void CursorDrawArea::drawChart(DrawingSurface& dc) {
  if (cursorIndex_ >= 0) drawCursor(dc);
}

void CursorDrawArea::paintSurface(DrawingSurface& dc) {
  DrawArea::paintSurface(dc);
  // The stretch line goes on last, over the finished chart, so that inverting it again later
  // restores exactly those pixels.
  if (stretching_) drawStretchLine(dc);
}

void CursorDrawArea::drawCursor(DrawingSurface& dc) {
  CursorLine line;
  if (!cursorLine(&line)) return;
  // With a black pen this mode inverts what it covers, which keeps the line visible on any
  // content. Copy is restored for whatever is drawn next.
  dc.setRasterOp(RasterOp::NotXor);
  dc.setPen(PenStyle::Solid, Qt::black, 1);
  dc.line(line.x, line.top, line.x, line.bottom);
  dc.setRasterOp(RasterOp::Copy);
}

void CursorDrawArea::setCursor(int index) {
  // A pane that is not ready shows no cursor line to erase, so the index is just remembered for
  // the next full paint.
  if (!ready()) {
    cursorIndex_ = index;
    return;
  }
  drawNow([&](DrawingSurface& dc) {
    // The old line must be erased before the index changes, since drawCursor() takes its position
    // from the stored index. A negative index means no cursor.
    if (cursorIndex_ >= 0) drawCursor(dc);
    cursorIndex_ = index;
    if (cursorIndex_ >= 0) drawCursor(dc);
  });
}

void CursorDrawArea::reportCursor(int index) {
  if (owner_ != nullptr) owner_->cursorMoved(index);
}

void CursorDrawArea::drawStretchLine(DrawingSurface& dc) {
  dc.setRasterOp(RasterOp::NotXor);
  dc.setPen(PenStyle::Solid, Qt::black, 1);
  dc.line(anchor_.x(), anchor_.y(), end_.x(), end_.y());
  dc.setRasterOp(RasterOp::Copy);
}

void CursorDrawArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (stretching_ || !ready()) {
    PaneBeep();
    return;
  }
  cursorToMouse(event->position().toPoint().x());
  dragging_ = true;
  // Qt keeps sending the moves to the pressed widget while the button is held, also beyond
  // its edges, which is the capture the drag needs.
}

void CursorDrawArea::mouseMoveEvent(QMouseEvent* event) {
  QPoint point = event->position().toPoint();
  if (dragging_) cursorToMouse(point.x());
  if (stretching_) {
    drawNow([&](DrawingSurface& dc) {
      // Drawn first at the old end to erase, then at the new one; assigning end_ earlier would
      // leave the old line standing.
      drawStretchLine(dc);
      end_ = point;
      drawStretchLine(dc);
    });
  }
}

void CursorDrawArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

// ---- FormationDrawArea ----

FormationDrawArea::FormationDrawArea(QWidget* parent, PaneOwner* owner)
    : CursorDrawArea(parent, owner) {}

void FormationDrawArea::drawChart(DrawingSurface& dc) {
  drawContent(dc);
  if (cursorIndex() >= 0) drawCursor(dc);
  if (owner() != nullptr) owner()->drawFormations(dc);
}

void FormationDrawArea::drawFormation(DrawingSurface& dc, const FormationPoint& start,
                                      const FormationPoint& end) {
  QPoint p1, p2;
  // A formation that cannot be placed on the pane is left out.
  if (!formationToPane(start, end, &p1, &p2)) return;
  dc.setRasterOp(RasterOp::Copy);
  dc.setPen(PenStyle::Solid, kFormationColour, 2);
  dc.line(p1.x(), p1.y(), p2.x(), p2.y());
}

void FormationDrawArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    CursorDrawArea::mousePressEvent(event);
    return;
  }
  // A right press during a cursor drag is refused with a beep, just as a left press is during a
  // stretch. Where formations are not allowed, the press is ignored silently.
  if (dragging_ || !ready()) {
    PaneBeep();
    return;
  }
  if (!formationsAllowed()) return;
  stretching_ = true;
  anchor_ = end_ = event->position().toPoint();
  drawNow([&](DrawingSurface& dc) { drawStretchLine(dc); });
}

void FormationDrawArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    CursorDrawArea::mouseReleaseEvent(event);
    return;
  }
  if (!stretching_) return;
  drawNow([&](DrawingSurface& dc) { drawStretchLine(dc); });
  stretching_ = false;
  // A click without movement leaves both ends equal and makes no formation.
  if (end_ != anchor_) finishStretch();
}

void FormationDrawArea::finishStretch() {
  QRect frame;
  plotFrame(&frame);
  FormationPoint start, end;
  // The tests stop at the first failure, so no point is converted unless canConvert() agrees. Both
  // ends need a value that is not missing; a failed conversion and a refusal by the owner end in
  // the same beep.
  bool converted = canConvert() && pointToValue(anchor_, &start, frame) &&
                   pointToValue(end_, &end, frame) && !isMissing(start.value) &&
                   !isMissing(end.value);
  if (!converted || owner() == nullptr || !owner()->addFormation(start, end)) PaneBeep();
}

}  // namespace meron
