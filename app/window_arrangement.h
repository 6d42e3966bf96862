// Arranging the MDI children: the minimised windows (icons) are put in rows along the bottom of
// the MDI client, left to right, a new row above when one is full. Tile and cascade are the MDI
// client's own.
#pragma once

#include <QMdiArea>

namespace meron {

void ArrangeIcons(QMdiArea* area);

}  // namespace meron
