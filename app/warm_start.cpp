#include "app/warm_start.h"

#include <QMdiArea>
#include <memory>

#include "analysis/framework/ui/basic_window_host.h"
#include "analysis/framework/ui/offscreen_window.h"
#include "analysis/framework/window_defaults.h"
#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/market/market_data.h"
#include "app/main_frame.h"
#include "db/database.h"
#include "db/sessions.h"
#include "platform/drawing_surface.h"

namespace meron {

void WarmStart(MainFrame& frame, Database& database) {
  const QSize area = frame.mdiArea()->size();
  SharedPicture::charts().reserve(area);
  if (database.sessions().sessionCount() == 0) return;
  MarketData::of(database).updateBreadth();
  if (!database.marketTotalsValid()) return;
  for (InstrumentNo company : database.companyOrder()) {
    const QuotedRange quoted = database.quotedRange(company);
    if (quoted.empty()) continue;
    WindowParams params;
    params.kind = WindowKind::kPriceAndTurnover;
    params.instrument = company;
    params.position = quoted.last;
    params.density = kDefaultDensity;
    setKindDefaults(params);
    BasicWindowHost host(database);
    std::unique_ptr<AnalysisWindow> chart = makeOffscreenWindow(params, host, area);
    if (chart) chart->grab();
    return;
  }
}

}  // namespace meron
