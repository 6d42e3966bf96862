#include "exchange/price_cell_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "util/format_settings.h"
#include "util/le_codec.h"
#include "util/number_format.h"

namespace meron {

namespace {

// The digits of 0 to 999 in three forms: as printed (no leading zeros), padded to three
// digits, and as the decimals of a fraction of thousandths (trailing zeros dropped; none for
// 0). Each entry holds three characters; `length` of them count.
struct Digits {
  char text[3];
  std::uint8_t length;
};
struct DigitTables {
  Digits plain[1000];
  Digits padded[1000];
  Digits thousandths[1000];
};

constexpr DigitTables makeDigitTables() {
  DigitTables tables{};
  for (int i = 0; i < 1000; ++i) {
    const char d[3] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                       static_cast<char>('0' + i % 10)};
    tables.padded[i] = {{d[0], d[1], d[2]}, 3};
    const int lead = i >= 100 ? 0 : i >= 10 ? 1 : 2;
    tables.plain[i] = {{d[lead], lead < 2 ? d[lead + 1] : '\0', lead < 1 ? d[2] : '\0'},
                       static_cast<std::uint8_t>(3 - lead)};
    const int decimals = i == 0 ? 0 : i % 100 == 0 ? 1 : i % 10 == 0 ? 2 : 3;
    tables.thousandths[i] = {{d[0], d[1], d[2]}, static_cast<std::uint8_t>(decimals)};
  }
  return tables;
}

constexpr DigitTables kDigits = makeDigitTables();

char* put(char* at, const Digits& digits) {
  std::memcpy(at, digits.text, 3);
  return at + digits.length;
}

[[gnu::noinline]] char* writeAmountText(char* out, Real price) {
  if (isMissing(price)) return out;
  std::string text = decimalComma(formatAmount(price, 3, 0, false));
  std::size_t n = std::min(text.size(), kPriceCellRoom - 1);
  std::memcpy(out, text.data(), n);
  return out + n;
}

// The bytes of a cell, its length byte included, moved together at once: the texts of the
// prices of a market fit.
constexpr std::size_t kMovedAtOnce = 16;

// The 80-bit real's own arithmetic, replayed on its mantissa: price = mantissa / 2^fractionBits.
// Every operation of the real rounds its exact result to 64 significant bits, to nearest with
// ties to even; doing the same on whole numbers gives the same result bit for bit, without
// the x87 unit's slow moves between its registers and the processor's. The mantissa and the
// exponent are read from the price's place in memory where Real is the stored format.

__extension__ typedef unsigned __int128 Wide;

// floor(price * 1000 + 0.5) as the real computes it, for a positive normal price whose result
// has at most ten digits; false for anything else, which takes the real's own road (so do
// the rare sums that carry into a new power of two, and prices below a thousandth of a grosz).
// The price is read from its place in memory, never through the x87 registers.
bool replayedThousandthsExactly(const Real& price, std::uint64_t* k) {
  if constexpr (!kRealIsStoredFormat) {
    return false;
  } else {
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&mantissa, &price, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&price) + 8, 2);
    // Negative (an unknown price among them), zero, denormal or malformed: not here.
    if ((signExponent >> 15) != 0 || (mantissa >> 63) == 0) return false;
    const int fractionBits = 16383 + 63 - (signExponent & 0x7FFF);
    // price * 1000, exactly: 73 or 74 bits, rounded to 64 (ties to even). The product of a
    // mantissa of at least 2^63 has at least 2^8 in its high word.
    const Wide exact = Wide(mantissa) * 1000;
    const auto high = static_cast<std::uint64_t>(exact >> 64);
    const auto low = static_cast<std::uint64_t>(exact);
    int dropped = 64 - __builtin_clzll(high);  // 9 or 10
    std::uint64_t kept = (high << (64 - dropped)) | (low >> dropped);
    const std::uint64_t rest = low & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    // Whether to round up is as good as random from one price to the next: added, not branched
    // on.
    const bool up = (rest > half) | ((rest == half) & ((kept & 1) != 0));
    kept += static_cast<std::uint64_t>(up);
    if (kept == 0) {  // the carry went into a new power of two
      kept = std::uint64_t{1} << 63;
      ++dropped;
    }
    // + 0.5: exact while the sum keeps the product's power of two.
    const int bits = fractionBits - dropped;  // fraction bits of the rounded product
    if (bits < 1 || bits > 63) return false;
    const std::uint64_t sum = kept + (std::uint64_t{1} << (bits - 1));
    if (sum < kept) return false;
    const std::uint64_t whole = sum >> bits;
    if (whole >= 10000000000ULL) return false;
    *k = whole;
    return true;
  }
}

