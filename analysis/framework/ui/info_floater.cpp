/*
 * Paints a small value window over a chart pane and keeps it in step with the pane's cursor. The
 * host's cursor_ is the shared position: setup() takes it from the window, keys change it through
 * cursorMoved(), and refresh() lets the floater choose it for a new range. open(), cursorMoved()
 * and refresh() then pass it on to the pane. Floaters are replaced rather than reused, and
 * placement remembers the pane width it was made for.
 */
#include "analysis/framework/ui/info_floater.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/ui/draw_area.h"
#include "analysis/framework/ui/window_host.h"
#include "platform/fonts.h"

namespace meron {

// ---- InfoFloater ----

InfoFloater::InfoFloater(int lines, int labelWidth) : QWidget(nullptr), labelWidth_(labelWidth) {
  setObjectName(QStringLiteral("MERON_FLOATER"));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  setFont(ApplicationFont());
  resize(kWidth, lines * lineHeight() + 20);
  hide();
}

int InfoFloater::lineHeight() const { return kTextHeight + 5; }

void InfoFloater::showIndex(int) { update(); }

void InfoFloater::invalidateValues() {
  // Both corners belong to the rectangle: at a width of 100 it ends at pixel 96, just inside the
  // frame line at 97.
  update(QRect(QPoint(labelWidth_, 3), QPoint(width() - 4, height() - 4)));
}

void InfoFloater::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawingSurface dc(&painter);
  dc.setPen(PenStyle::Solid, Qt::white, 1);
  dc.moveTo(0, 0);
  dc.lineTo(width() - 3, 0);
  dc.lineTo(width() - 3, height() - 3);
  dc.lineTo(0, height() - 3);
  dc.lineTo(0, 0);
  dc.setTextColour(Qt::white);
  dc.setFont(ApplicationFont());
  paintLines(dc);
}

// The body works as the floater's title bar: a left-button drag moves it within its pane.
void InfoFloater::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  grip_ = event->position().toPoint();
}

void InfoFloater::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The event position is relative to the floater, so only the distance from the grip counts.
  // Gripped at (10, 5) with the mouse now at (14, 5), it moves 4 pixels right, which puts the grip
  // under the mouse again.
  move(pos() + event->position().toPoint() - grip_);
}

void InfoFloater::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

// ---- InfoFloaterHost ----

InfoFloaterHost::InfoFloaterHost(FloaterWindow& owner, CursorDrawArea& pane)
    : owner_(owner), pane_(pane), settingOn_([this] {
        const WindowHost* host = HostOf(&pane_);
        return host != nullptr && host->infoWindowShown();
      }) {}

InfoFloaterHost::~InfoFloaterHost() = default;

void InfoFloaterHost::setup() {
  cursor_ = owner_.initialCursor();
  if (settingOn() && enabled) open(kTopRight, kTopRight);
}

void InfoFloaterHost::open(int x, int y) {
  InfoFloater* made = owner_.createFloater();
  // The old floater is closed only after a new one exists; a null answer leaves it open.
  if (made == nullptr) return;
  close();
  floater_ = made;
  // The pane becomes the Qt parent and would delete the floater with itself; the QPointer then
  // turns null. Setting a parent also hides a widget, hence setVisible() below.
  made->setParent(&pane_);
  if (x == kTopRight && y == kTopRight) {
    place(true);
  } else {
    made->move(x, y);
    // Recording the width lets sized() recognise a floater restored to the corner.
    placedForWidth_ = pane_.width();
  }
  made->raise();
  made->showIndex(cursor_);
  made->setVisible(pane_.ready());
  pane_.setCursor(cursor_);
}

void InfoFloaterHost::close() {
  if (floater_ != nullptr) delete floater_.data();
  floater_ = nullptr;
}

void InfoFloaterHost::settingChanged() {
  if (settingOn() && enabled) {
    open(kTopRight, kTopRight);
  } else {
    close();
    pane_.setCursor(-1);
  }
}

void InfoFloaterHost::cursorMoved(int index) {
  if (index == cursor_ || floater_ == nullptr) return;
  cursor_ = index;
  floater_->showIndex(index);
  pane_.setCursor(cursor_);
}

bool InfoFloaterHost::cursorKey(int key) {
  int first = 0, last = -1;
  owner_.cursorRange(&first, &last);
  const int screen = std::max(last - first + 1, 1);
  // The upper bound is raised to at least first because std::clamp needs ordered bounds, even for
  // an empty range. A cursor outside the range is brought in before it steps: with range 10 to 29
  // and cursor 15, PageUp gives 15 - 20 = -5, which ends at 10.
  const int from = std::clamp(cursor_, first, std::max(first, last));
  int to = 0;
  switch (key) {
    case Qt::Key_Left: to = from - 1; break;
    case Qt::Key_Right: to = from + 1; break;
    case Qt::Key_PageUp: to = from - screen; break;
    case Qt::Key_PageDown: to = from + screen; break;
    case Qt::Key_Home: to = first; break;
    case Qt::Key_End: to = last; break;
    default: return false;
  }
  // The key counts as handled although nothing moves.
  if (floater_ == nullptr || last < first) return true;
  cursorMoved(std::clamp(to, first, last));
  return true;
}

void InfoFloaterHost::refresh() {
  int first = 0, last = 0;
  owner_.cursorRange(&first, &last);
  if (floater_ == nullptr) return;
  cursor_ = floater_->setRange(first, last);
  floater_->setVisible(pane_.ready());
  pane_.setCursor(cursor_);
}

void InfoFloaterHost::sized(bool minimised) {
  if (floater_ == nullptr || minimised) return;
  // The pane already has its new width, so the corner is tested against the old one. With a
  // floater 100 wide placed for a pane of 400, x is 301; when the pane grows to 600 it is still
  // recognised and goes to 501.
  const bool inCorner =
      floater_->pos() == QPoint(placedForWidth_ - floater_->width() + 1, minTop - 1);
  place(inCorner);
  floater_->setVisible(pane_.ready());
}

bool InfoFloaterHost::save(int* x, int* y) {
  if (floater_ == nullptr) return false;
  *x = floater_->x();
  *y = floater_->y();
  close();
  return true;
}

void InfoFloaterHost::place(bool topRight) {
  const int w = floater_->width(), h = floater_->height();
  const int paneW = pane_.width(), paneH = pane_.height();
  int x, y;
  if (topRight) {
    x = paneW - w + 1;
    y = minTop - 1;
  } else {
    // Only a floater starting beyond the right edge is moved back: x 301 in a pane of 250 becomes
    // 151. In a pane of 80 the result is -19, which the check below raises to 0.
    x = floater_->x() > paneW ? paneW - w + 1 : floater_->x();
    y = floater_->y() > paneH ? paneH - h : floater_->y();
    if (x < 0) x = 0;
    if (y < minTop) y = minTop;
  }
  floater_->move(x, y);
  floater_->update();
  placedForWidth_ = paneW;
}

}  // namespace meron
