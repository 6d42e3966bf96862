/*
 * Carries a numbered message in a QEvent of one registered type, which is checked before the cast
 * back. Posting gives a heap event to Qt's queue, which deletes it; sending uses a stack event and
 * returns once the target has handled it.
 */
#include "platform/window_message.h"

#include <QCoreApplication>

namespace meron {

WindowMessageEvent::WindowMessageEvent(int message, int wParam, std::intptr_t lParam)
    : QEvent(eventType()), message_(message), wParam_(wParam), lParam_(lParam) {}

QEvent::Type WindowMessageEvent::eventType() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

const WindowMessageEvent* AsWindowMessage(const QEvent* event) {
  if (event == nullptr || event->type() != WindowMessageEvent::eventType()) return nullptr;
  return static_cast<const WindowMessageEvent*>(event);
}

void PostWindowMessage(QObject* target, int message, int wParam, std::intptr_t lParam) {
  if (target == nullptr) return;
  QCoreApplication::postEvent(target, new WindowMessageEvent(message, wParam, lParam));
}

bool SendWindowMessage(QObject* target, int message, int wParam, std::intptr_t lParam) {
  if (target == nullptr) return false;
  WindowMessageEvent event(message, wParam, lParam);
  // Events start out accepted, so an unanswered message would otherwise count as accepted.
  event.setAccepted(false);
  QCoreApplication::sendEvent(target, &event);
  return event.isAccepted();
}

}  // namespace meron
