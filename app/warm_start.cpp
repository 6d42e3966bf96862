#include "app/warm_start.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "analysis/framework/ui/basic_window_host.h"
#include "analysis/framework/ui/offscreen_window.h"
#include "analysis/framework/window_defaults.h"
#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/market/market_data.h"
#include "app/main_frame.h"
#include "app/window_openers.h"
#include "db/database.h"
#include "db/sessions.h"
#include "platform/drawing_surface.h"
#include "widgets/toolbar_bitmaps.h"

namespace meron {

namespace {

// A price chart of the first quoted company, maximised in a window area of its own, drawn off
// the screen.
void drawChartAside(Database& database, QSize area) {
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
    if (!chart) return;
    QMdiArea aside;
    aside.setAttribute(Qt::WA_DontShowOnScreen);
    aside.resize(area);
    QMdiSubWindow* sub = aside.addSubWindow(chart.release());
    sub->setWindowIcon(WindowIcon(params.kind));
    aside.show();
    sub->showMaximized();
    aside.grab();
    return;
  }
}

using Step = std::function<void()>;

// Runs step i at the next idle moment, then the rest one by one.
void runFrom(QObject* context, std::shared_ptr<const std::vector<Step>> steps, std::size_t i) {
  if (i >= steps->size()) return;
  QTimer::singleShot(0, context, [context, steps, i] {
    (*steps)[i]();
    runFrom(context, steps, i + 1);
  });
}

}  // namespace

void WarmStart(MainFrame& frame, Database& database) {
  // Each step at an idle moment of its own, so that a command the user gives meanwhile waits
  // for one step at most; the frame's going takes the steps still to come with it.
  auto steps = std::make_shared<const std::vector<Step>>(std::vector<Step>{
      [&frame] { SharedPicture::charts().reserve(frame.mdiArea()->size()); },
      [] {
        // Every button's faces, drawn once for the run (with fonts of their own).
        for (int id = 1; id <= kLastToolbarPicture; ++id) {
          ToolbarBitmap(id);
          ToolbarBitmap(id + 100);
        }
      },
      [&database] {
        if (database.sessions().sessionCount() > 0) MarketData::of(database).updateBreadth();
      },
      [&frame, &database] {
        if (database.sessions().sessionCount() > 0 && database.marketTotalsValid())
          drawChartAside(database, frame.mdiArea()->size());
      },
  });
  runFrom(&frame, steps, 0);
}

}  // namespace meron
