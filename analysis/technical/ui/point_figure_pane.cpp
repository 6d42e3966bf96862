#include "analysis/technical/ui/point_figure_pane.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "analysis/framework/ui/chart_frame_pane.h"
#include "platform/fonts.h"
#include "util/number_format.h"
#include "util/scale.h"

namespace meron {

namespace {

const QColor kBoxColour(255, 0, 0);
const QColor kTrendColour(80, 220, 70);

constexpr int kArrowHalfWidth = 5;
constexpr int kArrowLength = 14;
// Room above the rows for the axis' arrow.
constexpr int kArrowRoom = 20;
// Boxes start this far right of the axis.
constexpr int kColumnOffset = 5;
// A label run never takes more steps than this, whatever the box.
constexpr int kMostLabels = 1000;

bool isIndex(InstrumentNo no) { return no == kWig || no == kWig20; }

}  // namespace

// The pane's answers to its own right-button stretch: a line with an end on a column becomes a
// trend line of the pane.
class PointFigurePane::TrendLineOwner : public PaneOwner {
 public:
  void cursorMoved(int) override {}
  bool addFormation(const FormationPoint& start, const FormationPoint& end) override {
    return pane_ != nullptr && pane_->addTrendLine(start, end);
  }
  void drawFormations(DrawingSurface& dc) override {
    if (pane_ == nullptr) return;
    for (const TrendLine& line : pane_->trendLines_) pane_->drawTrendLine(dc, line);
  }
  PointFigurePane* pane_ = nullptr;
};

PointFigurePane::PointFigurePane(QWidget* parent, DataSource source)
    : PointFigurePane(parent, std::move(source), std::make_unique<TrendLineOwner>()) {}

PointFigurePane::PointFigurePane(QWidget* parent, DataSource source,
                                 std::unique_ptr<TrendLineOwner> owner)
    : FormationDrawArea(parent, owner.get()),
      trendLineOwner_(std::move(owner)),
      source_(std::move(source)) {
  trendLineOwner_->pane_ = this;
}

PointFigurePane::~PointFigurePane() = default;

int PointFigurePane::range() const {
  const PointFigureData* chart = this->chart();
  return chart != nullptr ? boxSize_ * chart->boxCount() : 0;
}

void PointFigurePane::layoutPane() {
  const PointFigureData* chart = this->chart();
  const std::int32_t rows = chart != nullptr ? chart->boxCount() : 0;
  const int room = height() - kBottomMargin - kTopMargin - kArrowRoom;
  boxSize_ = rows > 0 ? std::max(0, room / rows) : 0;
  scroll_ = 0;
  const int fitting = boxSize_ > 0 ? (width() - kAxisX - 10) / boxSize_ : 1;
  if (chart != nullptr && fitting < chart->pointCount()) scroll_ = chart->pointCount() - fitting;
  readyChanged();
}

bool PointFigurePane::isReady() {
  const PointFigureData* chart = this->chart();
  return width() > 200 && boxSize_ >= 1 && chart != nullptr && chart->hasStart();
}

void PointFigurePane::resizeEvent(QResizeEvent* event) {
  FormationDrawArea::resizeEvent(event);
  layoutPane();
}

void PointFigurePane::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) FormationDrawArea::mousePressEvent(event);
}

// ---- Conversions ----

QPoint PointFigurePane::pixelOf(const ColumnPoint& point) const {
  const int x = (point.position - scroll_) * boxSize_ + kAxisX + boxSize_ / 2 + kColumnOffset;
  const int y = ChartFramePane::toPixel(bottom() - point.value * range());
  return {x, y};
}

PointFigurePane::ColumnPoint PointFigurePane::pointOf(QPoint pixel) const {
  ColumnPoint point;
  if (boxSize_ <= 0 || range() <= 0) return point;
  point.position =
      static_cast<std::int16_t>((pixel.x() - kAxisX - kColumnOffset) / boxSize_ + scroll_);
  point.value = static_cast<Real>(bottom() - pixel.y()) / range();
  return point;
}

bool PointFigurePane::pointToValue(QPoint point, FormationPoint* value, const QRect&) {
  if (boxSize_ <= 0 || range() <= 0) return false;
  *value = pointOf(point);
  return true;
}

bool PointFigurePane::formationToPane(const FormationPoint& start, const FormationPoint& end,
                                      QPoint* p1, QPoint* p2) {
  if (boxSize_ <= 0) return false;
  QPoint a = pixelOf(start), b = pixelOf(end);
  int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
  clipSegment(x1, y1, x2, y2);
  *p1 = QPoint(x1, y1);
  *p2 = QPoint(x2, y2);
  return true;
}

// ---- Trend lines ----

bool PointFigurePane::addTrendLine(const ColumnPoint& from, const ColumnPoint& to) {
  // A line wholly left of the oldest column belongs to no column.
  if (from.position < 0 && to.position < 0) return false;
  trendLines_.insert(trendLines_.begin(), TrendLine{from, to});
  drawNow([&](DrawingSurface& dc) { drawTrendLine(dc, trendLines_.front()); });
  return true;
}

