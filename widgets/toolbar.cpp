/*
 * Keeps one entry per button number in registry_, counts how often each was asked for, and lays
 * out the set to be shown. Ids must pass through AddButtons() before ShowButtons() names them, and
 * a button must be hidden before the RemoveButtons() call that drops its last use; otherwise
 * FatalError() is called. Ids of 0 or less name no button. Clicks leave through clicked() as
 * posted messages.
 */
#include "widgets/toolbar.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "platform/window_message.h"
#include "util/messages.h"
#include "widgets/toolbar_bitmaps.h"

namespace meron {

namespace {

constexpr int kRegistryStep = 20;

struct ButtonBitmaps {
  const QPixmap* normal;
  const QPixmap* pressed;
  const QPixmap* focused;
};

}  // namespace

ToolButton::ToolButton(int commandId, QWidget* parent)
    : QAbstractButton(parent), commandId_(commandId) {
  setVisible(false);
  // A toolbar button never takes the keyboard focus from the window being worked in.
  setFocusPolicy(Qt::NoFocus);
  resize(24, 20);
  QPixmap normal = ToolbarBitmap(commandId);
  QPixmap pressed = ToolbarBitmap(commandId + 100);
  ButtonBitmaps bitmaps{&normal, &pressed, &pressed};
  // Sent rather than posted: the pointers lead to locals of this constructor, so event() has to
  // copy the pixmaps before the call returns.
  SendWindowMessage(this, kButtonBitmapsMessage, 0, reinterpret_cast<std::intptr_t>(&bitmaps));
}

bool ToolButton::event(QEvent* event) {
  if (const WindowMessageEvent* message = AsWindowMessage(event)) {
    if (message->message() == kButtonBitmapsMessage) {
      const auto* bitmaps = reinterpret_cast<const ButtonBitmaps*>(message->lParam());
      normal_ = *bitmaps->normal;
      pressed_ = *bitmaps->pressed;
      focused_ = *bitmaps->focused;
      event->accept();
      return true;
    }
  }
  return QAbstractButton::event(event);
}

void ToolButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& face = isDown() ? pressed_ : normal_;
  if (!face.isNull()) {
    painter.drawPixmap(rect(), face);
    return;
  }
  // A button without a picture still shows its number, so it can be told apart.
  painter.fillRect(rect(), QColor(192, 192, 192));
  painter.setPen(Qt::black);
  // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the -1.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.drawText(rect(), Qt::AlignCenter, QString::number(commandId_));
}

QSize ToolButton::sizeHint() const { return QSize(24, 20); }

Toolbar::Toolbar(QWidget* parent, std::function<QObject*()> activeChild)
    : QWidget(parent), activeChild_(std::move(activeChild)) {
  setObjectName(QStringLiteral("MERON_TOOLBAR"));
  setFixedHeight(kHeight);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(palette);
}

Toolbar::~Toolbar() = default;

Toolbar::Entry* Toolbar::find(int id) const {
  for (const auto& entry : registry_)
    if (entry && entry->commandId == id) return entry.get();
  return nullptr;
}

ToolButton* Toolbar::button(int id) const {
  Entry* entry = find(id);
  return entry ? entry->window : nullptr;
}

int Toolbar::useCount(int id) const {
  Entry* entry = find(id);
  return entry ? entry->useCount : 0;
}

// Each listing of an id counts, so a second window naming it only raises useCount from 1 to 2, and
// it takes as many removals to drop the button.
void Toolbar::AddButtons(int count, const std::int16_t* ids) {
  for (int i = 0; i < count; ++i) {
    int id = ids[i];
    if (id <= 0) continue;
    if (Entry* entry = find(id)) {
      ++entry->useCount;
      continue;
    }
    auto entry = std::make_unique<Entry>();
    entry->commandId = static_cast<std::int16_t>(id);
    entry->useCount = 1;
    entry->window = new ToolButton(id, this);
    connect(entry->window, &QAbstractButton::clicked, this, [this, id] { clicked(id); });
    // Places emptied by RemoveButtons() are used first. With all 20 taken, the registry grows to
    // 40 and the entry goes in at index 20; the position is computed afresh because resize() may
    // invalidate iterators.
    auto freePlace = std::find(registry_.begin(), registry_.end(), nullptr);
    if (freePlace == registry_.end()) {
      size_t used = registry_.size();
      registry_.resize(used + kRegistryStep);
      freePlace = registry_.begin() + static_cast<std::ptrdiff_t>(used);
    }
    *freePlace = std::move(entry);
  }
}

void Toolbar::RemoveButtons(int count, const std::int16_t* ids) {
  for (int i = 0; i < count; ++i) {
    int id = ids[i];
    if (id <= 0) continue;
    auto place = std::find_if(registry_.begin(), registry_.end(),
                              [id](const auto& entry) { return entry && entry->commandId == id; });
    if (place == registry_.end()) FatalError(18);
    if (--(*place)->useCount > 0) continue;
    if ((*place)->window->isVisible()) FatalError(19);
    // The button may be the one whose click is being handled: delete it afterwards.
    (*place)->window->deleteLater();
    place->reset();
  }
}

void Toolbar::ShowButtons(int count, const std::int16_t* ids) {
  for (const auto& entry : registry_)
    if (entry) entry->window->hide();
  slot_ = 0;
  // An id of 0 or less still uses up a slot, leaving a gap: the list 5, 0, 7 puts its two buttons
  // at x 2 and 54.
  for (int i = 0; i < count; ++i, ++slot_) {
    int id = ids[i];
    if (id <= 0) continue;
    Entry* entry = find(id);
    if (entry == nullptr) FatalError(16);
    entry->window->setGeometry(slot_ * kSlotWidth + 2, 0, 24, 20);
    entry->window->show();
  }
  update();
}

void Toolbar::HideButtons() {
  for (const auto& entry : registry_)
    if (entry) entry->window->hide();
  update();
}

void Toolbar::clicked(int id) {
  // Posted, so the child acts after the click has been handled; without an active child the click
  // is dropped.
  if (QObject* child = activeChild_ ? activeChild_() : nullptr)
    PostWindowMessage(child, kToolbarCommandMessage, id, 0);
}

void Toolbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  // With a height of 22 this is row 21, below the 20-pixel buttons.
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace meron
