// Analysis windows and data objects for the interface tests: a chart window with a plain pane
// and a legend window, both counting what the framework asks of them.
#pragma once

#include <QWidget>
#include <memory>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/ui/formation_chart_window.h"
#include "analysis/framework/ui/legend_window.h"

namespace meron::testing {

struct DataLog {
  int made = 0;
  int computed = 0;
  int laidOut = 0;
  PlotSize lastPlot;
};

class CountingData : public AnalysisData {
 public:
  explicit CountingData(DataLog* log) : log_(log) { ++log_->made; }
  void compute() override { ++log_->computed; }
  void layout(const PlotSize& plot) override {
    ++log_->laidOut;
    log_->lastPlot = plot;
  }

 private:
  DataLog* log_;
};

// A technical-chart-like window: formations group, price charts group, the grid button.
class TestChartWindow : public FormationChartWindow {
 public:
  TestChartWindow() {
    addButtonGroup(ButtonGroup::kPriceCharts);
    addViewButtons(true, false);
  }
  QString getTitle() const override { return QStringLiteral("Wykres %1").arg(params().instrument); }
  bool isAffected(const RefreshNotice& notice) const override { return notice.code == 6; }
  int helpContext() const override { return 1402; }
  int legendCount() const override { return 0; }
  DayNo currentDay() const override { return day; }
  InstrumentNo currentInstrument() const override { return params().instrument; }
  int density() const override { return params().density; }

  int gridChanges = 0;
  void gridSettingChanged() override {
    ++gridChanges;
    ChartWindow::gridSettingChanged();
  }
  DayNo day = kNoDate;

 protected:
  QWidget* createPane() override { return new QWidget(this); }
};

// A window with only the framework's buttons and an own button 34 that Enter may trigger.
class TestListWindow : public LegendWindow {
 public:
  QString getTitle() const override { return QStringLiteral("Lista"); }
  int helpContext() const override { return 9999; }
  int legendCount() const override { return 0; }
  void prepareLayout() override {}
  void addOwnButton() { addButton(34); }
  void addMany(int count) {
    for (int i = 0; i < count; ++i) addButton(60);
  }
  int ownPresses = 0;

 protected:
  bool handleButton(int id) override {
    if (id != 34) return false;
    ++ownPresses;
    return true;
  }
};

}  // namespace meron::testing
