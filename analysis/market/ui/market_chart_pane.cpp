#include "analysis/market/ui/market_chart_pane.h"

#include <cmath>
#include <optional>

#include "analysis/framework/ui/chart_frame_pane.h"
#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/framework/window_kind.h"
#include "analysis/market/orders_data.h"
#include "analysis/market/session_columns_data.h"
#include "analysis/technical/ui/chart_colours.h"
#include "platform/fonts.h"
#include "util/scale.h"
#include "widgets/chart_drawing.h"

namespace meron {

namespace {

constexpr int kLeft = ChartFramePane::kLeftMargin;

int toPixel(Real v) {
  if (!(v < 30000)) return 30000;
  if (!(v > -30000)) return -30000;
  return static_cast<int>(std::trunc(v));
}

class Polyline {
 public:
  Polyline(QColor colour, int width) : colour_(colour), width_(width) {}
  void add(DrawingSurface& dc, int x, int y) {
    if (last_) {
      dc.setPen(PenStyle::Solid, colour_, width_);
      dc.line(last_->x(), last_->y(), x, y);
    }
    last_ = QPoint(x, y);
  }

 private:
  QColor colour_;
  int width_;
  std::optional<QPoint> last_;
};

// A tick on the vertical axis at x = 45 with its label right-aligned left of it.
void leftTick(DrawingSurface& dc, int y, const std::string& text, const QColor& colour) {
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  dc.line(40, y, 47, y);
  if (text.empty()) return;
  dc.setTextColour(colour);
  dc.setTextAlign(kAlignRight | kAlignBottom);
  dc.text(38, y + kTextHeight / 2, QString::fromStdString(text));
}

// A tick on the right edge of the plot with its label left-aligned right of it.
void rightTick(DrawingSurface& dc, int x, int y, const std::string& text, const QColor& colour) {
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  dc.line(x - 2, y, x + 5, y);
  if (text.empty()) return;
  dc.setTextColour(colour);
  dc.setTextAlign(kAlignLeft | kAlignBottom);
  dc.text(x + 7, y + kTextHeight / 2, QString::fromStdString(text));
}

}  // namespace

// ---- MarketChartPane ----

MarketChartPane::MarketChartPane(QWidget* parent, PaneOwner* owner)
    : FormationDrawArea(parent, owner) {}

int MarketChartPane::bottom() const { return height() - 2 * kTextHeight; }

PlotSize MarketChartPane::plotSize() {
  return {width() - kLeft - ChartFramePane::kRightMargin - 21, plotHeight()};
}

int MarketChartPane::plotHeight() {
  return height() - 2 * kTextHeight - ChartFramePane::kTopEnd - 21;
}

int MarketChartPane::sessionX(int session) const {
  int first = 0, count = 0, d = 0;
  visible(&first, &count, &d);
  return sessionColumnCentre(session - first, d);
}

bool MarketChartPane::isReady() {
  int first = 0, count = 0, d = 0;
  visible(&first, &count, &d);
  if (count <= 0 || d <= 0) return false;
  const PlotSize plot = plotSize();
  return plot.width >= ChartFramePane::kMinPlotWidth && plot.height >= ChartFramePane::kMinPlotHeight;
}

void MarketChartPane::plotFrame(QRect* frame) {
  const int b = bottom();
  *frame = QRect(QPoint(kLeft, b - plotHeight()),
                 QPoint(width() - ChartFramePane::kRightMargin - 2 * ChartFramePane::kArrowLength, b));
}

void MarketChartPane::drawContent(DrawingSurface& dc) {
  if (const WindowHost* host = HostOf(this); host != nullptr && host->gridShown()) {
    QRect frame;
    plotFrame(&frame);
    drawDotGrid(dc, frame, true);
  }
  const int b = bottom();
  drawSessionAxes(dc, width(), b);
  drawLines(dc);
  int first = 0, count = 0, d = 0;
  visible(&first, &count, &d);
  drawSessionNumbers(dc, first, count, d, b);
}

bool MarketChartPane::sessionAt(int x, int* session) const {
  int first = 0, count = 0, d = 0;
  visible(&first, &count, &d);
  if (d <= 0 || x < kLeft) return false;
  const int column = (x - kLeft) / d;
  if (column >= count) return false;
  *session = first + column;
  return true;
}

bool MarketChartPane::cursorLine(CursorLine* line) {
  int first = 0, count = 0, d = 0;
  visible(&first, &count, &d);
  if (count <= 0) return false;
  line->x = sessionX(cursorIndex());
  line->top = 5;
  line->bottom = bottom();
  return true;
}

void MarketChartPane::cursorToMouse(int x) {
  int session = 0;
  if (sessionAt(x, &session)) reportCursor(session);
}

// ---- ColumnsChartPane ----

void ColumnsChartPane::setData(const SessionColumnsData* data) {
  data_ = data;
  readyChanged();
}

void ColumnsChartPane::visible(int* first, int* count, int* density) const {
  *first = data_ != nullptr ? data_->firstVisible() : 0;
  *count = data_ != nullptr ? data_->visibleCount() : 0;
  *density = data_ != nullptr ? data_->params().density : 0;
}

int ColumnsChartPane::valueY(const ColumnsAxes& axes, Real v) const {
  const int h = const_cast<ColumnsChartPane*>(this)->plotHeight();
  return bottom() - 10 - toPixel((h - 20) * axes.values.fractionOf(v));
}

void ColumnsChartPane::drawLines(DrawingSurface& dc) {
  using namespace WindowKind;
  const ColumnsAxes axes = columnsAxes(*data_);
  struct Line {
    int column;
    QColor colour;
    int width;
  };
  std::vector<Line> lines;
  switch (data_->kind()) {
    case kRelativeStrength:
      lines = {{RelativeStrengthData::kStrength, kPriceColour, 2}};
      break;
    case kComparison:
      lines = {{2, Qt::white, 2}, {1, kIndicatorColour, 2}, {0, kPriceColour, 2}};
      break;
    case kAdvanceDecline:
      lines = {{AdvanceDeclineData::kAverage, kAverageColour, 1},
               {AdvanceDeclineData::kLine, kPriceColour, 2}};
      break;
    default:
      break;
  }
  std::vector<Polyline> polylines;
  for (const Line& line : lines) polylines.emplace_back(line.colour, line.width);
  const int first = data_->firstVisible();
  for (int s = first; s < first + data_->visibleCount(); ++s) {
    const int x = sessionX(s);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Real v = data_->valueAt(lines[i].column, s);
      if (!isMissing(v)) polylines[i].add(dc, x, valueY(axes, v));
    }
  }
  dc.setFont(ApplicationFont());
  for (const AxisLabel& tick : axes.ticks) leftTick(dc, valueY(axes, tick.value), tick.text, Qt::white);
}

