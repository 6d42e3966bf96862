/*
 * Turns the rows of a chart's quote series into lines, bars and labels, and converts between
 * values and heights in the pane. Drawing takes its scales from technicalAxes() once per pass and
 * sends prices through priceY(), while valueToY() and valueAtY() repeat much of that arithmetic
 * for single points, so a change to a scale has to reach both sides. Heights are measured up from
 * a bottom line and subtracted from it, because y grows downward. Missing values are left out of
 * the lines.
 */
#include "analysis/technical/ui/technical_chart_pane.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/double_columns.h"
#include "analysis/technical/indicator_bounds.h"
#include "analysis/technical/ui/chart_colours.h"
#include "platform/fonts.h"
#include "util/quote_note.h"
#include "util/scale.h"

namespace meron {

using namespace WindowKind;

// Overbought-oversold is left out although it uses work1: there work1 is the main line itself, and
// would otherwise be drawn a second time as an average.
bool drawsAverageLine(int kind) {
  switch (kind) {
    case kBollingerBand:
    case kVolumeIndex:
    case kMovingAverage:
    case kBkIndex:
    case kOnBalanceVolume:
    case kRsi: return true;
    default: return false;
  }
}

namespace {

bool valid(Real v) { return !isMissing(v); }

}  // namespace

int TechnicalChartPane::priceHeight() const {
  return data() != nullptr ? 2 * data()->halfHeight() : 0;
}

// A split pane keeps its indicator band below the price plot, so the price has the rest.
int TechnicalChartPane::bandHeight() const {
  if (data() == nullptr || indicatorBand(data()->kind()) == IndicatorBand::kNone) return 0;
  // A plot 500 pixels high gives a band of 200; the max keeps a negative plot height from
  // producing a negative band.
  return std::max(framePlotHeight(), 0) * 2 / 5;
}

bool TechnicalChartPane::bandZeroInMiddle() const {
  return data() != nullptr && indicatorBand(data()->kind()) == IndicatorBand::kAroundZero;
}

int TechnicalChartPane::priceY(const TechnicalAxes& axes, Real v) const {
  const int b = priceBottom();
  if (axes.logarithmic) {
    const int lo = logLow(), hi = logHigh();
    // Fraction 0 lands on logLow() and 1 on logHigh(), not on the plot's bottom and top. With lo
    // 120 and hi 300, a fraction of 0.5 stands 120 + 90 = 210 pixels above B.
    return b - lo - toPixel(axes.logFraction(v) * (hi - lo));
  }
  return b - toPixel(priceHeight() * axes.price.fractionOf(v));
}

// Needs data to be set. The axes are computed once, so all series share one scale, and the guide
// lines come last and lie over the series.
void TechnicalChartPane::drawSeries(DrawingSurface& dc) {
  const ChartData* chart = data();
  const TechnicalAxes axes = technicalAxes(*chart);
  for (const QuoteSeries& series : chart->series()) drawOneSeries(dc, axes, series);
  // The dotted guide lines of the percent scale run across the plot.
  const int b = priceBottom();
  for (const Real level : axes.guideLines) {
    const int y = b - toPixel(priceHeight() * axes.price.fractionOf(level));
    dc.setRasterOp(RasterOp::Copy);
    dc.setPen(PenStyle::Dot, Qt::white, 1);
    dc.line(kLeftMargin, y, width() - kRightMargin - 2 * kArrowLength, y);
  }
}

void TechnicalChartPane::drawOneSeries(DrawingSurface& dc, const TechnicalAxes& axes,
                                       const QuoteSeries& s) {
  const ChartData& chart = *data();
  const int kind = chart.kind();
  const int d = chart.params().density;
  const int b = priceBottom();
  const int first = chart.firstVisible();
  const int last = first + chart.visibleCount() - 1;
  // Only sessions both visible and held by the series are walked: with 100-149 visible and a
  // series of 20 rows from 140, the loop runs from 140 to 149. Without an overlap from exceeds to.
  const int from = std::max<int>(first, s.first());
  const int to = std::min<int>(last, s.first() + s.count() - 1);
  if (from > to) return;

  const QFontMetrics metrics(ApplicationFont());
  const int charWidth = metrics.averageCharWidth();
  // The band around the average (and an average above the highest price) may leave the price
  // plot: the lines over the price are cut at its edges.
  const QRect room = valueRoom();
  // The polylines are local to the call, so one series never continues the line of another.
  ChartPolyline price(PenStyle::Solid, kPriceColour, 2, room);
  ChartPolyline average(PenStyle::Solid, kAverageColour, 1, room);
  ChartPolyline upper(PenStyle::Dot, kAverageColour, 1, room);
  ChartPolyline lower(PenStyle::Dot, kAverageColour, 1, room);
  ChartPolyline indicator(PenStyle::Solid, kIndicatorColour, 2);
  ChartPolyline signal(PenStyle::Solid, kSignalColour, 1);
  const bool band = kind == kBollingerBand || kind == kMovingAverage;
  const int bandLow = bandBottom();
  const int bandSpan = bandHeight();

  // The indicators' columns are doubles, NaN where unknown.
  ConstDoubles values = s.values();
  ConstDoubles values2 = s.values2();
  // An empty column reads as missing for every row, so a series without that indicator needs no
  // test in the loop.
  auto at = [](ConstDoubles column, int row) {
    return column.empty() ? kMissingValue : widenValue(column[static_cast<std::size_t>(row)]);
  };
  for (int session = from; session <= to; ++session) {
    const int k = s.rowOf(session);
    const QuoteRow row = s.row(k);
    // A session is a column d pixels wide, and the lines pass through its middle. With d = 9 the
    // third visible session starts 18 pixels past the margin and has its points at 22.
    const int left = kLeftMargin + (session - first) * d;
    const int x = left + d / 2;

    // Stays on the bottom line when no bar is drawn, so that the note still has a line to stand
    // on.
    int barTop = b;
    if (axes.volumeBars && valid(row.volume)) {
      barTop = b - toPixel(chart.barPanelHeight() * axes.volume.fractionOf(row.volume));
      dc.setPen(PenStyle::Solid, kVolumeColour, 1);
      dc.setBrush(kVolumeColour);
      dc.rectangle(left, barTop, left + d + 1, b);
    }
    // With charWidth 7 there is no note up to d = 21, its first two characters from 22 to 42, and
    // the whole text from 43.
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

    // The width w is a percentage of the average, one per session for Bollinger and the fixed
    // param1 for the moving average. An average of 200 with w = 5 puts the lines at 210 and 190.
    if (band && valid(row.work1)) {
      const Real w =
          kind == kBollingerBand ? at(values, k) : static_cast<Real>(chart.params().param1);
      if (valid(w)) {
        upper.add(dc, x, priceY(axes, row.work1 * (1 + w / 100)));
        lower.add(dc, x, priceY(axes, row.work1 * (1 - w / 100)));
      }
    }
    if (axes.indicatorBand && axes.indicatorDrawable && bandSpan > 0) {
      if (const Real v = at(values, k); valid(v))
        indicator.add(dc, x, bandLow - toPixel(bandSpan * axes.indicator.fractionOf(v)));
      // The second column is drawn for these two kinds only; for the others it is ignored even
      // when it is filled.
      const bool second = kind == kMacd || kind == kVolumeIndex;
      if (const Real v = at(values2, k); second && valid(v))
        signal.add(dc, x, bandLow - toPixel(bandSpan * axes.indicator.fractionOf(v)));
    }
  }
}

std::vector<ChartFramePane::ValueLabel> TechnicalChartPane::valueLabels() const {
  const ChartData* chart = data();
  if (chart == nullptr) return {};
  const TechnicalAxes axes = technicalAxes(*chart);
  const int b = priceBottom();
  // The chief labels are the price's top (both ends of the logarithmic scale, which cannot be
  // read from one) and the indicator's; the volume's and the halves give way first.
  auto priceRank = [&](const AxisLabel& label) {
    if (axes.logarithmic || label.fraction >= 1) return 0;
    if (chart->kind() == kOverboughtOversold) {
      const int percent = static_cast<int>(label.value);
      // On the 0-100 index, 50 ranks next after the top, then the multiples of 20, then the rest:
      // 80 gets 2 and 70 gets 3.
      return percent == 50 ? 1 : percent % 20 == 0 ? 2 : 3;
    }
    return label.fraction == Real{0.5} ? 1 : 2;
  };
  std::vector<ValueLabel> labels;
  if (axes.volumeBars)
    for (const AxisLabel& label : axes.volumeLabels)
      labels.push_back({b - toPixel(chart->barPanelHeight() * label.fraction),
                        QString::fromStdString(label.text), kVolumeColour,
                        label.fraction >= 1 ? 1 : 3});
  for (const AxisLabel& label : axes.priceLabels) {
    int y = b - toPixel(priceHeight() * label.fraction);
    // The logarithmic scale has places for its two ends only, so any fraction above 0 goes to the
    // upper line.
    if (axes.logarithmic) y = b - (label.fraction > 0 ? logHigh() : logLow());
    labels.push_back({y, QString::fromStdString(label.text), kPriceColour, priceRank(label)});
  }
  if (axes.indicatorBand && axes.indicatorDrawable) {
    const int span = bandHeight();
    for (const AxisLabel& label : axes.indicatorLabels)
      labels.push_back({bandBottom() - toPixel(span * label.fraction),
                        QString::fromStdString(label.text), kIndicatorColour,
                        label.fraction >= 1 ? 0 : 1});
  }
  return labels;
}

bool TechnicalChartPane::valueAtY(int y, Real* value) {
  const ChartData* chart = data();
  if (chart == nullptr) return false;
  const int kind = chart->kind();
  const int b = priceBottom();
  if (kind == kOverboughtOversold) {
    // The full plot stands for 100 and halfHeight for 50: with halfHeight 120, a point 180 pixels
    // above B gives 75.
    if (chart->halfHeight() <= 0) return false;
    *value = static_cast<Real>(b - y) * 50 / chart->halfHeight();
    return true;
  }
  if (kind == kLogarithmicPrice) {
    const Real low = chart->bounds().bound1, high = chart->maxPrice();
    const int lo = logLow(), hi = logHigh();
    // The scale needs two different positive prices and some distance between its lines; failing
    // that, the result is true with a missing value. Otherwise exp undoes the logarithm: with low
    // 10 and high 1000, a point halfway between the lines gives 100.
    if (!(high > 0) || !(low > 0) || low >= kNoLowestPrice || low == high || hi == lo) {
      *value = kMissingValue;
      return true;
    }
    *value = low * std::exp((static_cast<Real>(b - y - lo) / (hi - lo)) * std::log(high / low));
    return true;
  }
  const int h = priceHeight();
  if (h <= 0) return false;
  // The band is asked before the price formula, because heights inside it are read on the
  // indicator's scale.
  if (inBand(y)) {
    const std::optional<Real> band = bandValueAt(y);
    if (!band) return false;
    *value = *band;
    return true;
  }
  *value = static_cast<Real>(b - y) * chart->maxPrice() / h;
  return true;
}

// The counterpart of valueAtY(), kind by kind. On false, y is left unwritten.
bool TechnicalChartPane::valueToY(Real v, int* y) {
  const ChartData* chart = data();
  if (chart == nullptr) return false;
  const int kind = chart->kind();
  if (kind == kOverboughtOversold) {
    *y = priceBottom() - toPixel(chart->halfHeight() * v / 50);
    return true;
  }
  if (kind == kLogarithmicPrice) {
    if (!(chart->maxPrice() > 0)) return false;
    *y = priceY(technicalAxes(*chart), v);
    return true;
  }
  // Nothing is drawn while there is no price to scale by, neither in the band.
  if (chart->maxPrice() <= 0 || priceHeight() <= 0) return false;
  // A value that bandY() does not place is taken as a price: with a highest price of 80 and a plot
  // of 400 pixels, 20 stands 100 above B.
  const std::optional<Real> band = bandY(v);
  *y = toPixel(band ? *band : priceBottom() - priceHeight() * v / chart->maxPrice());
  return true;
}

}  // namespace meron
