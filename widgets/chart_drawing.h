// The drawing routines every chart shares: the dotted grid and the width of a number's text up
// to its decimal point (so that columns of numbers line up on the point).
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "platform/drawing_surface.h"

namespace meron {

inline constexpr int kGridPitch = 13;
inline const QColor kGridColour(127, 127, 127);

// Single grey pixels every 13 pixels inside `rect`, whose four edges (QRect's left(), top(),
// right(), bottom()) all belong to it: columns from the left edge rightwards, and in each column
// rows from the top edge down, or with `fromBottom` from the bottom edge up, so that the dots
// line up with the corner they start from.
void drawDotGrid(DrawingSurface& dc, const QRect& rect, bool fromBottom);

// The width of the text up to its first "."; without one, up to its last blank; without either,
// of the whole text.
int textWidthToPoint(const DrawingSurface& dc, const QString& text);

}  // namespace meron
