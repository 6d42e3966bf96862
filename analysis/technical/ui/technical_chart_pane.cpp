#include "analysis/technical/ui/technical_chart_pane.h"

#include <QFontMetrics>
#include <cmath>
#include <optional>

#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/indicator_bounds.h"
#include "analysis/technical/ui/chart_colours.h"
#include "platform/fonts.h"
#include "util/quote_note.h"
#include "util/scale.h"

namespace meron {

using namespace WindowKind;

bool drawsAverageLine(int kind) {
  switch (kind) {
    case kBollingerBand:
    case kVolumeIndex:
    case kMovingAverage:
    case kBkIndex:
    case kOnBalanceVolume:
    case kRsi:
      return true;
    default:
      return false;
  }
}

namespace {

// Pixel values are far inside the 16-bit range the drawing rules were made for.
int toPixel(Real v) {
  if (!(v < 30000)) return 30000;
  if (!(v > -30000)) return -30000;
  return static_cast<int>(std::trunc(v));
}

bool valid(Real v) { return !isMissing(v); }

// One line of a chart: consecutive points joined, a missing value bridged.
class Polyline {
 public:
  Polyline(PenStyle style, QColor colour, int width) : style_(style), colour_(colour), width_(width) {}
  void reset() { last_.reset(); }
  void add(DrawingSurface& dc, int x, int y) {
    if (last_) {
      dc.setPen(style_, colour_, width_);
      dc.line(last_->x(), last_->y(), x, y);
    }
    last_ = QPoint(x, y);
  }

