/*
 * Sends a Return key press to a line edit and checks that EnableKeyboardHandling turns it into a
 * posted kEnterKeyMessage for the window holding the edit, instead of letting the edit handle it.
 */
#include "platform/keyboard_handling.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/window_message.h"

namespace meron {
namespace {

class EnterCounter : public QWidget {
 public:
  int enters = 0;

 protected:
  bool event(QEvent* event) override {
    // Window messages of other kinds are taken here too, but only kEnterKeyMessage with wParam 0
    // counts.
    if (const WindowMessageEvent* message = AsWindowMessage(event)) {
      if (message->message() == kEnterKeyMessage && message->wParam() == 0) ++enters;
      return true;
    }
    return QWidget::event(event);
  }
};

TEST(KeyboardHandlingTest, EnterInTheWindowArrivesAsMessage1035) {
  EnterCounter window;
  auto* edit = new QLineEdit(&window);
  int returnPressed = 0;
  QObject::connect(edit, &QLineEdit::returnPressed, [&returnPressed] { ++returnPressed; });
  EnableKeyboardHandling(&window);
  window.show();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  EXPECT_EQ(returnPressed, 0);
  EXPECT_EQ(window.enters, 0);  // posted, not sent
  QCoreApplication::sendPostedEvents(&window);
  EXPECT_EQ(window.enters, 1);

  // This edit lies outside the window, so its Enter must leave the count at 1.
  QLineEdit elsewhere;
  QApplication::sendEvent(&elsewhere, &enter);
  QCoreApplication::sendPostedEvents(&window);
  EXPECT_EQ(window.enters, 1);
}

}  // namespace
}  // namespace meron
