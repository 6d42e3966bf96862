// Arranging the MDI children: the minimised windows (icons) are put in rows along the bottom of
// the MDI client, left to right, a new row above when one is full. Tile is the MDI client's own.
// The analysis windows tell no size of their own, so a window that is not maximised takes the
// normal size of the client (three quarters of it each way), and cascading gives every window
// that size, each one a title bar further down and right, the active window on top.
#pragma once

#include <QMdiArea>
#include <QSize>

namespace meron {

void ArrangeIcons(QMdiArea* area);
QSize NormalChildSize(const QMdiArea* area);
void Cascade(QMdiArea* area);

}  // namespace meron