 private:
  PenStyle style_;
  QColor colour_;
  int width_;
  std::optional<QPoint> last_;
};

// A tick on the vertical axis with its label standing centred on it.
void valueTick(DrawingSurface& dc, int y, const QString& text, const QColor& colour) {
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  dc.line(40, y, 47, y);
  dc.setTextColour(colour);
  // A label wider than the margin (a large percent of an indicator) starts at the pane's edge
  // rather than losing its first characters there.
  constexpr int kLabelRight = 38;
  if (dc.textExtent(text).width() > kLabelRight) {
    dc.setTextAlign(kAlignLeft | kAlignBottom);
    dc.text(0, y + kTextHeight / 2, text);
    return;
  }
  dc.setTextAlign(kAlignRight | kAlignBottom);
  dc.text(kLabelRight, y + kTextHeight / 2, text);
}

}  // namespace

int TechnicalChartPane::bandTop() const { return priceBottom(); }

int TechnicalChartPane::bandBottom() const { return priceBottom() + bandHeight(); }

int TechnicalChartPane::priceY(const TechnicalAxes& axes, Real v) const {
  const int b = priceBottom();
  if (axes.logarithmic) {
    const int lo = logLow(), hi = logHigh();
    return b - lo - toPixel(axes.logFraction(v) * (hi - lo));
  }
  return b - toPixel(priceHeight() * axes.price.fractionOf(v));
}

void TechnicalChartPane::drawSeries(DrawingSurface& dc) {
  const ChartData* chart = data();
  const TechnicalAxes axes = technicalAxes(*chart);
  for (const QuoteSeries& series : chart->series()) drawOneSeries(dc, axes, series);
  drawValueLabels(dc, axes);
}

void TechnicalChartPane::drawOneSeries(DrawingSurface& dc, const TechnicalAxes& axes,
                                       const QuoteSeries& s) {
  const ChartData& chart = *data();
  const int kind = chart.kind();
  const int d = chart.params().density;
  const int b = priceBottom();
  const int first = chart.firstVisible();
  const int last = first + chart.visibleCount() - 1;
  const int from = std::max<int>(first, s.first());
  const int to = std::min<int>(last, s.first() + s.count() - 1);
  if (from > to) return;

  const QFontMetrics metrics(ApplicationFont());
  const int charWidth = metrics.averageCharWidth();
  Polyline price(PenStyle::Solid, kPriceColour, 2);
  Polyline average(PenStyle::Solid, kAverageColour, 1);
  Polyline upper(PenStyle::Dot, kAverageColour, 1);
  Polyline lower(PenStyle::Dot, kAverageColour, 1);
  Polyline indicator(PenStyle::Solid, kIndicatorColour, 2);
  Polyline signal(PenStyle::Solid, kSignalColour, 1);
  const bool band = kind == kBollingerBand || kind == kMovingAverage;
  const int bandLow = bandBottom();
  const int bandSpan = bandHeight();

  ConstReals values = s.values();
  ConstReals values2 = s.values2();
  for (int session = from; session <= to; ++session) {
    const int k = s.rowOf(session);
    const QuoteRow row = s.row(k);
    const int left = ChartFramePane::kLeftMargin + (session - first) * d;
    const int x = left + d / 2;

    int barTop = b;
    if (axes.volumeBars && valid(row.volume)) {
      barTop = b - toPixel(chart.barPanelHeight() * axes.volume.fractionOf(row.volume));
      dc.setPen(PenStyle::Solid, kVolumeColour, 1);
      dc.setBrush(kVolumeColour);
      dc.rectangle(left, barTop, left + d + 1, b);
    }
    if (row.note != 0 && d > 3 * charWidth) {
      QString note = QString::fromStdString(noteText(row.note));
      if (d <= 6 * charWidth) note = note.left(2);
      dc.setFont(ApplicationFont());
      dc.setTextColour(Qt::white);
      dc.setTextAlign(kAlignCenter | kAlignBottom);
      dc.text(x, barTop - 1, note);
    }

    const Real plotted = kind == kOverboughtOversold ? row.work1 : row.price;
    if (valid(plotted)) price.add(dc, x, priceY(axes, plotted));
    if (drawsAverageLine(kind) && valid(row.work1)) average.add(dc, x, priceY(axes, row.work1));

    if (band && valid(row.work1)) {
      const Real w = kind == kBollingerBand ? (values.empty() ? kMissingValue : values[k])
                                            : static_cast<Real>(chart.params().param1);
      if (valid(w)) {
        upper.add(dc, x, priceY(axes, row.work1 * (1 + w / 100)));
        lower.add(dc, x, priceY(axes, row.work1 * (1 - w / 100)));
      }
    }
    if (axes.indicatorBand && axes.indicatorDrawable && bandSpan > 0) {
      if (!values.empty() && valid(values[k]))
        indicator.add(dc, x, bandLow - toPixel(bandSpan * axes.indicator.fractionOf(values[k])));
      const bool second = kind == kMacd || kind == kVolumeIndex;
      if (second && !values2.empty() && valid(values2[k]))
        signal.add(dc, x, bandLow - toPixel(bandSpan * axes.indicator.fractionOf(values2[k])));
    }
  }
}

void TechnicalChartPane::drawValueLabels(DrawingSurface& dc, const TechnicalAxes& axes) {
  const ChartData& chart = *data();
  const int b = priceBottom();
  dc.setRasterOp(RasterOp::Copy);
  dc.setFont(ApplicationFont());
  if (axes.volumeBars)
    for (const AxisLabel& label : axes.volumeLabels)
      valueTick(dc, b - toPixel(chart.barPanelHeight() * label.fraction),
                QString::fromStdString(label.text), kVolumeColour);
  for (const AxisLabel& label : axes.priceLabels) {
    int y = b - toPixel(priceHeight() * label.fraction);
    if (axes.logarithmic) y = b - (label.fraction > 0 ? logHigh() : logLow());
    valueTick(dc, y, QString::fromStdString(label.text), kPriceColour);
  }
  // The dotted guide lines of the percent scale run across the plot.
  for (const Real level : axes.guideLines) {
    const int y = b - toPixel(priceHeight() * axes.price.fractionOf(level));
    dc.setPen(PenStyle::Dot, Qt::white, 1);
    dc.line(ChartFramePane::kLeftMargin, y, width() - kRightMargin - 2 * kArrowLength, y);
  }
  if (axes.indicatorBand && axes.indicatorDrawable) {
    const int span = bandHeight();
    for (const AxisLabel& label : axes.indicatorLabels)
      valueTick(dc, bandBottom() - toPixel(span * label.fraction),
                QString::fromStdString(label.text), kIndicatorColour);
  }
}

bool TechnicalChartPane::pointToValue(QPoint point, FormationPoint* value, const QRect& frame) {
  const ChartData* chart = data();
  if (chart == nullptr || chart->params().density <= 0) return false;
  const int kind = chart->kind();
  if (kind != kLogarithmicPrice && kind != kOverboughtOversold)
    return ChartFramePane::pointToValue(point, value, frame);
  const int d = chart->params().density;
  value->position = static_cast<std::int16_t>(chart->firstVisible() + (point.x() - kLeftMargin) / d);
  const int b = priceBottom();
  if (kind == kOverboughtOversold) {
    if (chart->halfHeight() <= 0) return false;
    value->value = static_cast<Real>(b - point.y()) * 50 / chart->halfHeight();
    return true;
  }
  const Real low = chart->bounds().bound1, high = chart->maxPrice();
  const int lo = logLow(), hi = logHigh();
  if (!(high > 0) || !(low > 0) || low >= kNoLowestPrice || low == high || hi == lo) {
    value->value = kMissingValue;
    return true;
  }
  value->value = low * std::exp((static_cast<Real>(b - point.y() - lo) / (hi - lo)) *
                                std::log(high / low));
  return true;
}

bool TechnicalChartPane::formationToPane(const FormationPoint& start, const FormationPoint& end,
                                         QPoint* p1, QPoint* p2) {
  const ChartData* chart = data();
  if (chart == nullptr) return false;
  const int kind = chart->kind();
  if (kind != kLogarithmicPrice && kind != kOverboughtOversold)
    return ChartFramePane::formationToPane(start, end, p1, p2);
  if (kind == kLogarithmicPrice && !(chart->maxPrice() > 0)) return false;
  const TechnicalAxes axes = technicalAxes(*chart);
  auto toY = [&](Real v) {
    if (kind == kOverboughtOversold)
      return priceBottom() - toPixel(chart->halfHeight() * v / 50);
    return priceY(axes, v);
  };
  int x1 = sessionX(start.position), x2 = sessionX(end.position);
  int y1 = toY(start.value), y2 = toY(end.value);
  clipSegment(x1, y1, x2, y2);
  *p1 = QPoint(x1, y1);
  *p2 = QPoint(x2, y2);
  return true;
}

}  // namespace meron
