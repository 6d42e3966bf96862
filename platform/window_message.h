// Numbered window messages between the program's windows, carried as posted Qt events so that
// they arrive after the current handler has finished, as the program's windows expect.
#pragma once

#include <QEvent>
#include <QObject>
#include <cstdint>

namespace meron {

// The numbers the windows agree on.
enum WindowMessageId : int {
  kToolbarCommandMessage = 1034,  // a toolbar button was clicked; wParam is its id
  kEnterKeyMessage = 1035,        // Enter was pressed in a keyboard-handling window
  kListSelectionMessage = 1036,   // an instrument list's selection changed; wParam is the index
  kButtonBitmapsMessage = 1038,   // hands a button its three bitmaps
};

class WindowMessageEvent : public QEvent {
 public:
  WindowMessageEvent(int message, int wParam, std::intptr_t lParam);
  static QEvent::Type eventType();

  int message() const { return message_; }
  int wParam() const { return wParam_; }
  std::intptr_t lParam() const { return lParam_; }

 private:
  int message_;
  int wParam_;
  std::intptr_t lParam_;
};

// The message carried by `event`, or null when it is no window message.
const WindowMessageEvent* AsWindowMessage(const QEvent* event);

// Queues the message for `target`; it is dropped when the target is destroyed first.
void PostWindowMessage(QObject* target, int message, int wParam = 0, std::intptr_t lParam = 0);
// Delivers the message at once; returns whether the target accepted it.
bool SendWindowMessage(QObject* target, int message, int wParam = 0, std::intptr_t lParam = 0);

}  // namespace meron
