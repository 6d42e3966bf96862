// Mouse presses, moves and releases delivered straight to a widget, as the window system would
// deliver them while a button is held (the widget that got the press gets every move).
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace meron::test {

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
  QPointF local(at);
  QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

inline void mousePress(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  sendMouse(widget, QEvent::MouseButtonPress, at, button, button);
}
inline void mouseMove(QWidget* widget, QPoint at, Qt::MouseButton held = Qt::LeftButton) {
  sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, held);
}
inline void mouseRelease(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  sendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

}  // namespace meron::test
