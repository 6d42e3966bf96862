// FinancialChart: the line chart of the fundamental windows (the monthly and quarterly charts,
// the net-profit chart, the ratio charts), on the frame of the session charts. It draws what a
// FinancialChartPicture describes and knows nothing of the data object behind it:
// - the periods stand in columns of equal width across the whole plot, oldest on the left; each
//   column is labelled under the axis with its period's short label (a label that would come
//   within 10 pixels of the one to its right is left out, the newest always shown);
// - the value axis runs from the picture's minimum (the plot's bottom) to its maximum (its top),
//   with five labels at the quarters of the range, (i max + (4 - i) min) / 4, written by the
//   picture's formatter; a dotted line in RGB(200, 200, 200) marks zero when the range holds it;
// - each shown series is a line through its present values (a missing value is skipped, its
//   neighbours joined), in its colour and pen width; a point marked dotted is reached by a
//   dotted segment; with fewer than two periods each point is a diagonal cross of +-3 pixels;
// - FinancialChartWindow puts the chart in an analysis window with its legends and an info panel
//   that shows the picture's lines for the period under the cursor.
// A picture with no periods leaves the "?" of an empty chart. The chart takes no formations.
//
// The picture is handed over whole (setPicture) after every computation; the chart keeps its
// own copy, so the data object may change under it.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

#include "analysis/framework/ui/chart_frame_pane.h"
#include "analysis/framework/ui/session_chart_window.h"
#include "analysis/technical/chart_floater.h"
#include "util/types.h"

namespace meron {

struct FinancialChartSeries {
  QColor colour = Qt::red;
  int penWidth = 2;
  // One value per period, oldest first; kMissingValue where the period has none.
  std::vector<Real> values;
  // Per period: the segment that reaches this period's point is dotted. Empty: all solid.
  std::vector<bool> dotted;
  bool shown = true;
};

struct FinancialChartPicture {
  static constexpr int kMaxSeries = 4;

  int periodCount = 0;
  // The short labels of the periods, oldest first (missing ones are blank).
  std::vector<QString> labels;
  // Up to kMaxSeries lines, drawn in order (the last one on top).
  std::vector<FinancialChartSeries> series;
  // The value range of the plot; the minimum below the maximum.
  Real minimum = 0;
  Real maximum = 100;
  // The text of a value on the axis; by default "%.10Lg".
  std::function<QString(Real)> formatValue;
  // The info panel's lines for period p (0 = oldest); none: the window has no panel.
  std::function<std::vector<FloaterLine>(int period)> infoLines;
};

class FinancialChart : public ChartFramePane {
 public:
  static inline const QColor kZeroLineColour{200, 200, 200};

  FinancialChart(QWidget* parent, PaneOwner* owner);

  void setPicture(FinancialChartPicture picture);
  const FinancialChartPicture& picture() const { return picture_; }

  std::vector<ValueLabel> valueLabels() const override;
  // The y of value v on the plot (not cut to the plot).
  int valueY(Real v) const;

 protected:
  Sessions sessions() const override;
  bool valueToY(Real v, int* y) override;
  bool valueAtY(int y, Real* value) override;
  void drawSeries(DrawingSurface& dc) override;
  QString columnLabel(int period) const override;
  QString axisCaption() const override;
  bool formationsAllowed() override { return false; }

 private:
  QString formatted(Real v) const;
  void drawLine(DrawingSurface& dc, const FinancialChartSeries& series) const;

  FinancialChartPicture picture_;
};

// The chart window of the fundamental charts: legends and toolbar are the concrete window's,
// the pane is a FinancialChart showing picture(), the info panel (button 3) shows the picture's
// lines. The picture is asked for after every computation of the data object.
class FinancialChartWindow : public SessionChartWindow {
 public:
  FinancialChartWindow();
  // The chart lets go of the picture, whose panel lines may read the data object, before the
  // data object goes.
  ~FinancialChartWindow() override;

  FinancialChart* financialChart() const;
  void showData() override;
  // The first day of the window's period, for a window opened from this one.
  DayNo currentDay() const override { return kNoDate; }

 protected:
  // What the chart shows now, from the computed data object (which may be null). Its panel
  // lines are asked for later, maybe after the data object was rebuilt: they read the window's
  // data object when called, never one kept from now.
  virtual FinancialChartPicture picture() const = 0;

  FormationDrawArea* createChartPane(PaneOwner* owner) override;
  InfoFloater* makeFloater() override;
  // A change of the financial data, the settings (the currency) or a company's name rebuilds
  // the chart; the deletion of its company closes it.
  RefreshEffect refreshEffect(const RefreshFacts& facts) const override;
  void visibleSessions(int* first, int* count) const override;
  void sized() override;

 private:
  void updatePicture();
};

}  // namespace meron