void PointFigurePane::drawTrendLine(DrawingSurface& dc, const TrendLine& line) {
  QPoint p1, p2;
  if (!formationToPane(line.from, line.to, &p1, &p2)) return;
  dc.setRasterOp(RasterOp::Copy);
  dc.setPen(PenStyle::Solid, kTrendColour, boxSize_ <= 10 ? 1 : 2);
  dc.line(p1.x(), p1.y(), p2.x(), p2.y());
}

// ---- Drawing ----

void PointFigurePane::drawContent(DrawingSurface& dc) {
  dc.setRasterOp(RasterOp::Copy);
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  dc.line(kAxisX, bottom(), kAxisX, kTopMargin);
  dc.setBrush(Qt::white);
  dc.polygon({QPoint(kAxisX, kTopMargin),
              QPoint(kAxisX - kArrowHalfWidth, kTopMargin + kArrowLength),
              QPoint(kAxisX + kArrowHalfWidth, kTopMargin + kArrowLength)});
  const PointFigureData* chart = this->chart();
  if (chart == nullptr) return;
  if (chart->boxCount() > 1) drawScale(dc, *chart);
  drawColumns(dc, *chart);
}

void PointFigurePane::drawScale(DrawingSurface& dc, const PointFigureData& chart) {
  const int b = bottom();
  const int t = 6 / boxSize_ + 1;
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  for (int j = 0; j * t <= chart.boxCount(); ++j) {
    const int y = b - j * t * boxSize_;
    dc.line(kAxisX - 3, y, kAxisX, y);
  }

  dc.setFont(ApplicationFont());
  dc.setTextColour(Qt::white);
  dc.setTextAlign(kAlignRight | kAlignBottom);
  const bool index = isIndex(chart.params().instrument);
  const int top = b - range();
  const Real step = chart.labelStep(boxSize_);
  // A step that would not move the run down ends it at once.
  const bool usable = chart.percentage() ? step > 0 && step < 1 : step > 0;
  Real v = chart.niceMax();
  Real previous = kMissingValue;
  for (int n = 0; usable && v > chart.niceMin() && n < kMostLabels; ++n) {
    const Real u = roundUpTwoDigits(v);
    const Real g = chart.fraction(u);
    // Two steps may round to the same label, and one below the lowest row would stand under
    // the bottom line, in the margin or beyond the pane: neither is written.
    if (v <= chart.maxValue() && g >= 0 && u != previous) {
      const int y = ChartFramePane::toPixel(b * (1 - g) + top * g) + kTextHeight / 2;
      const std::string text = index ? formatNumber(u, 3, false) : formatAmount(u, 3, 0, false);
      dc.text(kAxisX - 10, y, QString::fromStdString(text).trimmed());
      previous = u;
    }
    // The percentage run steps down by the same factor as the boxes, so that its labels stand
    // as evenly as the rows on the logarithmic scale.
    v = chart.percentage() ? v * step : v - step;
  }
}

void PointFigurePane::drawColumns(DrawingSurface& dc, const PointFigureData& chart) {
  if (!chart.hasStart()) return;
  dc.setPen(PenStyle::Solid, kBoxColour, 1);
  dc.setBrush(kBoxColour);
  int previous = chart.boxIndex(chart.start());
  drawBox(dc, previous, 0, false);
  dc.setNullBrush();
  int rising = chart.firstDirection();
  for (int i = 0; i < chart.pointCount(); ++i) {
    const int k = chart.boxIndex(chart.points()[static_cast<std::size_t>(i)]);
    // Columns left of the pane draw nothing, so their rows are not walked through.
    if (i >= scroll_) {
      if (rising == 1) {
        for (int row = previous + 1; row <= k; ++row) drawBox(dc, row, i, true);
      } else {
        for (int row = k; row <= previous - 1; ++row) drawBox(dc, row, i, false);
      }
    }
    previous = k;
    rising = 1 - rising;
  }
}

void PointFigurePane::drawBox(DrawingSurface& dc, int row, int column, bool cross) {
  const int shown = column - scroll_;
  if (shown < 0) return;
  const int s = boxSize_;
  const int x = kAxisX + shown * s + kColumnOffset;
  const int y = bottom() - row * s;
  if (s > 3) {
    if (cross) {
      dc.line(x, y, x + s, y - s);
      dc.line(x, y - s + 1, x + s, y + 1);
    } else {
      dc.ellipse(x, y - s + 1, x + s, y + 1);
    }
    return;
  }
  dc.pixel(x, y, kBoxColour);
  if (s == 3) {
    dc.pixel(x + 1, y, kBoxColour);
    dc.pixel(x, y - 1, kBoxColour);
    dc.pixel(x + 1, y - 1, kBoxColour);
  }
}

}  // namespace meron
