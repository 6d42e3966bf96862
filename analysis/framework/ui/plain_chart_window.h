// PlainChartWindow: the chart window of a kind whose own window is not built yet but whose data
// object is. It carries the kind's toolbar groups, follows its session and instrument, is
// rebuilt after the database changes that concern it, and shows the data object on a black
// pane; what the chart draws is left to the kind's own window.
#pragma once

#include "analysis/framework/ui/formation_chart_window.h"

namespace meron {

class PlainChartWindow : public FormationChartWindow {
 public:
  PlainChartWindow();

  QString getTitle() const override;
  bool isAffected(const RefreshNotice& notice) const override;
  int helpContext() const override { return 1000; }
  int legendCount() const override { return 0; }
  DayNo currentDay() const override;
  InstrumentNo currentInstrument() const override { return params().instrument; }
  int density() const override { return params().density; }

 protected:
  QWidget* createPane() override;
};

}  // namespace meron
