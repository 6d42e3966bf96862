#include "app/window_arrangement.h"

#include <QMdiSubWindow>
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

}  // namespace meron
