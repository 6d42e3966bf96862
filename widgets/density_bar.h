// The scroll bar by which a chart's density is set (the settings' default and a window's own):
// from a minimum to 40 pixels per session, a page step of 5. It is a control like any other of
// its dialog: Tab reaches it, Left and Right step it by one, PageUp and PageDown by a page
// towards the dense and the sparse end, Home and End go to the ends.
#pragma once

#include <QLabel>
#include <QScrollBar>

namespace meron {

class DensityBar : public QScrollBar {
 public:
  static constexpr int kMaximum = 40;

  DensityBar(QWidget* parent, int minimum, int current);
  // `label` shows the position ("%d") and follows every move.
  void showPositionIn(QLabel* label);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace meron
