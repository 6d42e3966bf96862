/*
 * Turns numbers into display text. Each routine deals with an unknown value first, so the marker
 * never enters the arithmetic, then scales or rounds, and leaves the final digits to FormatText.
 * Amounts depend on shared state: the value, the choice of power and the currency name all follow
 * formatSettings(), so a number and its unit agree only while those settings stay the same between
 * the two calls.
 */
#include "util/number_format.h"

#include <cmath>
#include <cstdlib>

#include "util/format_settings.h"
#include "util/messages.h"

namespace meron {

namespace {

Real powerOfTen(int n) { return std::pow(10.0L, static_cast<Real>(n)); }

// floor(x * 10^n) as a decimal reader would take it: a scaled value that prints as a whole
// number at the precision of the data (15 significant digits) is that whole number, even when
// its binary form lies a hair below it.
Real floorScaledDecimal(Real x, int decimals) {
  Real scaled = x * powerOfTen(decimals);
  // From 10^15 on, 15 digits could no longer hold the whole part, so larger values go to floor as
  // they are. Below it, 1.05 x 100 may be a hair under 105; it prints as "105", reads back as 105
  // and survives the floor.
  if (std::fabs(scaled) < 1e15L) {
    std::string digits = FormatText(std::string("%.15Lg"), scaled);
    scaled = std::strtold(digits.c_str(), nullptr);
  }
  return std::floor(scaled);
}

int choosePower(int power, int powerIfNew) {
  return formatSettings().newZloty ? powerIfNew : power;
}

}  // namespace

Real roundTo(Real x, int decimals) {
  if (isMissing(x)) return x;
  Real scale = powerOfTen(decimals);
  // Halves go towards plus infinity, also below zero: with 0 decimals 2.5 gives 3 and -2.5 gives
  // -2.
  return std::floor(x * scale + 0.5L) / scale;
}

std::string formatNumber(Real x, int decimals, bool showUnknown) {
  if (isMissing(x)) return showUnknown ? kUnknownText : "";
  return FormatText(std::string("%.10Lg"), roundTo(x, decimals));
}

std::string formatCount(std::int32_t count, int power) {
  if (count == kUnknownCount) return kUnknownText;
  std::string unit = unitName(power);
  return FormatText(std::string("%.10Lg%s"), static_cast<Real>(count) / powerOfTen(power),
                    unit.empty() ? unit : " " + unit);
}

std::string formatPercent1(Real x) {
  if (isMissing(x)) return kUnknownText;
  // Takes x as a percentage already, while formatFraction2 takes a fraction: 0.1234 there gives
  // "12.34%".
  return FormatText(std::string("%.1Lf%%"), x);
}

std::string formatFraction2(Real x) {
  if (isMissing(x)) return "";
  return FormatText(std::string("%.2Lf%%"), x * 100);
}

std::string formatTruncated(Real x, int decimals, bool showUnknown) {
  if (isMissing(x)) return showUnknown ? kUnknownText : "";
  return FormatText(std::string("%10Lg"), floorScaledDecimal(x, decimals) / powerOfTen(decimals));
}

std::string formatTruncatedPercent(Real x, int decimals) {
  if (isMissing(x)) return "";
  return FormatText(std::string("%10Lg %%"),
                    floorScaledDecimal(x, decimals) / powerOfTen(decimals));
}

std::string decimalComma(std::string text) {
  // Changes every point, also one in a unit: "12.5 tys." would become "12,5 tys,". Convert the
  // number before adding its unit.
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

Real reciprocal(Real x) { return isMissing(x) || x == 0 ? x : 1 / x; }

std::string unitName(int power) {
  switch (power) {
    case 3: return "tys.";
    case 6: return "mln";
    case 9: return "mld";
    default: return "";
  }
}

std::string formatAmount(Real x, int power, int powerIfNew, bool showUnknown) {
  if (isMissing(x)) return showUnknown ? kUnknownText : "";
  // The currency conversion comes before the division by the unit. With powers 6 and 3, a stored
  // 1234567 shows as 1234.567 in new złoty (thousands), and as 12345670000 / 10^6 = 12345.67 in
  // old (millions).
  if (!formatSettings().newZloty) x *= 10000;
  int chosen = choosePower(power, powerIfNew);
  return FormatText(std::string("%.10Lg"), roundTo(x / powerOfTen(chosen), 3));
}

std::string unitText(int power, int powerIfNew) {
  int chosen = choosePower(power, powerIfNew);
  std::string text;
  if (chosen != 0) text = " " + unitName(chosen);
  return text + " " + formatSettings().currency;
}

std::string amountCaption() { return FormatText(LoadText(911), unitText(6, 3)); }

std::string unitWithCurrency(int power, bool newZloty) {
  // The currency comes from the argument, not from the settings as in unitText, and there is no
  // leading blank.
  std::string unit = unitName(power);
  return (unit.empty() ? unit : unit + " ") + (newZloty ? "PLN" : "PLZ");
}

}  // namespace meron
