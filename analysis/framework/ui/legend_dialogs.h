// The small dialogs the legends open: density (121), one number (122, and the band width 124),
// averaging type and length (123), two numbers (125 MACD, 126 Chaikin), the point-and-figure
// box (127) and the Bollinger width factor (129). Each is filled from the legend's values and,
// after OK, hands back what the user set; the legend writes it into the window's record.
#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdint>

#include "widgets/validating_dialog.h"

namespace meron {

class DensityDialog : public MeronDialog {
 public:
  DensityDialog(QWidget* parent, int minimum, int current);
  int density() const;
  QScrollBar* scrollBar() const { return control<QScrollBar>(200); }
};

// Dialog 122 (or 124): a whole number in edit 200 with a prompt in static 201.
class NumberDialog : public ValidatingDialog {
 public:
  NumberDialog(QWidget* parent, int resourceId, const QString& caption, const QString& prompt,
               int minimum, int maximum, int current);
  int value() const;
};

class AverageDialog : public ValidatingDialog {
 public:
  AverageDialog(QWidget* parent, int type, int length);
  int type() const;
  int length() const;
};

// Dialogs 125 and 126: edit 200 gives the first number, edit 201 the second, each below its
// label (statics 202 and 203).
class PairDialog : public ValidatingDialog {
 public:
  PairDialog(QWidget* parent, int resourceId, const QString& caption, const QString& firstLabel,
             const QString& secondLabel, int first, int second);
  int first() const;
  int second() const;
};

// Dialog 127: the box mode (radio 200 percentage, 201 nominal) and size in edit 202; the size is
// a whole percentage in percentage mode, else an amount in the display currency of the
// instrument (points for an index) and stored in hundredths of the price unit.
class BoxDialog : public ValidatingDialog {
 public:
  BoxDialog(QWidget* parent, bool percentage, std::int32_t size, bool index);
  bool percentage() const;
  std::int32_t size() const { return size_; }

 protected:
  bool checkDialog(QWidget** focus) override;

 private:
  void showUnit();
  // Old złoty shows amounts x 10000.
  long double displayFactor() const;
  bool index_;
  std::int32_t size_;
};

// Dialog 129: the Bollinger width factor, 0.1 to 5.0 with one decimal, kept in tenths.
class ScaleFactorDialog : public ValidatingDialog {
 public:
  ScaleFactorDialog(QWidget* parent, int tenths);
  int tenths() const;
};

}  // namespace meron

#include <QListWidget>
#include <string>
#include <vector>

namespace meron {

// Dialogs 141 and 142, "Okres do prezentacji danych": list 200 of period labels.
class PeriodDialog : public MeronDialog {
 public:
  PeriodDialog(QWidget* parent, int resourceId, const std::vector<std::string>& labels,
               int current);
  int period() const;
  QListWidget* list() const { return control<QListWidget>(200); }
};

}  // namespace meron
