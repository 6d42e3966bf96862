#include "widgets/density_bar.h"

#include <QKeyEvent>

namespace meron {

DensityBar::DensityBar(QWidget* parent, int minimum, int current)
    : QScrollBar(Qt::Horizontal, parent) {
  setRange(minimum, kMaximum);
  setSingleStep(1);
  setPageStep(5);
  setValue(current);
  // A scroll bar takes no focus of its own accord, which left it out of the keyboard's reach.
  setFocusPolicy(Qt::StrongFocus);
}

void DensityBar::showPositionIn(QLabel* label) {
  label->setText(QString::number(value()));
  connect(this, &QScrollBar::valueChanged, label,
          [label](int position) { label->setText(QString::number(position)); });
}

}  // namespace meron

namespace meron {

// A scroll bar takes its keys as a vertical one would: Left would add and Right subtract.
void DensityBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    triggerAction(event->key() == Qt::Key_Left ? SliderSingleStepSub : SliderSingleStepAdd);
    event->accept();
    return;
  }
  QScrollBar::keyPressEvent(event);
}

}  // namespace meron
