// PointFigureWindow: the window of the point and figure chart (kind 30), a legend window whose
// client above the legend bar is one PointFigurePane. Its legends are the instrument (a new one
// rebuilds the data) and the box (mode and size: computed again from the loaded prices); every
// time it shows its data it computes the columns, fits the pane and drops the trend lines. It
// shows the price charts and indicators groups and button 6, which drops the trend lines
// without computing anything; it has no grid, no floater and no cursor. The chart covers every
// quotation of the instrument: the window's session only names it in the title and is its day.
#pragma once

#include <memory>

#include "analysis/framework/ui/legend.h"
#include "analysis/framework/ui/legend_window.h"

namespace meron {

class PointFigureData;
class PointFigurePane;

class PointFigureWindow : public LegendWindow {
 public:
  static constexpr int kDropTrendLines = 6;

  PointFigureWindow();
  ~PointFigureWindow() override;

  QString getTitle() const override;
  bool isAffected(const RefreshNotice& notice) const override;
  DayNo currentDay() const override;
  InstrumentNo currentInstrument() const override { return params().instrument; }
  void prepareLayout() override;
  void showData() override;
  int legendCount() const override;

  // Null before prepareLayout().
  PointFigurePane* pane() const { return pane_; }
  LegendBar* legendBar() const { return bar_; }
  const PointFigureData* pointFigureData() const;

 protected:
  bool handleButton(int id) override;

 private:
  class Links;

  std::unique_ptr<Links> links_;
  LegendBar* bar_ = nullptr;
  PointFigurePane* pane_ = nullptr;
};

void RegisterPointFigureWindow();

}  // namespace meron
