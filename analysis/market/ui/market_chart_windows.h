// The market chart windows: relative strength (kind 15), the comparison of three instruments
// (17), the A/D line (18) and the average order size (22). Each shows its data object on a
// market chart pane with its legends, its toolbar groups and the floater of the session under
// the cursor; they follow the market charts' refresh rule.
#pragma once

#include "analysis/framework/ui/session_chart_window.h"

namespace meron {

class MarketChartWindow : public SessionChartWindow {
 public:
  using SessionChartWindow::SessionChartWindow;

 protected:
  RefreshEffect refreshEffect(const RefreshFacts& facts) const override;
  void visibleSessions(int* first, int* count) const override;
  FormationDrawArea* createChartPane(PaneOwner* owner) override;
  void attachData() override;
};

class RelativeStrengthWindow : public MarketChartWindow {
 public:
  RelativeStrengthWindow();
  QString getTitle() const override;

 protected:
  void addLegends(LegendBar& bar) override;
  InfoFloater* makeFloater() override;
};

class ComparisonWindow : public RelativeStrengthWindow {
 public:
  QString getTitle() const override;

 protected:
  void addLegends(LegendBar& bar) override;
  InfoFloater* makeFloater() override;
};

class AdvanceDeclineWindow : public MarketChartWindow {
 public:
  AdvanceDeclineWindow();
  QString getTitle() const override;

 protected:
  void addLegends(LegendBar& bar) override;
  InfoFloater* makeFloater() override;
};

class OrdersWindow : public MarketChartWindow {
 public:
  OrdersWindow();
  QString getTitle() const override;

 protected:
  void addLegends(LegendBar& bar) override;
  InfoFloater* makeFloater() override;
};

void RegisterMarketChartWindows();

}  // namespace meron
