/*
 * Retires a window through hide() and deleteLater(); a null pointer is ignored.
 */
#include "platform/deferred_destruction.h"

namespace meron {

void DestroyLater(QWidget* window) {
  if (window == nullptr) return;
  window->hide();
  window->deleteLater();
}

}  // namespace meron
