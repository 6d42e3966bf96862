// Reading the numbers typed into the edit fields. The accepted grammar: leading blanks, an
// optional sign, digits with an optional decimal separator, a point or a comma (at least one
// digit), an optional exponent (e or E, optional sign, digits), trailing blanks. Nothing else: no
// grouping of thousands, no "nan", "inf" or hexadecimal forms.
//
// The number is kept as its decimal digits, so cutting it to d decimals cuts the typed digits
// ("1.05" cut to 2 decimals is 1.05, never 1.04 through a binary approximation).
#pragma once

#include <cstdint>
#include <string>

#include "util/types.h"

namespace meron {

struct DecimalNumber {
  bool negative = false;
  std::string digits;  // without leading zeros; empty for zero
  int exponent = 0;    // value = digits × 10^exponent

  // Parses `text` by the grammar above; false when it does not fit.
  static bool parse(const std::string& text, DecimalNumber* number);

  bool isZero() const { return digits.empty(); }
  // The nearest extended real.
  Real toReal() const;
  // floor(value × 10^decimals) × 10^(power − decimals) as the nearest extended real: the value
  // cut to `decimals` decimals, then scaled by 10^power.
  Real cutAndScale(int decimals, int power) const;
  // trunc(value × 10^power) when its magnitude is at most `limit`; false otherwise.
  bool scaledWhole(int power, std::int64_t limit, std::int64_t* result) const;
};

// Whole numbers: blanks, an optional sign, decimal digits, blanks. False when the text does not
// fit; a number too long for 64 bits reads as the largest value of its sign.
bool ParseWhole(const std::string& text, std::int64_t* value);

// True when the text holds nothing but blanks, tabs, carriage returns and line feeds.
bool IsBlank(const std::string& text);

}  // namespace meron
