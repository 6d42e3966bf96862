#include "analysis/framework/ui/offscreen_window.h"

#include <QCoreApplication>

#include "analysis/framework/ui/session_chart_window.h"
#include "analysis/framework/ui/window_registry.h"

namespace meron {

std::unique_ptr<AnalysisWindow> makeOffscreenWindow(const WindowParams& params,
                                                    const DataMaker& makeData,
                                                    const OffscreenView& view) {
  std::unique_ptr<AnalysisWindow> window(MakeWindow(params.kind));
  if (!window) return nullptr;
  window->setParams(params);
  std::unique_ptr<AnalysisData> data = makeData(window->params());
  if (!data) return nullptr;
  window->setData(std::move(data));
  const bool grid = view.grid, info = view.infoWindow;
  if (auto* chart = dynamic_cast<SessionChartWindow*>(window.get()))
    chart->setViewSettings([grid] { return grid; }, [info] { return info; });
  window->prepareLayout();
  window->setAttribute(Qt::WA_DontShowOnScreen);
  window->resize(view.size);
  window->show();
  window->setUp();
  if (view.cursor >= 0) {
    if (auto* chart = dynamic_cast<ChartWindow*>(window.get())) chart->cursorMoved(view.cursor);
  }
  QCoreApplication::processEvents();
  return window;
}

QImage windowPicture(AnalysisWindow& window) { return window.grab().toImage(); }

}  // namespace meron
