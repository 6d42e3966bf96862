#include "widgets/date_selection.h"

#include <algorithm>

#include "util/calendar.h"

namespace meron {

DateSelection::DateSelection(QComboBox* day, QComboBox* month, QComboBox* year)
    : QObject(day), day_(day), month_(month), year_(year) {
  for (const std::string& text : dayTexts()) day_->addItem(QString::fromStdString(text));
  for (int m = 1; m <= 12; ++m) month_->addItem(QString::fromStdString(monthName(m)));
  for (const std::string& text : yearTexts()) year_->addItem(QString::fromStdString(text));
  auto changed = [this](int) {
    clampDay();
    if (notify_) notify_();
  };
  connect(month_, &QComboBox::activated, this, changed);
  connect(year_, &QComboBox::activated, this, changed);
  // A day typed or stepped with the keys is held to the month as a chosen month or year holds
  // it: 31 with February is its last day, never a day of March.
  connect(day_, &QComboBox::activated, this, changed);
}

void DateSelection::clampDay() {
  int last = daysInMonth(month_->currentIndex() + 1, year_->currentIndex()) - 1;
  if (day_->currentIndex() > last) day_->setCurrentIndex(last);
}

void DateSelection::setDate(DayNo date) {
  CalendarDate split = splitDay(date);
  day_->setCurrentIndex(split.day - 1);
  month_->setCurrentIndex(split.month - 1);
  year_->setCurrentIndex(std::min(split.year - kFirstYear, year_->count() - 1));
  clampDay();
}

DayNo DateSelection::date() const {
  const int month = month_->currentIndex() + 1;
  const int day = std::min(day_->currentIndex() + 1, daysInMonth(month, year_->currentIndex()));
  return dayNo(day, month, year_->currentIndex() + kFirstYear);
}

void DateSelection::setEnabled(bool enabled) {
  day_->setEnabled(enabled);
  month_->setEnabled(enabled);
  year_->setEnabled(enabled);
}

}  // namespace meron
