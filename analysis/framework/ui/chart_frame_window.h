// ChartFrameWindow: the window of the technical chart kinds until their own windows are built:
// the chart frame of a ChartData (axes, grid, session labels) on its pane, the kind's legends,
// the info floater at the cursor and the user's formations. A kind's own window replaces it by
// registering itself for the kind (app/window_kinds.cpp).
#pragma once

#include <memory>

#include "analysis/framework/ui/chart_frame_pane.h"
#include "analysis/framework/ui/formation_set.h"
#include "analysis/framework/ui/info_floater.h"
#include "analysis/framework/ui/legend.h"
#include "analysis/framework/ui/plain_chart_window.h"

namespace meron {

class ChartData;
class SessionIndex;

// The legends of a technical chart kind, in the bar's order: instrument, session, density, then
// the kind's own.
void addTechnicalChartLegends(LegendBar& bar, WindowParams& params);

// The framework's floater of the session charts: session number and date at the cursor.
class SessionFloater : public InfoFloater {
 public:
  SessionFloater(const ChartData& chartData, const SessionIndex* sessions);
  void showIndex(int index) override;
  int setRange(int first, int last) override;

 protected:
  void paintLines(DrawingSurface& dc) override;

 private:
  const ChartData& data_;
  const SessionIndex* sessions_;  // null: no dates
  int session_ = -1;
};

class ChartFrameWindow : public PlainChartWindow,
                         public PaneOwner,
                         public LegendOwner,
                         public FloaterWindow {
 public:
  ChartFrameWindow();
  ~ChartFrameWindow() override;

  ChartFramePane* framePane() const { return pane_; }
  LegendBar* legendBar() const { return bar_; }
  InfoFloaterHost* floaterHost() const { return host_.get(); }
  FormationSet* formations() const { return formations_.get(); }

  // AnalysisWindow
  int legendCount() const override;
  void showData() override;
  void gridSettingChanged() override;
  int initialCursor() const override;
  void cursorRange(int* first, int* last) const override;
  InfoFloater* createFloater() override;

  // PaneOwner
  void cursorMoved(int index) override { ChartWindow::cursorMoved(index); }
  using FormationChartWindow::addFormation;
  bool addFormation(const FormationPoint& start, const FormationPoint& end) override;
  using FormationChartWindow::drawFormations;
  void drawFormations(DrawingSurface& dc) override;

  // LegendOwner
  const WindowParams& params() const { return AnalysisWindow::params(); }
  WindowParams& params() override { return AnalysisWindow::params(); }
  void storeFormations() override { FormationChartWindow::storeFormations(); }
  bool saveInfoFloater(int* x, int* y) override { return ChartWindow::saveInfoFloater(x, y); }
  bool applyLegendChange(bool rebuildData) override {
    return applyParams(rebuildData) == ApplyResult::kDone;
  }
  void dropFormations() override;
  void restoreInfoFloater(int x, int y) override { ChartWindow::restoreInfoFloater(x, y); }

 protected:
  QWidget* createPane() override;
  PlotSize plotSize() const override;

 private:
  const ChartData* chartData() const;

  ChartFramePane* pane_ = nullptr;
  LegendBar* bar_ = nullptr;
  std::unique_ptr<InfoFloaterHost> host_;
  std::unique_ptr<FormationSet> formations_;
};

}  // namespace meron
