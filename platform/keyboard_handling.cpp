#include "platform/keyboard_handling.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/window_message.h"

namespace meron {

namespace {

// Watches the application's key presses and takes Enter from the windows that asked for it.
class EnterFilter : public QObject {
 public:
  explicit EnterFilter(QWidget* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || (widget != window_ && !window_->isAncestorOf(widget))) return false;
    // A dialog opened from the window handles its own Enter.
    if (widget->window() != window_->window()) return false;
    PostWindowMessage(window_, kEnterKeyMessage, 0, 0);
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

void EnableKeyboardHandling(QWidget* window) { qApp->installEventFilter(new EnterFilter(window)); }

}  // namespace meron
