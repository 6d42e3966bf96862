// ChartFrameView: a session chart's client area without the MDI window around it: the pane
// of a ChartData with the legend bar below it, the info floater and the formations. It is the
// frame the technical chart kinds draw in, used to render a chart without a display; it
// answers its pane, legends and floater the way a chart window does.
#pragma once

#include <QWidget>
#include <memory>

#include "analysis/framework/ui/chart_frame_pane.h"
#include "analysis/framework/ui/formation_set.h"
#include "analysis/framework/ui/info_floater.h"
#include "analysis/framework/ui/legend.h"

namespace meron {

class ChartData;
class SessionIndex;

// The legends of a technical chart kind, in the bar's order: instrument, session, density, then
// the kind's own.
void addTechnicalChartLegends(LegendBar& bar, WindowParams& params);

// The framework's floater of the session charts: session number and date at the cursor.
class SessionFloater : public InfoFloater {
 public:
  SessionFloater(const ChartData& chartData, const SessionIndex& sessions);
  void showIndex(int index) override;
  int setRange(int first, int last) override;

 protected:
  void paintLines(DrawingSurface& dc) override;

 private:
  const ChartData& data_;
  const SessionIndex& sessions_;
  int session_ = -1;
};

class ChartFrameView : public QWidget,
                       public PaneOwner,
                       public LegendOwner,
                       public FloaterWindow {
 public:
  // `params` and `data` (laid out by the view) must outlive it.
  ChartFrameView(WindowParams& record, ChartData& chartData, const SessionIndex& sessions);
  ~ChartFrameView() override;

  ChartFramePane& pane() { return *pane_; }
  LegendBar& legendBar() { return *bar_; }
  InfoFloaterHost& floaterHost() { return *host_; }
  FormationSet& formations() { return *formations_; }

  // PaneOwner
  void cursorMoved(int index) override { host_->cursorMoved(index); }
  bool addFormation(const FormationPoint& start, const FormationPoint& end) override {
    return formations_->add(start, end);
  }
  void drawFormations(DrawingSurface& dc) override { formations_->draw(dc); }
  // LegendOwner
  WindowParams& params() override { return params_; }
  void storeFormations() override { formations_->store(); }
  bool saveInfoFloater(int* x, int* y) override { return host_->save(x, y); }
  bool applyParams(bool rebuildData) override;
  void dropFormations() override;
  void restoreInfoFloater(int x, int y) override { host_->restore(x, y); }
  // FloaterWindow
  int initialCursor() const override;
  InfoFloater* createFloater() override;
  void cursorRange(int* first, int* last) const override;

  // Computes and lays out the data for the pane's size and repaints (the chart window's
  // showData()).
  void showData();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  WindowParams& params_;
  ChartData& data_;
  const SessionIndex& sessions_;
  ChartFramePane* pane_;
  LegendBar* bar_;
  std::unique_ptr<InfoFloaterHost> host_;
  std::unique_ptr<FormationSet> formations_;
};

}  // namespace meron
