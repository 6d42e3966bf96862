// The three drop-down lists of a date: day, month, and the years from 1990 to the current one.
// Choosing a day, a month or a year moves a day beyond the month's end to its last day; then the
// change notification runs. The date read is always a day of the month shown.
#pragma once

#include <QComboBox>
#include <QObject>
#include <functional>

#include "util/types.h"

namespace meron {

class DateSelection : public QObject {
 public:
  DateSelection(QComboBox* day, QComboBox* month, QComboBox* year);

  void setDate(DayNo date);
  DayNo date() const;
  void setEnabled(bool enabled);
  void setChangeNotification(std::function<void()> notify) { notify_ = std::move(notify); }

 private:
  void clampDay();

  QComboBox* day_;
  QComboBox* month_;
  QComboBox* year_;
  std::function<void()> notify_;
};

}  // namespace meron
