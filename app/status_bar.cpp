/*
 * Lays out four sunken panes in a bar of fixed height and writes texts into their labels. The
 * first three panes keep the places the constructor gives them; the message pane takes the width
 * left over at each resize. The bar keeps only finished texts, so showSettings() has to be called
 * again after a setting or the database changes.
 */
#include "app/status_bar.h"

#include <QApplication>

#include "db/database.h"
#include "util/calendar.h"
#include "util/settings.h"

namespace meron {

StatusPane::StatusPane(QWidget* parent, Qt::Alignment alignment)
    : QFrame(parent), label_(new QLabel(this)) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  label_->setFont(ApplicationFont());
  label_->setAlignment(alignment | Qt::AlignVCenter);
  // Keeps Qt from reading markup into a name or message that contains angle brackets.
  label_->setTextFormat(Qt::PlainText);
}

void StatusPane::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // With a text height of 12 and a pane height of 19 the label starts 3 pixels down; a pane 100
  // wide leaves it 90.
  label_->setGeometry(5, (StatusBar::kPaneHeight - kTextHeight) / 2, width() - 10, kTextHeight);
}

StatusBar::StatusBar(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFixedHeight(kHeight);
  struct Place {
    int x, width;
    Qt::Alignment alignment;
  };
  // Each pane starts 3 pixels after the end of the one before: 2 + 100 + 3 = 105, and so on up to
  // kMessageX.
  const Place places[4] = {{2, 100, Qt::AlignHCenter},
                           {105, 150, Qt::AlignHCenter},
                           {258, 120, Qt::AlignHCenter},
                           {kMessageX, kMessageMinWidth, Qt::AlignLeft}};
  for (int i = 0; i < 4; ++i) {
    panes_[i] = new StatusPane(this, places[i].alignment);
    panes_[i]->setGeometry(places[i].x, kPaneTop, places[i].width, kPaneHeight);
  }
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // 382 is kMessageX plus one pixel for the frame line on the right: a bar 800 wide gives a
  // message pane of 418.
  int width = this->width() - 382;
  if (width < kMessageMinWidth) width = kMessageMinWidth;
  panes_[kMessage]->setGeometry(kMessageX, kPaneTop, width, kPaneHeight);
}

void StatusBar::showMessage(const QString& text, bool beep) {
  // Painted at once, so that a message stands while a long operation keeps the event loop
  // away; every command clears the line first, and most find it clear already.
  QLabel* line = panes_[kMessage]->label();
  if (line->text() != text) {
    line->setText(text);
    line->repaint();
  }
  if (beep) QApplication::beep();
}

QString StatusBar::message() const { return panes_[kMessage]->label()->text(); }

void StatusBar::showSettings(const Settings& settings) {
  panes_[kCurrency]->label()->setText(QString::fromStdString(settings.currencyName()));
  panes_[kCompany]->label()->setText(QString::fromStdString(
      database_ != nullptr ? database_->instrumentName(settings.activeCompany)
                           : Database::fixedInstrumentName(settings.activeCompany)));
  panes_[kDate]->label()->setText(QString::fromStdString(longDate(settings.activeDate())));
}

}  // namespace meron
