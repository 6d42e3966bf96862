// Test helper: lets the interface finish what it posted (deferred deletions included), so that a
// test sees the windows and widgets as the user would once the event loop has run.
#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace meron::testing {

inline void settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace meron::testing
