#include "analysis/framework/ui/chart_frame_pane.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/ui/window_host.h"
#include "platform/fonts.h"
#include "util/messages.h"
#include "widgets/chart_drawing.h"

namespace meron {

namespace {

constexpr int kAxisOverhang = 5;
constexpr int kArrowHalfWidth = 5;
// One and a half arrow lengths kept free beyond the plot on both axes.
constexpr int kArrowRoom = 21;

}  // namespace

ChartFramePane::ChartFramePane(QWidget* parent, PaneOwner* owner)
    : FormationDrawArea(parent, owner), gridOn_([this] {
        const WindowHost* host = HostOf(this);
        return host != nullptr && host->gridShown();
      }) {}

int ChartFramePane::toPixel(Real v) {
  if (!(v < 30000)) return 30000;
  if (!(v > -30000)) return -30000;
  return static_cast<int>(std::trunc(v));
}

bool ChartFramePane::clipToRoom(const QRect& room, int& x1, int& y1, int& x2, int& y2) {
  // The part of the segment p1 + t (p2 - p1) with t in [enter, leave] lies inside.
  const double dx = x2 - x1, dy = y2 - y1;
  const double towards[4] = {-dx, dx, -dy, dy};
  const double within[4] = {
      static_cast<double>(x1 - room.left()), static_cast<double>(room.right() - x1),
      static_cast<double>(y1 - room.top()), static_cast<double>(room.bottom() - y1)};
  double enter = 0, leave = 1;
  for (int i = 0; i < 4; ++i) {
    if (towards[i] == 0) {
      if (within[i] < 0) return false;
      continue;
    }
    const double t = within[i] / towards[i];
    if (towards[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  if (enter > leave) return false;
  const int fromX = x1, fromY = y1;
  if (leave < 1) {
    x2 = static_cast<int>(std::lround(fromX + leave * dx));
    y2 = static_cast<int>(std::lround(fromY + leave * dy));
  }
  if (enter > 0) {
    x1 = static_cast<int>(std::lround(fromX + enter * dx));
    y1 = static_cast<int>(std::lround(fromY + enter * dy));
  }
  return true;
}

void ChartFramePane::drawValueTick(DrawingSurface& dc, int y, const QString& text,
                                   const QColor& colour) {
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  dc.line(kLeftMargin - kAxisOverhang, y, kLeftMargin + 2, y);
  if (text.isEmpty()) return;
  dc.setTextColour(colour);
  // A label wider than the margin (a large percent of an indicator) starts at the pane's edge
  // rather than losing its first characters there.
  constexpr int kLabelRight = kLeftMargin - 7;
  if (dc.textExtent(text).width() > kLabelRight) {
    dc.setTextAlign(kAlignLeft | kAlignBottom);
    dc.text(0, y + kTextHeight / 2, text);
    return;
  }
  dc.setTextAlign(kAlignRight | kAlignBottom);
  dc.text(kLabelRight, y + kTextHeight / 2, text);
}

// ---- Geometry ----

int ChartFramePane::axisY() const { return height() - 2 * kTextHeight; }

int ChartFramePane::framePlotHeight() const { return axisY() - kTopEnd - kArrowRoom; }

PlotSize ChartFramePane::plotSize() const {
  return {width() - kLeftMargin - kRightMargin - kArrowRoom, plotHeight()};
}

int ChartFramePane::plotHeight() const { return framePlotHeight() - bandHeight(); }

int ChartFramePane::plotBottom() const { return axisY() - bandHeight(); }

int ChartFramePane::valueHeight() const { return plotHeight(); }

QRect ChartFramePane::valueRoom() const {
  const int b = plotBottom();
  return QRect(QPoint(kLeftMargin, b - plotHeight()), QPoint(kLeftMargin + plotSize().width, b));
}

QRect ChartFramePane::plotRoom() const {
  QRect room = valueRoom();
  room.setBottom(axisY());
  return room;
}

bool ChartFramePane::isReady() {
  const Sessions s = sessions();
  return s.count > 0 && s.density > 0 && room() == Room::kEnough;
}

ChartFramePane::Room ChartFramePane::room() const {
  // The caption "Sesje" and the arrow of the horizontal axis clear the vertical axis whenever
  // the plot holds a column.
  if (plotSize().width < std::max(sessions().density, 1)) return Room::kTooNarrow;
  if (framePlotHeight() < kMinPlotHeight) return Room::kTooLow;
  bool chiefPlaced = true;
  placedLabels(&chiefPlaced);
  return chiefPlaced ? Room::kEnough : Room::kTooLow;
}

std::vector<ChartFramePane::ValueLabel> ChartFramePane::placedLabels(bool* chiefPlaced) const {
  std::vector<ValueLabel> labels = valueLabels();
  std::stable_sort(labels.begin(), labels.end(),
                   [](const ValueLabel& a, const ValueLabel& b) { return a.rank < b.rank; });
  std::vector<ValueLabel> placed;
  if (chiefPlaced != nullptr) *chiefPlaced = true;
  for (const ValueLabel& label : labels) {
    if (label.text.isEmpty()) continue;
    // A label stands centred on its tick, half a text line either side.
    bool room = label.y - kTextHeight / 2 >= 0 && label.y + kTextHeight / 2 <= height();
    for (const ValueLabel& other : placed)
      if (other.right == label.right && std::abs(other.y - label.y) < kTextHeight) room = false;
    if (room) {
      placed.push_back(label);
    } else if (label.rank == 0 && chiefPlaced != nullptr) {
      *chiefPlaced = false;
    }
  }
  return placed;
}

void ChartFramePane::plotFrame(QRect* frame) {
  const int b = plotBottom();
  *frame = QRect(QPoint(kLeftMargin, b - valueHeight()),
                 QPoint(width() - kRightMargin - 2 * kArrowLength, b));
}

// ---- Sessions ----

int ChartFramePane::sessionX(int session) const {
  const Sessions s = sessions();
  return kLeftMargin + (session - s.first) * s.density + s.density / 2;
}

bool ChartFramePane::sessionAt(int x, int* session) const {
  const Sessions s = sessions();
  if (s.density <= 0 || x < kLeftMargin) return false;
  const int column = (x - kLeftMargin) / s.density;
  if (column >= s.count) return false;
  *session = s.first + column;
  return true;
}

bool ChartFramePane::formationSession(int x, int* session) const {
  const Sessions s = sessions();
  if (s.density <= 0) return false;
  *session = s.first + (x - kLeftMargin) / s.density;
  return true;
}

bool ChartFramePane::cursorLine(CursorLine* line) {
  if (sessions().count <= 0) return false;
  line->x = sessionX(cursorIndex());
  line->top = 5;
  line->bottom = axisY();
  return true;
}

void ChartFramePane::cursorToMouse(int x) {
  int session = 0;
  if (sessionAt(x, &session)) reportCursor(session);
}

// ---- Formations ----

std::optional<Real> ChartFramePane::bandValueAt(int y) const {
  const int band = bandHeight();
  const int c = band / 2;
  const int e = band + 2 * kTextHeight;
  if (c <= 0) return std::nullopt;
  return -static_cast<Real>(e + 2 * c - (y - plotBottom())) / (4 * c);
}

std::optional<Real> ChartFramePane::bandY(Real v) const {
  const int band = bandHeight();
  const int c = band / 2;
  const int e = band + 2 * kTextHeight;
  if (!(v < 0) || c <= 0) return std::nullopt;
  return plotBottom() + e + 2 * c - std::trunc(4 * c * (-v));
}

bool ChartFramePane::pointToValue(QPoint point, FormationPoint* value, const QRect&) {
  int session = 0;
  Real v = 0;
  if (!formationSession(point.x(), &session) || !valueAtY(point.y(), &v)) return false;
  // A formation keeps its sessions in 16 bits: an end in the future past the last number
  // cannot be stored (it would come back at the far left).
  if (session > kMaxSession) return false;
  value->position = static_cast<std::int16_t>(session);
  value->value = v;
  return true;
}

bool ChartFramePane::formationToPane(const FormationPoint& start, const FormationPoint& end,
                                     QPoint* p1, QPoint* p2) {
  int y1 = 0, y2 = 0;
  if (!valueToY(start.value, &y1) || !valueToY(end.value, &y2)) return false;
  int x1 = sessionX(start.position), x2 = sessionX(end.position);
  // A line may run on past the sessions shown or beyond the value range: only its part over
  // the plot is drawn.
  if (!clipToRoom(plotRoom(), x1, y1, x2, y2)) return false;
  *p1 = QPoint(x1, y1);
  *p2 = QPoint(x2, y2);
  return true;
}

// ---- Drawing ----

void ChartFramePane::paintSurface(DrawingSurface& dc) {
  // Without data (no density) or with nothing to show in room enough, the pane has its "?".
  const Room lack = sessions().density > 0 ? room() : Room::kEnough;
  if (lack == Room::kEnough || ready()) {
    FormationDrawArea::paintSurface(dc);
    return;
  }
  drawLackOfRoom(dc, lack);
}

// The words, in the normal font, centred and broken into lines as wide as the pane.
void ChartFramePane::drawLackOfRoom(DrawingSurface& dc, Room lack) {
  const QStringList words =
      QString::fromStdString(LoadText(lack == Room::kTooNarrow ? 2301 : 2302)).split(' ');
  dc.setRasterOp(RasterOp::Copy);
  dc.setFont(ApplicationFont());
  QStringList lines;
  for (const QString& word : words) {
    if (!lines.isEmpty() && dc.textExtent(lines.back() + ' ' + word).width() <= width() - 4)
      lines.back() += ' ' + word;
    else
      lines.push_back(word);
  }
  dc.setTextColour(Qt::white);
  dc.setTextAlign(kAlignCenter | kAlignTop);
  const int lineHeight = kTextHeight + 2;
  int y = std::max(0, (height() - static_cast<int>(lines.size()) * lineHeight) / 2);
  for (const QString& line : lines) {
    dc.text(width() / 2, y, line);
    y += lineHeight;
  }
}

void ChartFramePane::drawContent(DrawingSurface& dc) {
  if (gridOn_ && gridOn_()) drawGrid(dc);
  drawAxes(dc);
  drawSeries(dc);
  drawValueLabels(dc);
  drawSessionNumbers(dc);
}

// Every tick, and the texts that have room; a label on the right stands right of a tick at the
// plot's right edge.
void ChartFramePane::drawValueLabels(DrawingSurface& dc) {
  dc.setRasterOp(RasterOp::Copy);
  dc.setFont(ApplicationFont());
  const int right = width() - kRightMargin - 2 * kArrowLength;
  auto tick = [&](const ValueLabel& label, const QString& text) {
    if (!label.right) return drawValueTick(dc, label.y, text, label.colour);
    dc.setPen(PenStyle::Solid, Qt::white, 1);
    dc.line(right - 2, label.y, right + 5, label.y);
    if (text.isEmpty()) return;
    dc.setTextColour(label.colour);
    dc.setTextAlign(kAlignLeft | kAlignBottom);
    dc.text(right + 7, label.y + kTextHeight / 2, text);
  };
  for (const ValueLabel& label : valueLabels()) tick(label, QString());
  for (const ValueLabel& label : placedLabels()) tick(label, label.text);
}

void ChartFramePane::drawGrid(DrawingSurface& dc) {
  QRect frame;
  plotFrame(&frame);
  drawDotGrid(dc, frame, true);
  const int band = bandHeight();
  if (band <= 0) return;
  // Dots on the band's zero line and 13, 26 ... pixels above and below it.
  const int top = bandTop(), bottom = top + band;
  if (bandZeroInMiddle()) {
    const int zero = top + band / 2;
    drawDotGrid(dc, QRect(QPoint(frame.left(), top), QPoint(frame.right(), zero)), true);
    drawDotGrid(dc, QRect(QPoint(frame.left(), zero), QPoint(frame.right(), bottom)), false);
  } else {
    drawDotGrid(dc, QRect(QPoint(frame.left(), top), QPoint(frame.right(), bottom)), true);
  }
}

void ChartFramePane::drawAxes(DrawingSurface& dc) {
  const int w = width(), b = axisY();
  constexpr int kLeft = kLeftMargin, kRight = kRightMargin, kTop = kTopEnd, kArrow = kArrowLength;
  dc.setRasterOp(RasterOp::Copy);
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  dc.line(kLeft - kAxisOverhang, b, w - kRight, b);
  dc.line(kLeft, b + kAxisOverhang, kLeft, kTop);
  dc.setBrush(Qt::white);
  dc.polygon({QPoint(w - kRight, b), QPoint(w - kRight - kArrow, b - kArrowHalfWidth),
              QPoint(w - kRight - kArrow, b + kArrowHalfWidth)});
  dc.polygon({QPoint(kLeft, kTop), QPoint(kLeft - kArrowHalfWidth, kTop + kArrow),
              QPoint(kLeft + kArrowHalfWidth, kTop + kArrow)});
  dc.setFont(ApplicationBoldFont());
  dc.setTextColour(Qt::white);
  dc.setTextAlign(kAlignRight | kAlignTop);
  dc.text(w - 2, b + kAxisOverhang, axisCaption());
}

QString ChartFramePane::axisCaption() const { return QString::fromStdString(LoadText(913)); }

// Starting with the newest session, as many sessions are skipped after each label as keep 10
// pixels to the next.
void ChartFramePane::drawSessionNumbers(DrawingSurface& dc) {
  const Sessions s = sessions();
  const int d = s.density, b = axisY();
  if (d <= 0) return;
  dc.setRasterOp(RasterOp::Copy);
  dc.setFont(ApplicationFont());
  dc.setTextColour(Qt::white);
  dc.setTextAlign(kAlignCenter | kAlignTop);
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  for (int session = s.first + s.count - 1; session >= s.first;) {
    const int x = sessionX(session);
    dc.line(x, b - 2, x, b + 5);
    const QString label = columnLabel(session);
    dc.text(x + 1, b + 7, label);
    session -= 1 + (dc.textExtent(label).width() + 10) / d;
  }
}

// ---- ChartPolyline ----

void ChartPolyline::add(DrawingSurface& dc, int x, int y) {
  if (last_) {
    int x1 = last_->x(), y1 = last_->y(), x2 = x, y2 = y;
    if (!room_ || ChartFramePane::clipToRoom(*room_, x1, y1, x2, y2)) {
      dc.setPen(style_, colour_, width_);
      dc.line(x1, y1, x2, y2);
    }
  }
  last_ = QPoint(x, y);
}

}  // namespace meron
