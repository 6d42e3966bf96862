// Little-endian field codec for every stored record and header. Reals are 80-bit extended
// (10 bytes: 64-bit mantissa with explicit integer bit, 15-bit exponent, sign), encoded and
// decoded arithmetically so the bytes are the same on any processor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/types.h"

namespace meron {

inline constexpr std::size_t kReal80Size = 10;

// Inline: whole quotation files are read through them.
inline std::uint16_t getU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t getI16(const std::uint8_t* p) { return static_cast<std::int16_t>(getU16(p)); }
inline std::uint32_t getU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t getI32(const std::uint8_t* p) { return static_cast<std::int32_t>(getU32(p)); }
void putU16(std::uint8_t* p, std::uint16_t v);
void putI16(std::uint8_t* p, std::int16_t v);
void putI32(std::uint8_t* p, std::int32_t v);
void putU32(std::uint8_t* p, std::uint32_t v);

// Decodes 10 bytes; the double-widened -1e300 reads as kMissingValue.
Real getReal(const std::uint8_t* p);

// What is wrong with 10 bytes as a stored value: nothing (kMissingValue included), or an
// encoding no program writes for a price, an amount or a ratio.
enum class RealDamage {
  None,
  NotANumber,
  Infinite,
  Denormal,  // exponent 0 with a mantissa: below the normal range
  Unnormal,  // a nonzero exponent without the integer bit: not a number on the processor
  Absurd,    // a magnitude above kLargestValue or, other than 0, below kSmallestValue
};
inline constexpr Real kLargestValue = 1e18L;
inline constexpr Real kSmallestValue = 1e-18L;
RealDamage realDamage(const std::uint8_t* p);
const char* describe(RealDamage damage);

// Encodes to 10 bytes, rounding to a 64-bit mantissa where Real is wider.
void putReal(std::uint8_t* p, Real v);

// A stored value's place among the numbers, read from its bytes without decoding it, for
// comparing many stored values quickly: valueOrder(p, &key) is true exactly when getValue(p)
// reads a number, and the keys of two such values compare as those numbers do (0 and -0, and
// every encoding of 0, alike).
struct ValueOrder {
  std::int32_t high = 0;  // the exponent, negated for negative numbers; 0 for 0
  std::uint64_t low = 0;  // the mantissa, its bits inverted for negative numbers
  auto operator<=>(const ValueOrder&) const = default;
};
// -1, 0 or 1 as a is below, equal to or above b, without a branch (the order of successive
// prices is as good as random, which a branch would mispredict half the time).
inline int compareOrder(const ValueOrder& a, const ValueOrder& b) {
  const bool below = (a.high < b.high) | ((a.high == b.high) & (a.low < b.low));
  const bool above = (a.high > b.high) | ((a.high == b.high) & (a.low > b.low));
  return static_cast<int>(above) - static_cast<int>(below);
}
// The encodings of kSmallestValue and kLargestValue, as exponent and mantissa.
inline constexpr std::int32_t kSmallestValueExponent = 0x3FC3;
inline constexpr std::uint64_t kSmallestValueMantissa = 0x9392EE8E921D5D07ull;
inline constexpr std::int32_t kLargestValueExponent = 0x403A;
inline constexpr std::uint64_t kLargestValueMantissa = 0xDE0B6B3A76400000ull;

namespace detail {

// The exponents of the values well inside the sensible range, and 2^(e - 16383 - 63) for each:
// the scale of a mantissa with that exponent, a power of two that a double holds exactly (and
// multiplies by more quickly).
inline constexpr int kPlainLowExponent = kSmallestValueExponent + 1;
inline constexpr int kPlainHighExponent = kLargestValueExponent - 1;
struct PlainScales {
  double value[kPlainHighExponent - kPlainLowExponent + 1];
  constexpr PlainScales() : value{} {
    double scale = 1;
    for (int e = kPlainLowExponent; e < 16383 + 63; ++e) scale /= 2;
    for (double& v : value) {
      v = scale;
      scale *= 2;
    }
  }
};
inline constexpr PlainScales kPlainScales;

Real getValueClosely(const std::uint8_t* p);

}  // namespace detail

// A value read for computing: a damaged one (realDamage) reads as kMissingValue, so what a
// damaged file holds never reaches a computation as a number. Inline for the common cases, a
// sound value well inside the sensible range and one far outside it (the missing mark among
// them), which need no test beyond their exponent and integer bit: whole quotation files are
// read through it.
inline Real getValue(const std::uint8_t* p) {
  const std::uint64_t mantissa =
      static_cast<std::uint64_t>(p[0]) | static_cast<std::uint64_t>(p[1]) << 8 |
      static_cast<std::uint64_t>(p[2]) << 16 | static_cast<std::uint64_t>(p[3]) << 24 |
      static_cast<std::uint64_t>(p[4]) << 32 | static_cast<std::uint64_t>(p[5]) << 40 |
      static_cast<std::uint64_t>(p[6]) << 48 | static_cast<std::uint64_t>(p[7]) << 56;
  const int signExp = p[8] | (p[9] << 8);
  const int exponent = signExp & 0x7FFF;
  if (exponent < detail::kPlainLowExponent || exponent > detail::kPlainHighExponent) {
    // Beyond the range's edge exponents a number is absurd and anything else damage; only 0,
    // in whichever encoding, and the edges themselves need a closer look.
    const bool far =
        exponent != 0 && exponent != kSmallestValueExponent && exponent != kLargestValueExponent;
    return far && mantissa != 0 ? kMissingValue : detail::getValueClosely(p);
  }
  // Without its integer bit a value is damage, or 0 when the mantissa is 0.
  if ((mantissa >> 63) == 0) return mantissa != 0 ? kMissingValue : detail::getValueClosely(p);
  // The mantissa less its integer bit fits a signed 64-bit number, so both steps are exact.
  const Real whole =
      static_cast<Real>(static_cast<std::int64_t>(mantissa & ~(std::uint64_t{1} << 63))) +
      9223372036854775808.0L;
  const Real value = whole * detail::kPlainScales.value[exponent - detail::kPlainLowExponent];
  return (signExp & 0x8000) != 0 ? -value : value;
}

inline bool valueOrder(const std::uint8_t* p, ValueOrder* key) {
  const std::uint64_t mantissa =
      static_cast<std::uint64_t>(p[0]) | static_cast<std::uint64_t>(p[1]) << 8 |
      static_cast<std::uint64_t>(p[2]) << 16 | static_cast<std::uint64_t>(p[3]) << 24 |
      static_cast<std::uint64_t>(p[4]) << 32 | static_cast<std::uint64_t>(p[5]) << 40 |
      static_cast<std::uint64_t>(p[6]) << 48 | static_cast<std::uint64_t>(p[7]) << 56;
  const int signExp = p[8] | (p[9] << 8);
  const std::int32_t exponent = signExp & 0x7FFF;
  if (mantissa == 0) {
    // 0 in any of its encodings; the all-ones exponent is an infinity.
    *key = {};
    return exponent != 0x7FFF;
  }
  // Without the integer bit (a denormal or an unnormal), an infinity or a NaN: damage.
  if ((mantissa >> 63) == 0 || exponent == 0x7FFF) return false;
  const ValueOrder magnitude{exponent, mantissa};
  if (magnitude < ValueOrder{kSmallestValueExponent, kSmallestValueMantissa} ||
      magnitude > ValueOrder{kLargestValueExponent, kLargestValueMantissa})
    return false;
  *key = (signExp & 0x8000) != 0 ? ValueOrder{-exponent, ~mantissa} : magnitude;
  return true;
}

// A NUL-terminated Windows-1250 text in a field of `width` bytes, read as UTF-8. The last byte of
// the field is treated as NUL whatever it holds, so a damaged field cannot run past its end.
std::string getText(const std::uint8_t* p, std::size_t width);
// Writes UTF-8 text as Windows-1250, cut to width - 1 bytes, NUL-padded to the full width.
void putText(std::uint8_t* p, std::size_t width, std::string_view utf8);

}  // namespace meron
