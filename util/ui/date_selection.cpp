/*
 * Keeps three combo boxes showing one date and converts between their indexes and a DayNo, index 0
 * standing for day 1, January and 1990. When the user picks a month or year, the day is clamped
 * before notify_ runs, so the listener reads a date that exists. setDate() clamps too but does not
 * notify, as activated fires only for the user's own choice.
 */
#include "util/ui/date_selection.h"

#include "app/core_link.h"

namespace meron {

namespace {
constexpr int kLastYear = 2079;
}

// The day box is the parent, so this object is deleted with it.
DateSelection::DateSelection(QComboBox* day, QComboBox* month, QComboBox* year)
    : QObject(day), day_(day), month_(month), year_(year) {
  for (int d = 1; d <= 31; ++d) day_->addItem(QString::number(d));
  for (int m = 1; m <= 12; ++m) month_->addItem(QString::fromStdString(link::MonthName(m)));
  for (int y = 1990; y <= kLastYear; ++y) year_->addItem(QString::number(y));
  auto changed = [this](int) {
    clampDay();
    if (notify_) notify_();
  };
  connect(month_, &QComboBox::activated, this, changed);
  connect(year_, &QComboBox::activated, this, changed);
  connect(day_, &QComboBox::activated, this, [this](int) {
    if (notify_) notify_();
  });
}

void DateSelection::clampDay() {
  // The year is passed as years since 1990; a 30-day month gives last = 29, the index of day 30.
  int last = link::DaysInMonth(month_->currentIndex() + 1, year_->currentIndex()) - 1;
  if (day_->currentIndex() > last) day_->setCurrentIndex(last);
}

void DateSelection::setDate(DayNo date) {
  int d, m, y;
  link::SplitDay(date, &d, &m, &y);
  if (y < 1990) y = 1990;
  if (y > kLastYear) y = kLastYear;
  day_->setCurrentIndex(d - 1);
  month_->setCurrentIndex(m - 1);
  year_->setCurrentIndex(y - 1990);
  clampDay();
}

DayNo DateSelection::date() const {
  return link::MakeDay(day_->currentIndex() + 1, month_->currentIndex() + 1,
                       year_->currentIndex() + 1990);
}

void DateSelection::setEnabled(bool enabled) {
  day_->setEnabled(enabled);
  month_->setEnabled(enabled);
  year_->setEnabled(enabled);
}

}  // namespace meron
