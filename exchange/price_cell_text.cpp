#include "exchange/price_cell_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "util/format_settings.h"
#include "util/le_codec.h"
#include "util/number_format.h"

namespace meron {

namespace {

// The 80-bit real's own arithmetic, replayed on its fields: price = mantissa / 2^fractionBits.
// Every operation of the real rounds its exact result to 64 significant bits, to nearest with
// ties to even; doing the same on whole numbers gives the same result bit for bit, without
// the x87 unit's slow moves between its registers and the processor's.

__extension__ typedef unsigned __int128 Wide;

// The fields of a real in the stored format.
struct RealBits {
  std::uint64_t mantissa;
  std::uint16_t signExponent;
};

// A real's fields, read from its place in memory, never through the x87 registers (only where
// Real is the stored format).
RealBits bitsOf(const Real& price) {
  RealBits bits{};
  std::memcpy(&bits.mantissa, &price, 8);
  std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&price) + 8, 2);
  return bits;
}

// floor(price * 1000 + 0.5) as the real computes it, for a positive normal price whose result
// has at most ten digits; false for anything else, which takes the real's own road (so do
// the rare sums that carry into a new power of two, and prices below a thousandth of a grosz).
bool replayedThousandthsExactly(const RealBits& price, std::uint64_t* k) {
  const std::uint64_t mantissa = price.mantissa;
  // Negative (an unknown price among them), zero, denormal or malformed: not here.
  if ((price.signExponent >> 15) != 0 || (mantissa >> 63) == 0) return false;
  const int fractionBits = 16383 + 63 - (price.signExponent & 0x7FFF);
  // price * 1000, exactly: 73 or 74 bits, rounded to 64 (ties to even). The product of a
  // mantissa of at least 2^63 has at least 2^8 in its high word.
  const Wide exact = Wide(mantissa) * 1000;
  const auto high = static_cast<std::uint64_t>(exact >> 64);
  const auto low = static_cast<std::uint64_t>(exact);
  int dropped = 64 - __builtin_clzll(high);  // 9 or 10
  std::uint64_t kept = (high << (64 - dropped)) | (low >> dropped);
  const std::uint64_t rest = low & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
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

// replayedThousandthsExactly for the prices of a market (positive, from 2^-11 to below 2^14, so
// that the sums stay below 2^24), mostly without replaying the roundings: the exact price * 1000
// + 0.5, cut to a whole number, is what they give unless its fraction lies within their reach
// of a whole number (less than 2^-39). That sum is estimated from the mantissa's 53 high bits,
// to within 2^-29; only an estimate within 2^-20 of a whole number, almost never a price of a
// market, has the roundings replayed. Whole numbers all the way: a conversion to floating
// point and back would make every price wait the longer. False for the other prices.
[[gnu::always_inline]] inline bool marketThousandths(const RealBits& price, std::uint64_t* k) {
  // The sign bit makes the difference too large, as does an exponent outside.
  const unsigned window = static_cast<unsigned>(price.signExponent) - (16383 - 11);
  if (window > 24 || (price.mantissa >> 63) == 0) return false;
  // price * 1000 = (mantissa >> 11) * 1000 / 2^shift and less than 1000 units of 2^-shift more;
  // the product has at most 63 bits.
  const int shift = 16383 + 52 - price.signExponent;  // 39 to 63
  const std::uint64_t unit = std::uint64_t{1} << shift;
  const std::uint64_t sum = (price.mantissa >> 11) * 1000 + unit / 2;
  const std::uint64_t rest = sum & (unit - 1);
  const std::uint64_t margin = unit >> 20;
  if (rest < margin || rest > unit - margin) [[unlikely]]
    return replayedThousandthsExactly(price, k);
  *k = sum >> shift;
  return true;
}

bool replayedThousandths(const RealBits& price, std::uint64_t* k) {
  return marketThousandths(price, k) || replayedThousandthsExactly(price, k);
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

// The packed cells of a number of thousandths come in two parts: the whole number's digits,
// then the fraction's with the tab, moved up by the digits before them.
struct CellParts {
  // The digits of 0 to 9999 as printed, and their count in the top byte.
  std::uint64_t whole[10000];
  // For n digits before (1 to 4), ",ddd" of 0 to 999 thousandths with the trailing zeros
  // dropped (nothing for 0) and the tab, moved n bytes up, and the cell's length in the top
  // byte; 0 when the cell would not fit.
  std::uint64_t fraction[5][1000];
};

constexpr std::uint64_t bytesOf(const char* text, int length, int at) {
  std::uint64_t bytes = 0;
  for (int i = length - 1; i >= 0; --i) bytes = bytes << 8 | static_cast<std::uint8_t>(text[i]);
  return bytes << (8 * at);
}

constexpr CellParts makeCellParts() {
  CellParts parts{};
  for (int i = 0; i < 10000; ++i) {
    const char d[4] = {static_cast<char>('0' + i / 1000), static_cast<char>('0' + i / 100 % 10),
                       static_cast<char>('0' + i / 10 % 10), static_cast<char>('0' + i % 10)};
    const int lead = i >= 1000 ? 0 : i >= 100 ? 1 : i >= 10 ? 2 : 3;
    parts.whole[i] = bytesOf(d + lead, 4 - lead, 0) | std::uint64_t(4 - lead) << 56;
    if (i >= 1000) continue;
    const int decimals = i == 0 ? 0 : i % 100 == 0 ? 1 : i % 10 == 0 ? 2 : 3;
    const char f[4] = {',', d[1], d[2], d[3]};
    char cell[5] = {};
    int length = 0;
    if (decimals != 0)
      for (int j = 0; j <= decimals; ++j) cell[length++] = f[j];
    cell[length++] = '\t';
    for (int n = 1; n <= 4; ++n)
      parts.fraction[n][i] =
          n + length <= 7 ? bytesOf(cell, length, n) | std::uint64_t(n + length) << 56 : 0;
  }
  return parts;
}

constexpr CellParts kCellParts = makeCellParts();

constexpr std::uint64_t kEmptyCell = '\t' | std::uint64_t{1} << 56;

[[gnu::always_inline]] inline std::uint64_t packedThousandths(std::uint64_t k) {
  // A cell holds at most four digits before the comma.
  if (k >= 10000000) return kUnpackedCell;
  const auto thousandths = static_cast<std::uint32_t>(k);
  const std::uint32_t whole = thousandths / 1000;
  const std::uint64_t digits = kCellParts.whole[whole];
  const std::uint64_t fraction = kCellParts.fraction[digits >> 56][thousandths - whole * 1000];
  if (fraction == 0) return kUnpackedCell;
  return (digits & 0xFFFFFFFF) | fraction;
}

[[gnu::always_inline]] inline std::uint64_t packedPriceCell(const Real& price, bool newZloty) {
  std::uint64_t k = 0;
  if (!kRealIsStoredFormat || !newZloty || !replayedThousandths(bitsOf(price), &k)) {
    if (isMissing(price)) return kEmptyCell;
    std::int64_t signedK = 0;
    if (!realThousandths(price, newZloty, &signedK) || signedK < 0) return kUnpackedCell;
    k = static_cast<std::uint64_t>(signedK);
  }
  return packedThousandths(k);
}

// The packed text of a stored price. A sound value well inside the sensible range is the
// stored bits themselves (getValue), so their replay needs no real: made in memory and read
// back, its bits would wait for the x87 unit's store.
[[gnu::always_inline]] inline std::uint64_t packedStoredPrice(const std::uint8_t* stored,
                                                              bool newZloty) {
  if (kRealIsStoredFormat && newZloty) {
    const RealBits bits{std::uint64_t{getU32(stored)} | std::uint64_t{getU32(stored + 4)} << 32,
                        getU16(stored + 8)};
    std::uint64_t k = 0;
    if (marketThousandths(bits, &k)) return packedThousandths(k);
    // Far beyond the sensible range, getValue's unknown value (the unknown price's mark among
    // them).
    const int exponent = bits.signExponent & 0x7FFF;
    if (exponent > kLargestValueExponent && bits.mantissa != 0) return kEmptyCell;
  }
  return packedPriceCell(getValue(stored), newZloty);
}

// The packed texts of n prices, pack(i) the i-th's; sameAsBefore(i) says that the i-th price is
// the same bits as the one before (never for 0).
template <typename Pack, typename SameAsBefore>
[[gnu::always_inline]] inline std::size_t packAll(std::size_t n, std::uint64_t* packed, Pack pack,
                                                  SameAsBefore sameAsBefore) {
  std::size_t unpacked = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // An unchanged price (common: a share that few trade) keeps the text before it.
    if (sameAsBefore(i))
      packed[i] = packed[i - 1];
    else
      packed[i] = pack(i);
    unpacked += packed[i] == kUnpackedCell;
  }
  return unpacked;
}

// A text too long to pack: the digits of k thousandths with the comma three places from the
// right and the fraction's trailing zeros dropped (what "%.10Lg" shows while k has at most ten
// digits), the amount format itself beyond that. A share of a thousand złoty or more with its
// grosze takes this road at every session, so it is written without printf too.
std::string longCellText(Real price, bool newZloty) {
  std::int64_t k = 0;
  if (isMissing(price) || !realThousandths(price, newZloty, &k))
    return decimalComma(formatAmount(price, 3, 0, false));
  std::string text = k < 0 ? "-" : "";
  const std::uint64_t magnitude =
      k < 0 ? static_cast<std::uint64_t>(-k) : static_cast<std::uint64_t>(k);
  text += std::to_string(magnitude / 1000);
  std::uint64_t fraction = magnitude % 1000;
  if (fraction != 0) {
    int decimals = 3;
    for (; fraction % 10 == 0; fraction /= 10) --decimals;
    std::string digits = std::to_string(fraction);
    text += ',';
    text.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
    text += digits;
  }
  return text;
}

}  // namespace

