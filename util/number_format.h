// The texts of numbers, percents and amounts. An unknown value (kMissingValue, or 0x80000000
// for a count) gives "??" or an empty text as each routine states. Rounding for display is
// round-half-up on the scaled value (roundTo); the percent formats use printf's own rounding.
// Amounts are stored in new złoty; formatSettings() chooses new or old złoty (x 10000) for
// display, and the power of ten of the unit is chosen with it: `power` for old złoty,
// `powerIfNew` for new.
#pragma once

#include <cstdint>
#include <string>

#include "util/types.h"

namespace meron {

inline constexpr const char* kUnknownText = "??";

Real roundTo(Real x, int decimals);  // floor(x * 10^n + 0.5) / 10^n

std::string formatNumber(Real x, int decimals, bool showUnknown);  // "%.10Lg" of roundTo
std::string formatCount(std::int32_t count, int power);            // 12.5 mln
std::string formatPercent1(Real x);                                // "%.1Lf%%"
std::string formatFraction2(Real x);                               // "%.2Lf%%" of x * 100
// "%10Lg" of x cut down (not rounded) to n decimals; the cut is decided on the decimal
// digits of the value, so 1.05 stays 1.05 although no binary real holds it exactly.
std::string formatTruncated(Real x, int decimals, bool showUnknown);
std::string formatTruncatedPercent(Real x, int decimals);  // "%10Lg %%"
std::string decimalComma(std::string text);                // every "." becomes ","
Real reciprocal(Real x);                                   // 1 / x, or x itself when unknown or 0

// "tys.", "mln", "mld" for the powers 3, 6, 9; empty for any other power.
std::string unitName(int power);

std::string formatAmount(Real x, int power, int powerIfNew, bool showUnknown);
// " tys. PLN": a blank and the unit name when the chosen power is not 0, then a blank and the
// currency name of the settings.
std::string unitText(int power, int powerIfNew);
// Caption of the statement tables, message 911 with unitText(6, 3): millions of old złoty or
// thousands of new złoty.
std::string amountCaption();
// "tys. PLN": the unit name and a blank when there is a unit, then the currency of the flag.
std::string unitWithCurrency(int power, bool newZloty);

}  // namespace meron
