#include "widgets/chart_drawing.h"

namespace meron {

void drawDotGrid(DrawingSurface& dc, const QRect& rect, bool fromBottom) {
  if (rect.right() < rect.left() || rect.bottom() < rect.top()) return;
  // Pixels go straight to the painter: a grid is drawn before anything else and never with
  // NOT-XOR, so the surface's drawing rules add nothing.
  QPainter* painter = dc.painter();
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->setPen(QPen(kGridColour, 1));
  for (int x = rect.left(); x <= rect.right(); x += kGridPitch) {
    if (fromBottom) {
      for (int y = rect.bottom(); y >= rect.top(); y -= kGridPitch) painter->drawPoint(x, y);
    } else {
      for (int y = rect.top(); y <= rect.bottom(); y += kGridPitch) painter->drawPoint(x, y);
    }
  }
  painter->restore();
}

int textWidthToPoint(const DrawingSurface& dc, const QString& text) {
  qsizetype end = text.indexOf(QLatin1Char('.'));
  if (end < 0) end = text.lastIndexOf(QLatin1Char(' '));
  if (end < 0) end = text.size();
  return dc.textExtent(text.left(end)).width();
}

}  // namespace meron
