/*
 * Scrolls a page by moving it within the panel: along a direction that has a bar, the page's
 * coordinate is minus the bar's value. relayout() alone decides which bars show, their ranges and
 * where the page stands; it runs when a page is set and at each resize. Between layouts, the bars'
 * valueChanged signals move the page.
 */
#include "widgets/scroll_panel.h"

#include <QApplication>
#include <QStyle>
#include <QWheelEvent>

namespace meron {

ScrollPanel::ScrollPanel(QWidget* parent)
    : QWidget(parent),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
  horizontal_->hide();
  vertical_->hide();
  horizontal_->setSingleStep(16);
  vertical_->setSingleStep(16);
  connect(horizontal_, &QScrollBar::valueChanged, this, [this](int value) {
    if (page_) page_->move(-value, page_->y());
  });
  connect(vertical_, &QScrollBar::valueChanged, this, [this](int value) {
    if (page_) page_->move(page_->x(), -value);
  });
}

void ScrollPanel::setPage(QWidget* page) {
  page_ = page;
  page_->setParent(this);
  page_->move(0, 0);
  page_->show();
  // The page becomes a child after the bars and would otherwise be stacked above them and cover
  // them.
  horizontal_->raise();
  vertical_->raise();
  relayout();
}

void ScrollPanel::relayout() {
  if (page_ == nullptr) return;
  int w = width(), h = height();
  int barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  int barWidth = barHeight;
  bool horizontalBar = false, verticalBar = false;
  // A bar takes room from the other direction, which may in turn need its bar.
  for (bool changed = true; changed;) {
    // With a bar extent of 16, a panel of 200 by 100 and a page of 195 by 150, the first pass adds
    // the vertical bar and leaves w = 184; the second finds 195 > 184 and adds the horizontal one.
    // Each bar is added once at most, so the loop ends.
    changed = false;
    if (page_->width() > w && !horizontalBar) {
      horizontalBar = changed = true;
      h -= barHeight;
    }
    if (page_->height() > h && !verticalBar) {
      verticalBar = changed = true;
      w -= barWidth;
    }
  }
  auto place = [](bool bar, int pageSize, int room, int current, int* range) {
    if (!bar) {
      *range = 0;
      return (room - pageSize) / 2;
    }
    *range = pageSize - room;
    // Keeps the scroll position where it still fits: a page of 500 in a room of 200 has range 300,
    // so -350 becomes -300.
    return std::clamp(current, -*range, 0);
  };
  int rangeX = 0, rangeY = 0;
  int x = place(horizontalBar, page_->width(), w, page_->x(), &rangeX);
  int y = place(verticalBar, page_->height(), h, page_->y(), &rangeY);
  page_->move(x, y);
  // The page is already placed; a valueChanged from the calls below could move a centred page back
  // to 0.
  QSignalBlocker blockHorizontal(horizontal_), blockVertical(vertical_);
  horizontal_->setRange(0, rangeX);
  horizontal_->setPageStep(std::max(1, w));
  horizontal_->setValue(-std::min(x, 0));
  vertical_->setRange(0, rangeY);
  vertical_->setPageStep(std::max(1, h));
  vertical_->setValue(-std::min(y, 0));
  horizontal_->setVisible(horizontalBar);
  vertical_->setVisible(verticalBar);
  horizontal_->setGeometry(0, height() - barHeight, w, barHeight);
  vertical_->setGeometry(width() - barWidth, 0, barWidth, h);
}

void ScrollPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void ScrollPanel::wheelEvent(QWheelEvent* event) {
  QScrollBar* bar = vertical_->isVisible() ? vertical_ : horizontal_;
  if (!bar->isVisible()) return;
  // One wheel notch is 120, which scrolls three single steps of 16, or 48 pixels; setValue() keeps
  // the result within the range.
  bar->setValue(bar->value() - event->angleDelta().y() / 120 * bar->singleStep() * 3);
  event->accept();
}

}  // namespace meron
