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

// A value read for computing: a damaged one (realDamage) reads as kMissingValue, so what a
// damaged file holds never reaches a computation as a number.
Real getValue(const std::uint8_t* p);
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
