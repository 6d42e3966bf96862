#include "analysis/framework/ui/chart_frame_pane.h"

#include <algorithm>
#include <cmath>

#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/chart_data.h"
#include "platform/fonts.h"
#include "util/messages.h"
#include "util/scale.h"
#include "widgets/chart_drawing.h"

namespace meron {

namespace {

constexpr int kAxisOverhang = 5;
constexpr int kArrowHalfWidth = 5;

}  // namespace

ChartFramePane::ChartFramePane(QWidget* parent, PaneOwner* owner)
    : FormationDrawArea(parent, owner), gridOn_([this] {
        const WindowHost* host = HostOf(this);
        return host != nullptr && host->gridShown();
      }) {}

void ChartFramePane::setData(const ChartData* data) {
  data_ = data;
  readyChanged();
}

int ChartFramePane::bottomMargin() const { return 2 * kTextHeight; }

PlotSize ChartFramePane::plotSize() {
  return {width() - kLeftMargin - kRightMargin - 21, plotHeight()};
}

// A split pane keeps its indicator band below the price plot, so the price has the rest.
int ChartFramePane::plotHeight() { return height() - bottomMargin() - kTopEnd - 21 - bandHeight(); }

int ChartFramePane::bandHeight() const {
  if (data_ == nullptr || indicatorBand(data_->kind()) == IndicatorBand::kNone) return 0;
  int plot = height() - bottomMargin() - kTopEnd - 21;
  return std::max(plot, 0) * 2 / 5;
}

int ChartFramePane::priceBottom() const { return height() - bottomMargin() - bandHeight(); }

int ChartFramePane::priceHeight() const { return data_ != nullptr ? 2 * data_->halfHeight() : 0; }

int ChartFramePane::sessionX(int session) const {
  int d = data_->params().density;
  return kLeftMargin + (session - data_->firstVisible()) * d + d / 2;
}

bool ChartFramePane::isReady() {
  if (data_ == nullptr || data_->visibleCount() <= 0) return false;
  PlotSize plot = plotSize();
  return plot.width >= kMinPlotWidth && plot.height >= kMinPlotHeight;
}

void ChartFramePane::plotFrame(QRect* frame) {
  int bottom = priceBottom();
  *frame = QRect(QPoint(kLeftMargin, bottom - priceHeight()),
                 QPoint(width() - kRightMargin - 2 * kArrowLength, bottom));
}

void ChartFramePane::drawContent(DrawingSurface& dc) {
  if (gridOn_ && gridOn_()) {
    QRect frame;
    plotFrame(&frame);
    drawDotGrid(dc, frame, true);
    const int band = bandHeight();
    if (band > 0) {
      // Dots on the band's zero line and 13, 26 ... pixels above and below it.
      const int top = priceBottom(), bottom = top + band;
      if (indicatorBand(data_->kind()) == IndicatorBand::kAroundZero) {
        const int zero = top + band / 2;
        drawDotGrid(dc, QRect(QPoint(frame.left(), top), QPoint(frame.right(), zero)), true);
        drawDotGrid(dc, QRect(QPoint(frame.left(), zero), QPoint(frame.right(), bottom)), false);
      } else {
        drawDotGrid(dc, QRect(QPoint(frame.left(), top), QPoint(frame.right(), bottom)), true);
      }
    }
  }
  const int b = height() - bottomMargin();
  drawSessionAxes(dc, width(), b);
  drawSeries(dc);
  drawSessionNumbers(dc, data_->firstVisible(), data_->visibleCount(), data_->params().density, b);
}

void ChartFramePane::drawSeries(DrawingSurface&) {}

void drawSessionAxes(DrawingSurface& dc, int w, int b) {
  constexpr int kLeft = ChartFramePane::kLeftMargin, kRight = ChartFramePane::kRightMargin;
  constexpr int kTop = ChartFramePane::kTopEnd, kArrow = ChartFramePane::kArrowLength;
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
  dc.text(w - 2, b + kAxisOverhang, QString::fromStdString(LoadText(913)));
}

void drawSessionNumbers(DrawingSurface& dc, int first, int count, int d, int b) {
  if (d <= 0) return;
  dc.setRasterOp(RasterOp::Copy);
  dc.setFont(ApplicationFont());
  dc.setTextColour(Qt::white);
  dc.setTextAlign(kAlignCenter | kAlignTop);
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  for (int s = first + count - 1; s >= first;) {
    int x = sessionColumnCentre(s - first, d);
    dc.line(x, b - 2, x, b + 5);
    QString label = QString::number(s);
    dc.text(x + 1, b + 7, label);
    s -= 1 + (dc.textExtent(label).width() + 10) / d;
  }
}

bool ChartFramePane::cursorLine(CursorLine* line) {
  if (data_ == nullptr || data_->visibleCount() <= 0) return false;
  line->x = sessionX(cursorIndex());
  line->top = 5;
  line->bottom = height() - bottomMargin();
  return true;
}

void ChartFramePane::cursorToMouse(int x) {
  if (data_ == nullptr) return;
  int d = data_->params().density;
  if (d <= 0 || x < kLeftMargin) return;
  int column = (x - kLeftMargin) / d;
  if (column < data_->visibleCount()) reportCursor(data_->firstVisible() + column);
}

bool ChartFramePane::pointToValue(QPoint point, FormationPoint* value, const QRect&) {
  if (data_ == nullptr || data_->params().density <= 0) return false;
  int h = priceHeight();
  if (h <= 0) return false;
  int d = data_->params().density;
  value->position = static_cast<std::int16_t>(data_->firstVisible() + (point.x() - kLeftMargin) / d);
  int b = priceBottom();
  if (point.y() > b && bandHeight() > 0) {
    // Inside the indicator band: a negative band coordinate, -1 at its top, -0.5 at its bottom.
    int c = bandHeight() / 2;
    int e = bandHeight() + 2 * kTextHeight;
    if (c <= 0) return false;
    value->value = -static_cast<Real>(e + 2 * c - (point.y() - b)) / (4 * c);
    return true;
  }
  value->value = static_cast<Real>(b - point.y()) * data_->maxPrice() / h;
  return true;
}

bool ChartFramePane::formationToPane(const FormationPoint& start, const FormationPoint& end,
                                     QPoint* p1, QPoint* p2) {
  if (data_ == nullptr || data_->maxPrice() <= 0 || priceHeight() <= 0) return false;
  const int b = priceBottom();
  const int h = priceHeight();
  const int c = bandHeight() / 2;
  const int e = bandHeight() + 2 * kTextHeight;
  auto toY = [&](Real v) -> Real {
    if (v < 0 && c > 0) return b + e + 2 * c - std::trunc(4 * c * (-v));
    return b - h * v / data_->maxPrice();
  };
  auto clampInt = [](Real v) {
    if (v > 30000) return 30000;
    if (v < -30000) return -30000;
    return static_cast<int>(v);
  };
  int x1 = sessionX(start.position), x2 = sessionX(end.position);
  int y1 = clampInt(toY(start.value)), y2 = clampInt(toY(end.value));
  clipSegment(x1, y1, x2, y2);
  *p1 = QPoint(x1, y1);
  *p2 = QPoint(x2, y2);
  return true;
}

}  // namespace meron
