// Chart windows over a SmallMarket for the window tests: a window host whose factory builds
// the real data objects from the market, the window of a kind drawn off the screen, and the
// pixel counts by which the tests find axes, series and legends in its picture.
#pragma once

#include <gtest/gtest.h>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/framework/ui/basic_window_host.h"
#include "analysis/framework/ui/offscreen_window.h"
#include "analysis/framework/ui/session_chart_window.h"
#include "analysis/kinds/analysis_kinds.h"
#include "support/small_market.h"

namespace meron::testing {

// A frameless host that counts the data objects it builds; `view` holds "Siatka" and "Okienko".
class MarketWindowHost : public BasicWindowHost {
 public:
  explicit MarketWindowHost(Database& db) : BasicWindowHost(db) {}

  std::unique_ptr<AnalysisData> createData(const WindowParams& params) override {
    ++built;
    return BasicWindowHost::createData(params);
  }

  int built = 0;
};

// The window of `params` drawn at `size` with its floater open when `cursor` >= 0.
inline std::unique_ptr<SessionChartWindow> chartWindow(MarketWindowHost& host,
                                                       const WindowParams& params, QSize size,
                                                       int cursor = -1, bool grid = false) {
  host.view.grid = grid;
  host.view.infoWindow = cursor >= 0;
  std::unique_ptr<AnalysisWindow> window = makeOffscreenWindow(params, host, size);
  auto* chart = dynamic_cast<SessionChartWindow*>(window.get());
  if (chart != nullptr && cursor >= 0) chart->cursorMoved(cursor);
  window.release();
  return std::unique_ptr<SessionChartWindow>(chart);
}

// The pane's own picture.
inline QImage panePicture(SessionChartWindow& window) {
  return window.chartPane()->grab().toImage();
}

// Pixels of `colour` inside `area` (clipped to the picture).
inline int countColour(const QImage& image, const QRect& area, const QColor& colour) {
  const QRect r = area.intersected(image.rect());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixelColor(x, y).rgb() == colour.rgb()) ++n;
  return n;
}

// Pixels of `colour` at half strength or more over black, as smoothed text leaves them.
inline int countTinted(const QImage& image, const QRect& area, const QColor& colour) {
  const QRect r = area.intersected(image.rect());
  const int strongest = std::max({colour.red(), colour.green(), colour.blue()});
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      const double k = std::max({p.red(), p.green(), p.blue()}) / double(strongest);
      if (k < 0.5 || k > 1.01) continue;
      if (std::abs(p.red() - colour.red() * k) < 20 &&
          std::abs(p.green() - colour.green() * k) < 20 &&
          std::abs(p.blue() - colour.blue() * k) < 20)
        ++n;
    }
  return n;
}

// Pixels of text or lines in any light colour inside `area` (text is smoothed at its edges).
inline int countLight(const QImage& image, const QRect& area) {
  const QRect r = area.intersected(image.rect());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixelColor(x, y).lightness() > 128) ++n;
  return n;
}

}  // namespace meron::testing