// replayedThousandthsExactly, mostly without replaying the roundings: the exact price * 1000
// + 0.5, cut to a whole number, is what they give unless its fraction lies within their reach
// of a whole number (rounding the product to 64 bits moves it by at most 2^9 of its units, 2^-
// fractionBits, and a sum that needs a 65th bit by at most 2^10 more). Only then, almost never,
// are the roundings replayed.
[[gnu::always_inline]] inline bool replayedThousandths(const Real& price, std::uint64_t* k) {
  if constexpr (!kRealIsStoredFormat) {
    return false;
  } else {
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&mantissa, &price, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&price) + 8, 2);
    if ((signExponent >> 15) != 0 || (mantissa >> 63) == 0) return false;
    const int fractionBits = 16383 + 63 - (signExponent & 0x7FFF);
    // A whole thousandth must leave room for the margin on both sides.
    if (fractionBits < 14 || fractionBits > 127) return replayedThousandthsExactly(price, k);
    const Wide unit = Wide(1) << fractionBits;
    const Wide sum = Wide(mantissa) * 1000 + (unit >> 1);
    const Wide rest = sum & (unit - 1);
    constexpr Wide kMargin = Wide(1) << 12;
    const std::uint64_t whole = static_cast<std::uint64_t>(sum >> fractionBits);
    if (rest < kMargin || rest >= unit - kMargin || whole >= 10000000000ULL)
      return replayedThousandthsExactly(price, k);
    *k = whole;
    return true;
  }
}

// floor(shown * 1000 + 0.5) through the real itself, for the prices the replay leaves. Out of
// line, so that the x87 code stays off the common road.
[[gnu::noinline]] bool realThousandths(Real price, bool newZloty, std::int64_t* k) {
  const Real shown = newZloty ? price : price * 10000 / 1000;
  const Real scaled = shown * 1000.0L + 0.5L;
  if (!(scaled > -1e10L && scaled < 1e10L)) return false;
  // The nearest whole number, one less when it lies above: the floor, without the two changes
  // of the rounding mode that a conversion toward zero costs.
  *k = std::llrint(scaled);
  if (static_cast<Real>(*k) > scaled) --*k;
  return true;
}

[[gnu::always_inline]] inline char* writeThousandths(char* at, std::int64_t k) {
  auto magnitude = static_cast<std::uint64_t>(k);
  if (k < 0) {
    *at++ = '-';
    magnitude = static_cast<std::uint64_t>(-k);
  }
  const std::uint64_t whole = magnitude / 1000;  // below 10^7
  if (whole < 1000) {
    at = put(at, kDigits.plain[whole]);
  } else if (whole < 1000000) {
    at = put(at, kDigits.plain[whole / 1000]);
    at = put(at, kDigits.padded[whole % 1000]);
  } else {
    at = put(at, kDigits.plain[whole / 1000000]);
    at = put(at, kDigits.padded[whole / 1000 % 1000]);
    at = put(at, kDigits.padded[whole % 1000]);
  }
  // The decimals, none when the fraction is 0: the comma and three digits written whatever
  // they are, the part that counts kept (a branch here would go either way from price to price).
  const Digits& fraction = kDigits.thousandths[magnitude % 1000];
  at[0] = ',';
  std::memcpy(at + 1, fraction.text, 3);
  return at + fraction.length + (fraction.length != 0);
}

// formatAmount shows "%.10Lg" of roundTo(shown, 3) = k / 1000, k = floor(shown * 1000 + 0.5).
// While k has at most ten digits, "%.10Lg" of the real nearest to k / 1000 shows exactly the
// digits of k with the point three places from the right and the trailing zeros of the
// fraction dropped: the real lies far closer to k / 1000 than half a unit of the tenth digit,
// and no such number needs the exponent form. Anything larger, and an unknown price, takes the
// amount format itself.
[[gnu::always_inline]] inline char* writePriceCell(char* out, const Real& price, bool newZloty) {
  std::uint64_t replayed = 0;
  std::int64_t k = 0;
  if (newZloty && replayedThousandths(price, &replayed))
    k = static_cast<std::int64_t>(replayed);
  else if (isMissing(price))
    return out;
  else if (!realThousandths(price, newZloty, &k))
    return writeAmountText(out, price);
  return writeThousandths(out, k);
}

}  // namespace

// In two passes over the room: first each text in a slot of its own, kPriceCellRoom bytes
// from the last, then the slots moved together. Written one after another, where each cell
// begins hangs on the length of the one before, which is known only at the end of working the
// text out: every price would wait for the last. In their own slots the prices are worked out
// side by side, and the second pass waits only on lengths already written.
char* WritePriceCells(const Real* prices, std::size_t n, bool newZloty, char* out) {
  for (std::size_t i = 0; i < n; ++i) {
    char* slot = out + i * kPriceCellRoom;
    char* end = writePriceCell(slot + 1, prices[i], newZloty);
    *slot = static_cast<char>(end - slot - 1);
  }
  // A cell moves to where it begins now or before, never past the start of the next slot.
  char* at = out;
  for (std::size_t i = 0; i < n; ++i) {
    const char* slot = out + i * kPriceCellRoom;
    const std::size_t length = static_cast<std::uint8_t>(*slot);
    std::memmove(at, slot, kMovedAtOnce);
    if (length + 1 > kMovedAtOnce) std::memmove(at, slot, length + 1);
    at += length + 1;
  }
  return at;
}

std::string PriceCellText(Real price) {
  char cell[kPriceCellRoom];
  char* end = WritePriceCells(&price, 1, formatSettings().newZloty, cell);
  return std::string(cell + 1, end);
}

}  // namespace meron
