// The turnover chart (kind 29, "%s - Wykres obrotów - Sesja %d"): one company's turnover as
// bars and the shares it traded as a line, on the pane and the two balanced scales of the
// average order chart. The legends pick the company (shares only), the session and the
// density; the floater shows the session's turnover and volume. It takes no formations.
#pragma once

#include "analysis/market/ui/market_chart_windows.h"

namespace meron {

class TurnoverChartWindow : public MarketChartWindow {
 public:
  TurnoverChartWindow();
  QString getTitle() const override;

 protected:
  FormationDrawArea* createChartPane(PaneOwner* owner) override;
  RefreshEffect refreshEffect(const RefreshFacts& facts) const override;
  void addLegends(LegendBar& bar) override;
  InfoFloater* makeFloater() override;
};

void RegisterTurnoverChartWindow();

}  // namespace meron
