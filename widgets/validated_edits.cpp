#include "widgets/validated_edits.h"

#include "util/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "util/messages.h"
#include "util/number_text.h"

namespace meron {

namespace {

constexpr int kMustNotBeEmpty = 105;
constexpr int kTooLong = 106;
constexpr int kRealOutOfRange = 107;
constexpr int kNotANumber = 108;
constexpr int kWholeOutOfRange = 126;

Real powerOfTen(int power) { return std::pow(10.0L, static_cast<Real>(power)); }

std::string typed(const QLineEdit* edit) { return edit->text().toStdString(); }

QString shortReal(Real value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10Lg", value);
  return QString::fromLatin1(buffer);
}

// A limit as the user can type it. The field keeps `decimals` decimals of what is typed, so the
// smallest value it takes is the minimum rounded up to them and the largest the maximum rounded
// down; printed as it stands, a minimum of 0.005 with two decimals would read 0.00 (or 0.01 by
// chance of its binary form) and a typed 0.004 would seem allowed.
Real typableLimit(Real limit, int decimals, bool roundUp) {
  const Real scale = powerOfTen(decimals);
  Real scaled = limit * scale;
  const Real nearest = std::round(scaled);
  // A limit that is already a whole number of the last decimal stays as it is.
  if (std::fabs(scaled - nearest) <= 1e-9L * std::max<Real>(1, std::fabs(scaled))) scaled = nearest;
  return (roundUp ? std::ceil(scaled) : std::floor(scaled)) / scale;
}

// The range check of the decimal fields: outside it, the message names the limits in the unit
// the user types (the stored value divided by 10^power).
bool inDecimalRange(Real number, Real minimum, Real maximum, int decimals, int power) {
  if (number >= minimum && number <= maximum) return true;
  Real unit = powerOfTen(power);
  ShowStatus(kRealOutOfRange, true, decimals, typableLimit(minimum / unit, decimals, true),
             decimals, typableLimit(maximum / unit, decimals, false));
  return false;
}

}  // namespace

void ValidatedControl::focusAfterFailure() { widget()->setFocus(Qt::OtherFocusReason); }

TextEdit::TextEdit(QWidget* parent, int maxLength, bool mayBeEmpty)
    : QLineEdit(parent), maxLength_(maxLength), mayBeEmpty_(mayBeEmpty) {}

bool TextEdit::validate() {
  std::string content = typed(this);
  if (IsBlank(content) && !mayBeEmpty_) {
    ShowStatus(kMustNotBeEmpty, true);
    return false;
  }
  if (text().size() > maxLength_) {
    ShowStatus(kTooLong, true, maxLength_);
    return false;
  }
  return true;
}

WholeEdit::WholeEdit(QWidget* parent, bool mayBeEmpty, int minimum, int maximum)
    : QLineEdit(parent), mayBeEmpty_(mayBeEmpty), minimum_(minimum), maximum_(maximum) {}

int WholeEdit::read(std::int16_t* value, bool* inRange) const {
  std::string content = typed(this);
  *inRange = true;
  if (IsBlank(content)) {
    *value = static_cast<std::int16_t>(kUnknown16);
    return 0;
  }
  std::int64_t number = 0;
  if (!ParseWhole(content, &number)) return kNotANumber;
  // The range is checked on the number as typed: an edit whose range reaches past 32000 (the
  // session numbers run to 32767) must neither take 32500 for 32767 nor let 40000 through.
  *inRange = number >= minimum_ && number <= maximum_;
  if (!*inRange && (number < -32000 || number > 32000)) number = 32767;
  *value = static_cast<std::int16_t>(number);
  return 0;
}

bool WholeEdit::validate() {
  std::int16_t number = 0;
  bool inRange = true;
  int problem = read(&number, &inRange);
  if (problem != 0) {
    ShowStatus(problem, true);
    return false;
  }
  if (number == static_cast<std::int16_t>(kUnknown16) && inRange) {
    if (mayBeEmpty_) return true;
    ShowStatus(kMustNotBeEmpty, true);
    return false;
  }
  if (!inRange) {
    ShowStatus(kWholeOutOfRange, true, minimum_, maximum_);
    return false;
  }
  return true;
}

std::int16_t WholeEdit::value() const {
  std::int16_t number = static_cast<std::int16_t>(kUnknown16);
  bool inRange = true;
  read(&number, &inRange);
  return number;
}

void WholeEdit::focusAfterFailure() {
  setFocus(Qt::OtherFocusReason);
  if (selectOnFailure_) selectAll();
}

void WholeEdit::setValue(std::int16_t value) {
  setText(value == static_cast<std::int16_t>(kUnknown16) ? QString() : QString::number(value));
}

CountEdit::CountEdit(QWidget* parent, bool mayBeEmpty, std::int32_t minimum, std::int32_t maximum,
                     int decimals, int power)
    : QLineEdit(parent),
      mayBeEmpty_(mayBeEmpty),
      minimum_(minimum),
      maximum_(maximum),
      decimals_(decimals),
      power_(power) {}

int CountEdit::read(std::int32_t* value) const {
  std::string content = typed(this);
  if (IsBlank(content)) {
    *value = kUnknownCount;
    return 0;
  }
  DecimalNumber number;
  if (!DecimalNumber::parse(content, &number)) return kNotANumber;
  std::int64_t whole = 0;
  if (!number.scaledWhole(power_, 2000000000, &whole) || whole < -2000000000) {
    *value = 2147483647;
  } else {
    *value = static_cast<std::int32_t>(whole);
  }
  return 0;
}

bool CountEdit::validate() {
  std::int32_t number = 0;
  int problem = read(&number);
  if (problem != 0) {
    ShowStatus(problem, true);
    return false;
  }
  if (number == kUnknownCount) {
    if (mayBeEmpty_) return true;
    ShowStatus(kMustNotBeEmpty, true);
    return false;
  }
  return inDecimalRange(number, minimum_, maximum_, decimals_, power_);
}

std::int32_t CountEdit::value() const {
  std::int32_t number = kUnknownCount;
  read(&number);
  return number;
}

void CountEdit::setValue(std::int32_t value) {
  setText(value == kUnknownCount ? QString() : shortReal(value / powerOfTen(power_)));
}

RealEdit::RealEdit(QWidget* parent, bool mayBeEmpty, Real minimum, Real maximum, int decimals,
                   int power)
    : QLineEdit(parent),
      mayBeEmpty_(mayBeEmpty),
      minimum_(minimum),
      maximum_(maximum),
      decimals_(decimals),
      power_(power) {}

int RealEdit::read(Real* value) const {
  std::string content = typed(this);
  if (IsBlank(content)) {
    *value = kMissingValue;
    return 0;
  }
  DecimalNumber number;
  if (!DecimalNumber::parse(content, &number)) return kNotANumber;
  *value = number.cutAndScale(decimals_, power_);
  return 0;
}

bool RealEdit::validate() {
  Real number = 0;
  int problem = read(&number);
  if (problem != 0) {
    ShowStatus(problem, true);
    return false;
  }
  if (isMissing(number)) {
    if (mayBeEmpty_) return true;
    ShowStatus(kMustNotBeEmpty, true);
    return false;
  }
  return inDecimalRange(number, minimum_, maximum_, decimals_, power_);
}

Real RealEdit::value() const {
  Real number = kMissingValue;
  read(&number);
  return number;
}

void RealEdit::showValue(Real value) {
  setText(isMissing(value) ? QString() : shortReal(value / powerOfTen(power_)));
}

void RealEdit::setValue(Real value) { showValue(value); }

namespace {
constexpr Real kZlotyRatio = 10000;
}

MoneyEdit::MoneyEdit(QWidget* parent, bool mayBeEmpty, Real minimumPln, Real maximumPln,
                     CurrencyFormat oldZloty, CurrencyFormat newZloty, bool useNewZloty)
    : RealEdit(parent, mayBeEmpty, minimumPln, maximumPln,
               useNewZloty ? newZloty.decimals : oldZloty.decimals,
               useNewZloty ? newZloty.power : oldZloty.power),
      newZloty_(useNewZloty) {
  if (!newZloty_) setRange(minimumPln * kZlotyRatio, maximumPln * kZlotyRatio);
}

Real MoneyEdit::value() const {
  Real number = RealEdit::value();
  if (isMissing(number) || newZloty_) return number;
  return number / kZlotyRatio;
}

void MoneyEdit::setValue(Real value) {
  showValue(isMissing(value) || newZloty_ ? value : value * kZlotyRatio);
}

UnitLabel::UnitLabel(QWidget* parent, int oldZlotyPower, int newZlotyPower, bool useNewZloty)
    : QLabel(parent) {
  setText(unitText(useNewZloty ? newZlotyPower : oldZlotyPower, useNewZloty));
}

QString UnitLabel::unitText(int power, bool newZloty) {
  // Unlike the legends' unit text, the label keeps its blank before the currency at power 0.
  return QString::fromStdString(unitName(power)) + QStringLiteral(" ") +
         (newZloty ? QStringLiteral("PLN") : QStringLiteral("PLZ"));
}

}  // namespace meron
