// Windows are never destroyed while someone may still be using them: a window closed from inside
// its own handler, or while the children of the frame are being visited, is hidden at once and
// deleted when control is back in the event loop.
#pragma once

#include <QWidget>

namespace meron {

void DestroyLater(QWidget* window);

}  // namespace meron
