// PeriodChartWindow: the window of the period charts "Linie" (kind 19), "Acc/Dst" (20) and
// "Oscylator Chaikina" (21) over a PeriodData. Its legends: the instrument, the session that
// ends the last period, the density (at least 7 pixels per period), the period length and, for
// kinds 20 and 21, the length of the close average; kind 21 adds the two Chaikin averages. It
// shows the price charts group, the other two period charts, grid and info window and the
// formations, and the floater of the period under the cursor; the cursor, its range and the
// formations count in periods. A change of the length or the averages computes the same data
// again; a new instrument or session rebuilds them.
#pragma once

#include "analysis/framework/ui/session_chart_window.h"

namespace meron {

class PeriodData;
class PeriodChartPane;

class PeriodChartWindow : public SessionChartWindow {
 public:
  PeriodChartWindow();

  QString getTitle() const override;
  const PeriodData* periodData() const;

 protected:
  FormationDrawArea* createChartPane(PaneOwner* owner) override;
  void addLegends(LegendBar& bar) override;
  InfoFloater* makeFloater() override;
  RefreshEffect refreshEffect(const RefreshFacts& facts) const override;
  void visibleSessions(int* first, int* count) const override;
  void attachData() override;
};

void RegisterPeriodChartWindows();

}  // namespace meron
