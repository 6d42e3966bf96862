// The caption strips of windows and the header strips of tables: a bold text (or tab-separated
// parts of one) on a transparent background, with optional lines along the edges.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace meron {

class CaptionStrip : public QWidget {
 public:
  // `textId` 0 means no caption.
  CaptionStrip(QWidget* parent, int textId, int indent, bool bottomLine);

  void setText(int textId);
  // A caption made up by the window (a text of the table filled with values).
  void setCaptionText(const QString& text);
  QString text() const { return text_; }
  void setCentred(bool centred) { centred_ = centred; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  int indent_;
  bool bottomLine_;
  bool centred_ = false;
};

class HeaderStrip : public QWidget {
 public:
  HeaderStrip(QWidget* parent, int textId);

  void setLines(bool top, bool bottom) {
    topLine_ = top;
    bottomLine_ = bottom;
  }
  const QStringList& parts() const { return parts_; }

  // Where part i stands and how it is aligned (kAlignLeft, kAlignCenter, kAlignRight).
  virtual int partCount() const { return static_cast<int>(parts_.size()); }
  virtual int partX(int i) const = 0;
  virtual int partAlign(int i) const = 0;

 protected:
  void setTextId(int textId);
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList parts_;
  bool topLine_ = false;
  bool bottomLine_ = false;
};

// A header whose text depends on the currency: one text for the old złoty, one for the new.
class CurrencyHeaderStrip : public HeaderStrip {
 public:
  CurrencyHeaderStrip(QWidget* parent, int oldZlotyTextId, int newZlotyTextId);
  // Reloads the text after the currency setting changed.
  void currencyChanged();

 private:
  int oldZlotyTextId_, newZlotyTextId_;
};

}  // namespace meron
