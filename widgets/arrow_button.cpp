/*
 * Paints the small arrow buttons and repeats their click while they are held. A left press starts
 * the timer and sets countdown_, tick() uses that up before it emits clicked(), and a release
 * stops the timer. Painting picks the normal or pressed bitmap from isDown(), the same state that
 * lets a tick click.
 */
#include "widgets/arrow_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "util/messages.h"

namespace meron {

QPixmap ArrowBitmap(int resourceId) {
  if (resourceId < 200 || resourceId > 203) FatalError(51);
  // Odd numbers are pressed and those below 202 point up: 201 is up, pressed.
  bool pressed = resourceId % 2 == 1;
  bool up = resourceId < 202;
  QPixmap pixmap(13, 11);
  pixmap.fill(QColor(192, 192, 192));
  QPainter p(&pixmap);
  p.setPen(pressed ? QColor(128, 128, 128) : Qt::white);
  p.drawLine(0, 0, 12, 0);
  p.drawLine(0, 0, 0, 10);
  p.setPen(pressed ? Qt::white : QColor(128, 128, 128));
  p.drawLine(12, 0, 12, 10);
  p.drawLine(0, 10, 12, 10);
  // The arrow moves with the swapped light and dark edges, so the button looks pushed in.
  int shift = pressed ? 1 : 0;
  QPolygon arrow = up ? QPolygon({QPoint(6, 3), QPoint(3, 7), QPoint(9, 7)})
                      : QPolygon({QPoint(3, 3), QPoint(9, 3), QPoint(6, 7)});
  arrow.translate(shift, shift);
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  p.drawPolygon(arrow);
  return pixmap;
}

ArrowButton::ArrowButton(QWidget* parent, Direction direction)
    : QPushButton(parent), direction_(direction) {
  setFixedSize(13, 11);
  setFocusPolicy(Qt::NoFocus);
  timer_.setInterval(kRepeatMs);
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

void ArrowButton::tick() {
  if (countdown_ > 0) {
    --countdown_;
    return;
  }
  // isDown() holds only while the button is pressed and the pointer is on it.
  if (isDown()) emit clicked();
}

void ArrowButton::mousePressEvent(QMouseEvent* event) {
  QPushButton::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // Two ticks pass idle, so the first repeat comes about 900 ms after the press.
  countdown_ = 2;
  timer_.start();
}

void ArrowButton::mouseReleaseEvent(QMouseEvent* event) {
  // Stopped before the base class emits the ordinary click, so the timer is not running while that
  // click's slots do.
  timer_.stop();
  QPushButton::mouseReleaseEvent(event);
}

void ArrowButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  int base = direction_ == kUp ? 200 : 202;
  painter.drawPixmap(0, 0, ArrowBitmap(isDown() ? base + 1 : base));
}

}  // namespace meron
