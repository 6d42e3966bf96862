// The turnover percentage charts (kinds 26, 27 and 28): one instrument's turnover as a percent
// of the exchange's, of the company's shares or of its shares in circulation, session by
// session, as a red line on the frame of the session charts with five ticks of the scale up to
// the data's rounded top. Formations are drawn and taken in those percent units. The legends
// pick the instrument, the session and the density; the floater shows the session's value.
#pragma once

#include "analysis/framework/ui/chart_frame_pane.h"
#include "analysis/framework/ui/session_chart_window.h"
#include "analysis/technical/turnover_share_data.h"

namespace meron {

class TurnoverSharePane : public DataFramePane<TurnoverShareData> {
 public:
  using DataFramePane<TurnoverShareData>::DataFramePane;

  // The y of value v on the pane.
  int valueY(Real v) const;

 protected:
  bool valueToY(Real v, int* y) override;
  bool valueAtY(int y, Real* value) override;
  void drawSeries(DrawingSurface& dc) override;
};

class TurnoverShareWindow : public SessionChartWindow {
 public:
  TurnoverShareWindow();
  QString getTitle() const override;

 protected:
  FormationDrawArea* createChartPane(PaneOwner* owner) override;
  void addLegends(LegendBar& bar) override;
  InfoFloater* makeFloater() override;
  RefreshEffect refreshEffect(const RefreshFacts& facts) const override;
  void visibleSessions(int* first, int* count) const override;
  void attachData() override;

 private:
  const TurnoverShareData* shareData() const;
};

void RegisterTurnoverShareWindows();

}  // namespace meron
