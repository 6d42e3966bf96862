/*
 * Places the child windows of an MDI area by setting their geometry directly. ArrangeIcons()
 * handles the minimised ones, Cascade() the others, and hidden ones are passed over by both.
 * Cascade() takes its size from NormalChildSize().
 */
#include "app/window_arrangement.h"

#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

namespace meron {

void ArrangeIcons(QMdiArea* area) {
  const QRect client = area->viewport()->rect();
  int x = 0;
  int bottom = client.bottom() + 1;
  int rowHeight = 0;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized() || sub->isHidden()) continue;
    QSize size = sub->size();
    // The test for x > 0 lets an icon wider than the client stay in its row, instead of leaving an
    // empty row below it.
    if (x > 0 && x + size.width() > client.width()) {
      x = 0;
      bottom -= rowHeight;
      rowHeight = 0;
    }
    sub->move(x, bottom - size.height());
    x += size.width();
    rowHeight = std::max(rowHeight, size.height());
  }
}

// A client of 800 by 600 gives 600 by 450; small clients get at least 200 by 150.
QSize NormalChildSize(const QMdiArea* area) {
  const QSize client = area->viewport()->size();
  return QSize(std::max(200, client.width() * 3 / 4), std::max(150, client.height() * 3 / 4));
}

void Cascade(QMdiArea* area) {
  const QSize client = area->viewport()->size();
  const QSize size = NormalChildSize(area);
  const int step = std::max(8, area->style()->pixelMetric(QStyle::PM_TitleBarHeight));
  QMdiSubWindow* active = area->activeSubWindow();
  int place = 0;
  // The stacking order puts the active window last, so that it ends on top.
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
    if (sub->isMinimized() || sub->isHidden()) continue;
    if (sub->isMaximized()) sub->showNormal();
    int offset = place * step;
    // In that client, with a step of 30, the seventh window would reach 180 + 450 = 630, so it
    // starts again at the corner.
    if (offset + size.width() > client.width() || offset + size.height() > client.height()) {
      place = 0;
      offset = 0;
    }
    sub->setGeometry(offset, offset, size.width(), size.height());
    sub->raise();
    ++place;
  }
  if (active != nullptr) area->setActiveSubWindow(active);
}

}  // namespace meron
