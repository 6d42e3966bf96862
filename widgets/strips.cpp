/*
 * Paints bold captions and table headers from texts looked up by number. A caption is one string,
 * while a header's text is split at tabs and the derived class says where each part stands. The
 * currency header picks one of two text numbers when built and again in currencyChanged().
 */
#include "widgets/strips.h"

#include <QPainter>

#include "platform/drawing_surface.h"
#include "platform/fonts.h"
#include "util/format_settings.h"
#include "util/messages.h"

namespace meron {

namespace {

// One pixel above the middle: a strip 6 pixels taller than the text starts it at 6 / 2 - 1 = 2.
int textY(int height) { return (height - kTextHeight) / 2 - 1; }

}  // namespace

CaptionStrip::CaptionStrip(QWidget* parent, int textId, int indent, bool bottomLine)
    : QWidget(parent), indent_(indent), bottomLine_(bottomLine) {
  if (textId != 0) text_ = QString::fromStdString(LoadText(textId));
}

void CaptionStrip::setText(int textId) {
  text_ = textId == 0 ? QString() : QString::fromStdString(LoadText(textId));
  update();
}

void CaptionStrip::setCaptionText(const QString& text) {
  text_ = text;
  update();
}

void CaptionStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawingSurface surface(&painter);
  surface.setFont(ApplicationBoldFont());
  surface.setTextAlign(centred_ ? kAlignCenter : kAlignLeft);
  surface.text(centred_ ? width() / 2 : indent_, textY(height()), text_);
  if (bottomLine_) surface.line(0, height() - 1, width(), height() - 1);
}

// update() only schedules a paint, so the pure virtual partX() and partAlign() are not called
// during construction.
HeaderStrip::HeaderStrip(QWidget* parent, int textId) : QWidget(parent) { setTextId(textId); }

void HeaderStrip::setTextId(int textId) {
  parts_ = QString::fromStdString(LoadText(textId)).split(QLatin1Char('\t'));
  update();
}

void HeaderStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawingSurface surface(&painter);
  surface.setFont(ApplicationBoldFont());
  // A derived class may count more parts than the text has; the smaller number keeps parts_[i]
  // within the list.
  int count = std::min(partCount(), static_cast<int>(parts_.size()));
  for (int i = 0; i < count; ++i) {
    surface.setTextAlign(partAlign(i));
    surface.text(partX(i), textY(height()), parts_[i]);
  }
  if (topLine_) surface.line(0, 0, width(), 0);
  if (bottomLine_) surface.line(0, height() - 1, width(), height() - 1);
}

// The base loads its text before this class's members are set, so the choice is made from the
// parameters.
CurrencyHeaderStrip::CurrencyHeaderStrip(QWidget* parent, int oldZlotyTextId, int newZlotyTextId)
    : HeaderStrip(parent, formatSettings().newZloty ? newZlotyTextId : oldZlotyTextId),
      oldZlotyTextId_(oldZlotyTextId),
      newZlotyTextId_(newZlotyTextId) {}

// The strip does not watch the setting; the old text stays until this is called.
void CurrencyHeaderStrip::currencyChanged() {
  setTextId(formatSettings().newZloty ? newZlotyTextId_ : oldZlotyTextId_);
}

}  // namespace meron
