// The edit fields of the maintenance dialogs. Each reads what the user typed, checks it against
// its parameters and, when it is not acceptable, says why on the status line with a beep. The
// validating dialog (validating_dialog.h) asks them in order when OK is pressed.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <cstdint>

#include "util/types.h"

namespace meron {

class ValidatedControl {
 public:
  virtual ~ValidatedControl() = default;
  // True when the content is acceptable; otherwise the message is shown and false returned.
  virtual bool validate() = 0;
  virtual QWidget* widget() = 0;
  // Takes the focus after a failed check.
  virtual void focusAfterFailure();
};

// Free text of at most `maxLength` characters.
class TextEdit : public QLineEdit, public ValidatedControl {
 public:
  TextEdit(QWidget* parent, int maxLength, bool mayBeEmpty);
  bool validate() override;
  QWidget* widget() override { return this; }

 private:
  int maxLength_;
  bool mayBeEmpty_;
};

// A 16-bit whole number; an empty field reads as 0x8000, and a number outside the range and
// beyond +-32000 as 32767.
class WholeEdit : public QLineEdit, public ValidatedControl {
 public:
  WholeEdit(QWidget* parent, bool mayBeEmpty, int minimum, int maximum);
  bool validate() override;
  QWidget* widget() override { return this; }
  std::int16_t value() const;
  void setValue(std::int16_t value);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  // After a failed check the text is also selected (the note percent).
  void setSelectOnFailure(bool select) { selectOnFailure_ = select; }
  void focusAfterFailure() override;

 private:
  // 0 ok, else the message to show; `inRange` cleared for a number outside the edit's range.
  int read(std::int16_t* value, bool* inRange) const;
  bool selectOnFailure_ = false;
  bool mayBeEmpty_;
  int minimum_, maximum_;
};

// A 32-bit count typed in units of 10^power (shares in millions: power 6); empty reads as
// 0x80000000.
class CountEdit : public QLineEdit, public ValidatedControl {
 public:
  CountEdit(QWidget* parent, bool mayBeEmpty, std::int32_t minimum, std::int32_t maximum,
            int decimals, int power);
  bool validate() override;
  QWidget* widget() override { return this; }
  std::int32_t value() const;
  void setValue(std::int32_t value);

 private:
  int read(std::int32_t* value) const;
  bool mayBeEmpty_;
  std::int32_t minimum_, maximum_;
  int decimals_, power_;
};

// An extended real cut to `decimals` decimals and scaled by 10^power; empty reads as
// kMissingValue.
class RealEdit : public QLineEdit, public ValidatedControl {
 public:
  RealEdit(QWidget* parent, bool mayBeEmpty, Real minimum, Real maximum, int decimals, int power);
  bool validate() override;
  QWidget* widget() override { return this; }
  virtual Real value() const;
  virtual void setValue(Real value);

 protected:
  int read(Real* value) const;
  void setRange(Real minimum, Real maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
  }
  void showValue(Real value);

 private:
  bool mayBeEmpty_;
  Real minimum_, maximum_;
  int decimals_, power_;
};

// An amount: the dialog always sees PLN; in old-złoty mode the user types and sees PLZ
// (× 10000), with the decimals and power of that currency.
struct CurrencyFormat {
  int decimals;
  int power;
};

class MoneyEdit : public RealEdit {
 public:
  MoneyEdit(QWidget* parent, bool mayBeEmpty, Real minimumPln, Real maximumPln,
            CurrencyFormat oldZloty, CurrencyFormat newZloty, bool useNewZloty);
  Real value() const override;
  void setValue(Real value) override;

 private:
  bool newZloty_;
};

// The unit of an amount field: "tys. PLZ", " PLN" and so on.
class UnitLabel : public QLabel {
 public:
  UnitLabel(QWidget* parent, int oldZlotyPower, int newZlotyPower, bool useNewZloty);
  static QString unitText(int power, bool newZloty);
};

}  // namespace meron