std::size_t PackPriceCells(const Real* prices, std::size_t n, bool newZloty,
                           std::uint64_t* packed) {
  // Bits compared only where Real is the stored format: a price equal to another as a number
  // may still show another text (-0 for one).
  return packAll(
      n, packed, [&](std::size_t i) { return packedPriceCell(prices[i], newZloty); },
      [prices](std::size_t i) {
        if constexpr (!kRealIsStoredFormat) return false;
        return i != 0 && std::memcmp(&prices[i], &prices[i - 1], kReal80Size) == 0;
      });
}

std::size_t PackStoredPrices(const std::uint8_t* records, std::size_t recordSize, std::size_t n,
                             bool newZloty, std::uint64_t* packed) {
  return packAll(
      n, packed,
      [&](std::size_t i) { return packedStoredPrice(records + i * recordSize, newZloty); },
      [records, recordSize](std::size_t i) {
        // The same bytes read as the same value, whatever they are.
        const std::uint8_t* at = records + i * recordSize;
        return i != 0 && std::memcmp(at, at - recordSize, kReal80Size) == 0;
      });
}

std::string PriceCellText(Real price) {
  std::uint64_t packed = 0;
  const bool newZloty = formatSettings().newZloty;
  PackPriceCells(&price, 1, newZloty, &packed);
  if (packed == kUnpackedCell) return longCellText(price, newZloty);
  std::string text;
  for (std::uint64_t n = (packed >> 56) - 1; n > 0; --n, packed >>= 8)
    text += static_cast<char>(packed & 0xFF);
  return text;
}

}  // namespace meron
