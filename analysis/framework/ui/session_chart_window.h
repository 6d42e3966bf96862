// SessionChartWindow: the chart window of the charts drawn session by session (the technical
// charts and the market charts). It puts together what every such window has: the legend bar
// with the window's legends, the pane the concrete window makes, the info floater riding on the
// pane and the user's formations, and it answers the framework's questions from its session
// (`position`) and density. A concrete window gives its legends, its pane, its floater, its
// title and its answer to a database change.
#pragma once

#include <memory>

#include "analysis/framework/ui/draw_area.h"
#include "analysis/framework/ui/formation_chart_window.h"
#include "analysis/framework/ui/formation_set.h"
#include "analysis/framework/ui/info_floater.h"
#include "analysis/framework/ui/legend.h"
#include "analysis/technical/chart_refresh.h"

namespace meron {

class SessionChartWindow : public FormationChartWindow {
 public:
  explicit SessionChartWindow(FormationButtons buttons = FormationButtons::kLast);
  ~SessionChartWindow() override;

  // Makes the legend bar, the pane, the floater's host and the formations.
  void prepareLayout() override;
  void showData() override;
  bool rebuildData() override;
  void gridSettingChanged() override;
  int legendCount() const override;
  bool isAffected(const RefreshNotice& notice) const override;
  DayNo currentDay() const override;
  int density() const override { return params().density; }
  InstrumentNo currentInstrument() const override { return params().instrument; }
  int initialCursor() const override;
  void cursorRange(int* first, int* last) const override;

  // Null before prepareLayout().
  FormationDrawArea* chartPane() const { return chartPane_; }
  LegendBar* legendBar() const { return bar_; }
  InfoFloaterHost* floaterHost() const { return floaterHost_.get(); }
  FormationSet* formations() const { return formations_.get(); }

 protected:
  virtual FormationDrawArea* createChartPane(PaneOwner* owner) = 0;
  virtual void addLegends(LegendBar& bar) = 0;
  // The floater for the current data object, or null for a window without one.
  virtual InfoFloater* makeFloater() { return nullptr; }
  virtual RefreshEffect refreshEffect(const RefreshFacts& facts) const = 0;
  // The visible sessions of the laid-out data object: first and count (0 for none).
  virtual void visibleSessions(int* first, int* count) const = 0;
  // Gives the pane the window's current data object (or none); called whenever it changes.
  virtual void attachData() {}

  QWidget* createPane() override;
  PlotSize plotSize() const override;
  void sized() override;

 private:
  class Links;
  friend class Links;

  std::unique_ptr<Links> links_;
  LegendBar* bar_ = nullptr;
  FormationDrawArea* chartPane_ = nullptr;
  std::unique_ptr<InfoFloaterHost> floaterHost_;
  std::unique_ptr<StoreFormationArchive> archive_;
  std::unique_ptr<FormationSet> formations_;
};

}  // namespace meron
