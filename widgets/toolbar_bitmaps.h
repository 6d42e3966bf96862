// The pictures of the toolbar buttons: bitmap n is the face of button n, bitmap n + 100 its
// pressed face; every picture is 24 × 20 pixels. A number without a picture is a null pixmap.
#pragma once

#include <QPixmap>

namespace meron {

inline constexpr int kToolButtonWidth = 24;
inline constexpr int kToolButtonHeight = 20;

QPixmap ToolbarBitmap(int resourceId);

}  // namespace meron
