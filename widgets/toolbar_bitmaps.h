// The pictures of the toolbar buttons: bitmap n is the face of button n, bitmap n + 100 its
// pressed face; every picture is 24 × 20 pixels. A number without a picture is a null pixmap.
// Each picture is drawn once per application and shared (a QPixmap is copied on write).
#pragma once

#include <QPixmap>

namespace meron {

inline constexpr int kToolButtonWidth = 24;
inline constexpr int kToolButtonHeight = 20;
// The highest button number with a picture of its own.
inline constexpr int kLastToolbarPicture = 68;

QPixmap ToolbarBitmap(int resourceId);

}  // namespace meron
