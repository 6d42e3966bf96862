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

// replayedThousandthsExactly, mostly without replaying the roundings: the exact price * 1000
// + 0.5, cut to a whole number, is what they give unless its fraction lies within their reach
// of a whole number (for a result below 2^24, less than 2^-39). That sum is estimated from the
// mantissa's 53 high bits, to within 2^-29; only an estimate within 2^-20 of a whole number,
// almost never a price of a market, has the roundings replayed. Whole numbers all the way: a
// conversion to floating point and back would make every price wait the longer.
[[gnu::always_inline]] inline bool replayedThousandths(const RealBits& price, std::uint64_t* k) {
  const std::uint64_t mantissa = price.mantissa;
  if ((price.signExponent >> 15) != 0 || (mantissa >> 63) == 0) return false;
  // Prices from 2^-11 to below 2^14, whose sums stay below 2^24.
  const int exponent = price.signExponent & 0x7FFF;
  if (exponent < 16383 - 11 || exponent > 16383 + 13) return replayedThousandthsExactly(price, k);
  // price * 1000 = (mantissa >> 11) * 1000 / 2^shift and less than 1000 units of 2^-shift more;
  // the product has at most 63 bits.
  const int shift = 16383 + 52 - exponent;  // 39 to 63
  const std::uint64_t unit = std::uint64_t{1} << shift;
  const std::uint64_t sum = (mantissa >> 11) * 1000 + unit / 2;
  const std::uint64_t rest = sum & (unit - 1);
  const std::uint64_t margin = unit >> 20;
  if (rest < margin || rest > unit - margin) return replayedThousandthsExactly(price, k);
  *k = sum >> shift;
  return true;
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

// The pieces of a text of thousandths, each up to four characters in the bytes of a number
// (first character lowest, zeros after) and its length.
struct Piece {
  std::uint32_t bytes;
  std::uint32_t length;
};
struct Pieces {
  Piece whole[10000];    // as printed
  Piece fraction[1000];  // ",ddd" of a fraction of thousandths, trailing zeros dropped; none for 0
};

constexpr Piece piece(const char* text, int length) {
  std::uint32_t bytes = 0;
  for (int i = length - 1; i >= 0; --i) bytes = bytes << 8 | static_cast<std::uint8_t>(text[i]);
  return {bytes, static_cast<std::uint32_t>(length)};
}

constexpr Pieces makePieces() {
  Pieces pieces{};
  for (int i = 0; i < 10000; ++i) {
    const char d[5] = {',', static_cast<char>('0' + i / 1000),
                       static_cast<char>('0' + i / 100 % 10), static_cast<char>('0' + i / 10 % 10),
                       static_cast<char>('0' + i % 10)};
    const int lead = i >= 1000 ? 0 : i >= 100 ? 1 : i >= 10 ? 2 : 3;
    pieces.whole[i] = piece(d + 1 + lead, 4 - lead);
    if (i < 1000) {
      const int decimals = i == 0 ? 0 : i % 100 == 0 ? 1 : i % 10 == 0 ? 2 : 3;
      const char f[4] = {',', d[2], d[3], d[4]};
      pieces.fraction[i] = piece(f, decimals == 0 ? 0 : decimals + 1);
    }
  }
  return pieces;
}

constexpr Pieces kPieces = makePieces();

// The most characters a packed text has before its separator.
constexpr std::uint32_t kPackedRoom = 7;

// formatAmount shows "%.10Lg" of roundTo(shown, 3) = k / 1000, k = floor(shown * 1000 + 0.5).
// While k has at most ten digits, "%.10Lg" of the real nearest to k / 1000 shows exactly the
// digits of k with the point three places from the right and the trailing zeros of the
// fraction dropped: the real lies far closer to k / 1000 than half a unit of the tenth digit,
// and no such number needs the exponent form. Texts of seven characters at most are packed
// here; anything longer or negative, and whatever is not a number, is left to the amount
// format.
[[gnu::always_inline]] inline std::uint64_t packedThousandths(std::uint64_t k,
                                                              std::uint64_t separator) {
  // Seven characters hold at most four digits before the comma.
  if (k >= 10000000) return kUnpackedCell;
  const auto thousandths = static_cast<std::uint32_t>(k);
  const std::uint32_t whole = thousandths / 1000;
  const Piece& first = kPieces.whole[whole];
  const Piece& second = kPieces.fraction[thousandths - whole * 1000];
  const std::uint32_t length = first.length + second.length;
  if (length > kPackedRoom) return kUnpackedCell;
  return std::uint64_t{first.bytes} | std::uint64_t{second.bytes} << (8 * first.length) |
         separator << (8 * length);
}

[[gnu::always_inline]] inline std::uint64_t packedPriceCell(const Real& price, bool newZloty,
                                                            std::uint64_t separator) {
  std::uint64_t k = 0;
  if (!kRealIsStoredFormat || !newZloty || !replayedThousandths(bitsOf(price), &k)) {
    if (isMissing(price)) return separator;
    std::int64_t signedK = 0;
    if (!realThousandths(price, newZloty, &signedK) || signedK < 0) return kUnpackedCell;
    k = static_cast<std::uint64_t>(signedK);
  }
  return packedThousandths(k, separator);
}

// The packed text of a stored price. A sound value well inside the sensible range is the
// stored bits themselves (getValue), so their replay needs no real: made in memory and read
// back, its bits would wait for the x87 unit's store.
[[gnu::always_inline]] inline std::uint64_t packedStoredPrice(const std::uint8_t* stored,
                                                              bool newZloty,
                                                              std::uint64_t separator) {
  if (kRealIsStoredFormat && newZloty) {
    const RealBits bits{std::uint64_t{getU32(stored)} | std::uint64_t{getU32(stored + 4)} << 32,
                        getU16(stored + 8)};
    const int exponent = bits.signExponent & 0x7FFF;
    std::uint64_t k = 0;
    if ((bits.mantissa >> 63) != 0 && exponent > kSmallestValueExponent &&
        exponent < kLargestValueExponent && replayedThousandths(bits, &k))
      return packedThousandths(k, separator);
  }
  return packedPriceCell(getValue(stored), newZloty, separator);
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

std::uint64_t separatorBits(char separator) {
  return static_cast<std::uint64_t>(static_cast<unsigned char>(separator));
}

std::string longCellText(Real price) { return decimalComma(formatAmount(price, 3, 0, false)); }

}  // namespace

std::size_t PackPriceCells(const Real* prices, std::size_t n, bool newZloty, char separator,
                           std::uint64_t* packed) {
  const std::uint64_t after = separatorBits(separator);
  // Bits compared only where Real is the stored format: a price equal to another as a number
  // may still show another text (-0 for one).
  return packAll(
      n, packed, [&](std::size_t i) { return packedPriceCell(prices[i], newZloty, after); },
      [prices](std::size_t i) {
        if constexpr (!kRealIsStoredFormat) return false;
        return i != 0 && std::memcmp(&prices[i], &prices[i - 1], kReal80Size) == 0;
      });
}

std::size_t PackStoredPrices(const std::uint8_t* records, std::size_t recordSize, std::size_t n,
                             bool newZloty, char separator, std::uint64_t* packed) {
  const std::uint64_t after = separatorBits(separator);
  return packAll(
      n, packed,
      [&](std::size_t i) { return packedStoredPrice(records + i * recordSize, newZloty, after); },
      [records, recordSize](std::size_t i) {
        // The same bytes read as the same value, whatever they are.
        const std::uint8_t* at = records + i * recordSize;
        return i != 0 && std::memcmp(at, at - recordSize, kReal80Size) == 0;
      });
}

std::string PriceCellText(Real price) {
  std::uint64_t packed = 0;
  PackPriceCells(&price, 1, formatSettings().newZloty, '\0', &packed);
  if (packed == kUnpackedCell) return longCellText(price);
  std::string text;
  for (; packed != 0; packed >>= 8) text += static_cast<char>(packed & 0xFF);
  return text;
}

}  // namespace meron
