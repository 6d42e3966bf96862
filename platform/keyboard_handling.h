// Keyboard handling for windows that work like dialogs (the analysis windows): Tab and the arrow
// keys move between their controls as usual, and Enter is not given to the focused control but
// posted to the window as window message 1035, which the window answers in its own way.
#pragma once

#include <QWidget>

namespace meron {

void EnableKeyboardHandling(QWidget* window);

}  // namespace meron
