// TechnicalChartWindow: the window of the technical chart kinds 5-14 and 16 over a ChartData:
// the instrument, session and density legends and the kind's own, the price charts, indicators,
// view and formations buttons, the title of the kind, the floater of the session under
// the cursor, and the refresh rule shared by all these kinds. A legend that changes a parameter
// only the indicator depends on computes and lays out the same data again.
#pragma once

#include "analysis/framework/ui/session_chart_window.h"

namespace meron {

class ChartData;
class TechnicalChartPane;

class TechnicalChartWindow : public SessionChartWindow {
 public:
  TechnicalChartWindow();

  QString getTitle() const override;

  const ChartData* chartData() const;
  TechnicalChartPane* technicalPane() const;

 protected:
  FormationDrawArea* createChartPane(PaneOwner* owner) override;
  void addLegends(LegendBar& bar) override;
  InfoFloater* makeFloater() override;
  RefreshEffect refreshEffect(const RefreshFacts& facts) const override;
  void visibleSessions(int* first, int* count) const override;
  void attachData() override;
};

// Registers the window of every technical chart kind.
void RegisterTechnicalChartWindows();

}  // namespace meron
