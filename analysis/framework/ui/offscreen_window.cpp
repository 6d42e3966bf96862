/*
 * Builds a window in dependency order: host and parameters, then the data object made from them,
 * then the layout, the off-screen show and the setup.
 */
#include "analysis/framework/ui/offscreen_window.h"

#include <QCoreApplication>

#include "analysis/framework/ui/window_host.h"
#include "analysis/framework/ui/window_registry.h"

namespace meron {

std::unique_ptr<AnalysisWindow> makeOffscreenWindow(const WindowParams& params, WindowHost& host,
                                                    QSize size) {
  std::unique_ptr<AnalysisWindow> window(MakeWindow(params.kind));
  if (!window) return nullptr;
  window->setHost(&host);
  window->setParams(params);
  std::unique_ptr<AnalysisData> data = host.createData(window->params());
  if (!data) return nullptr;
  window->setData(std::move(data));
  window->prepareLayout();
  // Set before show(), or the widget would appear on the screen.
  window->setAttribute(Qt::WA_DontShowOnScreen);
  window->resize(size);
  window->show();
  window->setUp();
  // Handles the events still queued by the steps above.
  QCoreApplication::processEvents();
  return window;
}

QImage windowPicture(AnalysisWindow& window) { return window.grab().toImage(); }

}  // namespace meron
