// The small arrow buttons of the session dialogs (13 × 11 pixels). A button clicks as any push
// button does; held down, it also repeats its click every 300 ms from the third tick on, but only
// while the pointer stays on it: moved off, it pauses; released, it stops.
#pragma once

#include <QPushButton>
#include <QTimer>

namespace meron {

class ArrowButton : public QPushButton {
 public:
  enum Direction { kUp = 0, kDown = 1 };
  static constexpr int kRepeatMs = 300;

  ArrowButton(QWidget* parent, Direction direction);

  // One tick of the repeat timer (public so that the rule can be checked without waiting).
  void tick();
  bool repeating() const { return timer_.isActive(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Direction direction_;
  QTimer timer_;
  int countdown_ = 0;
};

// Bitmaps 200 / 201 (up, normal / pressed) and 202 / 203 (down).
QPixmap ArrowBitmap(int resourceId);

}  // namespace meron