bool ColumnsChartPane::pointToValue(QPoint point, FormationPoint* value, const QRect&) {
  int session = 0;
  const int h = plotHeight() - 20;
  if (data_ == nullptr || h <= 0 || !sessionAt(point.x(), &session)) return false;
  const ColumnsAxes axes = columnsAxes(*data_);
  value->position = static_cast<std::int16_t>(session);
  value->value = axes.values.valueAt(static_cast<Real>(bottom() - 10 - point.y()) / h);
  return true;
}

bool ColumnsChartPane::formationToPane(const FormationPoint& start, const FormationPoint& end,
                                       QPoint* p1, QPoint* p2) {
  if (data_ == nullptr || data_->visibleCount() <= 0) return false;
  const ColumnsAxes axes = columnsAxes(*data_);
  int x1 = sessionX(start.position), x2 = sessionX(end.position);
  int y1 = valueY(axes, start.value), y2 = valueY(axes, end.value);
  clipSegment(x1, y1, x2, y2);
  *p1 = QPoint(x1, y1);
  *p2 = QPoint(x2, y2);
  return true;
}

// ---- OrdersChartPane ----

void OrdersChartPane::setData(const OrdersData* data) {
  data_ = data;
  readyChanged();
}

void OrdersChartPane::visible(int* first, int* count, int* density) const {
  *first = data_ != nullptr ? data_->firstVisible() : 0;
  *count = data_ != nullptr ? data_->visibleCount() : 0;
  *density = data_ != nullptr ? data_->params().density : 0;
}

void OrdersChartPane::drawLines(DrawingSurface& dc) {
  const OrdersAxes axes = ordersAxes(*data_);
  const int b = bottom();
  const int h = plotHeight();
  const int d = data_->params().density;
  const int first = data_->firstVisible();
  Polyline average(kPriceColour, 2);
  for (int s = first; s < first + data_->visibleCount(); ++s) {
    const OrdersData::Row row = data_->rowAt(s);
    if (!isMissing(row.turnover)) {
      const int left = kLeft + (s - first) * d;
      const int top = b - toPixel(h * axes.turnover.fractionOf(row.turnover));
      dc.setPen(PenStyle::Solid, kVolumeColour, 1);
      dc.setBrush(kVolumeColour);
      dc.rectangle(left, top, left + d + 1, b);
    }
  }
  // The line goes over every bar.
  for (int s = first; s < first + data_->visibleCount(); ++s) {
    const OrdersData::Row row = data_->rowAt(s);
    if (!isMissing(row.average))
      average.add(dc, sessionX(s), b - toPixel(h * axes.average.fractionOf(row.average)));
  }
  dc.setFont(ApplicationFont());
  for (const AxisLabel& label : axes.turnoverLabels)
    leftTick(dc, b - toPixel(h * label.fraction), label.text, kVolumeColour);
  const int right = width() - ChartFramePane::kRightMargin - 2 * ChartFramePane::kArrowLength;
  for (const AxisLabel& tick : axes.averageTicks)
    rightTick(dc, right, b - toPixel(h * tick.fraction), tick.text, kPriceColour);
}

}  // namespace meron
