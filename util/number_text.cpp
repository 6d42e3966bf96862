/*
 * Reads typed numbers as decimal digits and does the cutting and scaling on those digits, so
 * binary rounding enters only at the last conversion. DecimalNumber::parse brings the text to one
 * normal form, with no zeros at either end of the digits, and the other methods rely on that form.
 * ParseWhole is a separate, simpler reader that goes straight to a 64-bit integer.
 */
#include "util/number_text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace meron {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond this the exponent says nothing an extended real can hold.
constexpr int kExponentLimit = 100000;

Real fromDigits(bool negative, const std::string& digits, long exponent) {
  if (digits.empty()) return 0;
  // Sign, digits and exponent go to strtold as one text, so the value is rounded once, not again
  // by a multiplication with a power of ten. The text holds no decimal separator, so the locale's
  // choice of one does not matter.
  std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
  return std::strtold(text.c_str(), nullptr);
}

}  // namespace

bool IsBlank(const std::string& text) {
  // An empty text counts as blank.
  for (char c : text)
    if (!isSpace(c)) return false;
  return true;
}

bool DecimalNumber::parse(const std::string& text, DecimalNumber* number) {
  size_t i = 0, n = text.size();
  while (i < n && isSpace(text[i])) ++i;
  // Everything is gathered here and copied out only at the end, so a refused text leaves the
  // caller's number as it was.
  DecimalNumber result;
  if (i < n && (text[i] == '+' || text[i] == '-')) result.negative = text[i++] == '-';
  std::string digits;
  int fractionDigits = 0;
  bool anyDigit = false;
  while (i < n && isDigit(text[i])) {
    digits += text[i++];
    anyDigit = true;
  }
  // A Polish user writes 45,5; no one groups thousands with a comma, so both marks can only
  // mean the decimal separator.
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    ++i;
    while (i < n && isDigit(text[i])) {
      digits += text[i++];
      ++fractionDigits;
      anyDigit = true;
    }
  }
  // Refuses a sign or a separator standing alone, while "5," and ",5" both pass.
  if (!anyDigit) return false;
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i >= n || !isDigit(text[i])) return false;
    while (i < n && isDigit(text[i])) {
      // Stops growing once past the limit, so a long run of exponent digits cannot overflow; the
      // value stays below 1000000 and is still large enough for the range check below to refuse
      // it.
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && isSpace(text[i])) ++i;
  if (i != n) return false;
  // Worked case: "0012,50" gathers "001250" with 2 fraction digits. Without the leading zeros it
  // is "1250" with shift -2, and moving the last zero out leaves "125" with exponent -1, that is
  // 12.5.
  size_t firstSignificant = digits.find_first_not_of('0');
  result.digits =
      firstSignificant == std::string::npos ? std::string() : digits.substr(firstSignificant);
  // Trailing zeros move into the exponent, so the digits stay short.
  long shift = exponent - fractionDigits;
  while (!result.digits.empty() && result.digits.back() == '0') {
    result.digits.pop_back();
    ++shift;
  }
  // Zero has one form, without sign or exponent, so "-0,00" and "0e99999" both read as plain zero.
  // This must come before the range check, which would otherwise refuse a zero with a huge
  // exponent.
  if (result.digits.empty()) {
    result.negative = false;
    shift = 0;
  }
  if (shift > kExponentLimit || shift < -kExponentLimit) return false;
  result.exponent = static_cast<int>(shift);
  // An exponent within the limit can still exceed the reals, as 1e5000 does.
  if (!std::isfinite(result.toReal())) return false;
  *number = result;
  return true;
}

Real DecimalNumber::toReal() const { return fromDigits(negative, digits, exponent); }

Real DecimalNumber::cutAndScale(int decimals, int power) const {
  if (digits.empty()) return 0;
  // The digits of value × 10^decimals: keep the whole part, note whether anything was cut.
  long shift = static_cast<long>(exponent) + decimals;
  std::string whole = digits;
  bool cut = false;
  if (shift >= 0) {
    // Already whole; digits × 10^shift.
    return fromDigits(negative, whole, shift + power - decimals);
  }
  long drop = -shift;
  // All digits lie behind the cut. They are not all zeros, since zero has returned above, so
  // something is lost for certain.
  if (drop >= static_cast<long>(whole.size())) {
    cut = true;
    whole.clear();
  } else {
    cut =
        whole.find_first_not_of('0', whole.size() - static_cast<size_t>(drop)) != std::string::npos;
    whole.resize(whole.size() - static_cast<size_t>(drop));
  }
  // Floor: a negative number that lost digits moves one unit down.
  if (negative && cut) {
    // Adds one to the magnitude by hand, carrying over nines: -1.055 cut to 2 decimals keeps "105"
    // and becomes "106", so -1.06. If the carry runs off the front, or no digit was left, a 1 is
    // put there: "99" becomes "100", and -0.001 cut to 2 decimals gives -0.01.
    int i = static_cast<int>(whole.size()) - 1;
    while (i >= 0 && whole[static_cast<size_t>(i)] == '9') whole[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      whole.insert(whole.begin(), '1');
    } else {
      ++whole[static_cast<size_t>(i)];
    }
  }
  if (whole.empty()) return 0;
  return fromDigits(negative, whole, power - decimals);
}

bool DecimalNumber::scaledWhole(int power, std::int64_t limit, std::int64_t* result) const {
  if (digits.empty()) {
    *result = 0;
    return true;
  }
  long shift = static_cast<long>(exponent) + power;
  // Number of digits before the decimal point after scaling. 12.345 with power 2 has digits
  // "12345" and shift -1, so 4 digits count and the result is 1234. Zero or less means the
  // magnitude is below 1 and the loop leaves 0.
  long wholeLength = static_cast<long>(digits.size()) + shift;
  // 18 digits fit in 64 bits whatever they are, so the loop needs no overflow check.
  if (wholeLength > 18) return false;
  std::int64_t value = 0;
  for (long k = 0; k < wholeLength; ++k) {
    // Positions past the stored digits are the zeros that parse moved into the exponent: 5e3 is
    // "5" followed by three zeros.
    int digit = k < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(k)] - '0' : 0;
    value = value * 10 + digit;
  }
  if (value > limit) return false;
  *result = negative ? -value : value;
  return true;
}

bool ParseWhole(const std::string& text, std::int64_t* value) {
  size_t i = 0, n = text.size();
  while (i < n && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= n || !isDigit(text[i])) return false;
  std::int64_t result = 0;
  bool overflow = false;
  while (i < n && isDigit(text[i])) {
    int digit = text[i++] - '0';
    // Tests before multiplying, since signed overflow is undefined. Digits are still consumed
    // afterwards, so trailing junk is refused even in a number that is too long.
    if (result > (std::numeric_limits<std::int64_t>::max() - digit) / 10) overflow = true;
    if (!overflow) result = result * 10 + digit;
  }
  while (i < n && isSpace(text[i])) ++i;
  if (i != n) return false;
  // The limit is set before the sign, so a negative overflow gives minus the maximum, a value that
  // negation can reach.
  if (overflow) result = std::numeric_limits<std::int64_t>::max();
  *value = negative ? -result : result;
  return true;
}

}  // namespace meron
