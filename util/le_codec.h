// Little-endian field codec for every stored record and header. Reals are 80-bit extended
// (10 bytes: 64-bit mantissa with explicit integer bit, 15-bit exponent, sign), encoded and
// decoded arithmetically so the bytes are the same on any processor.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "util/types.h"

namespace meron {

inline constexpr std::size_t kReal80Size = 10;

// Whether Real is the stored format itself in memory: the x87's 80-bit extended real, its
// mantissa in the low 8 bytes and sign and exponent in the next 2, on a little-endian processor.
// Then a sound stored value is made, and a value encoded, by moving its fields to or from the
// value's bits: the x87 unit's arithmetic, and its moves to and from the processor's registers,
// are slow enough to matter when whole quotation files pass through.
inline constexpr bool kRealIsStoredFormat =
    std::numeric_limits<Real>::digits == 64 && std::numeric_limits<Real>::max_exponent == 16384 &&
    sizeof(Real) == 16 && std::endian::native == std::endian::little;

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

// Encodes to 10 bytes, rounding to a 64-bit mantissa where Real is wider (putReal, below).
inline void putReal(std::uint8_t* p, Real v);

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

namespace detail {

// The fields of a stored value as they lie in its 10 bytes.
struct StoredFields {
  std::uint64_t mantissa;
  int signExponent;
  int exponent() const { return signExponent & 0x7FFF; }
  // A sound value well inside the sensible range: its exponent within the plain band and its
  // integer bit set.
  bool plain() const {
    return exponent() >= kPlainLowExponent && exponent() <= kPlainHighExponent &&
           (mantissa >> 63) != 0;
  }
};

inline StoredFields storedFields(const std::uint8_t* p) {
  return {static_cast<std::uint64_t>(p[0]) | static_cast<std::uint64_t>(p[1]) << 8 |
              static_cast<std::uint64_t>(p[2]) << 16 | static_cast<std::uint64_t>(p[3]) << 24 |
              static_cast<std::uint64_t>(p[4]) << 32 | static_cast<std::uint64_t>(p[5]) << 40 |
              static_cast<std::uint64_t>(p[6]) << 48 | static_cast<std::uint64_t>(p[7]) << 56,
          p[8] | (p[9] << 8)};
}

// getValue of a value that is not plain.
inline Real getUnplainValue(const std::uint8_t* p, const StoredFields& f) {
  const int exponent = f.exponent();
  if (exponent < kPlainLowExponent || exponent > kPlainHighExponent) {
    // Beyond the range's edge exponents a number is absurd and anything else damage; only 0,
    // in whichever encoding, and the edges themselves need a closer look.
    const bool far =
        exponent != 0 && exponent != kSmallestValueExponent && exponent != kLargestValueExponent;
    return far && f.mantissa != 0 ? kMissingValue : getValueClosely(p);
  }
  // Without its integer bit a value is damage, or 0 when the mantissa is 0.
  return f.mantissa != 0 ? kMissingValue : getValueClosely(p);
}

}  // namespace detail

// A value read for computing: a damaged one (realDamage) reads as kMissingValue, so what a
// damaged file holds never reaches a computation as a number. Inline for the common cases, a
// sound value well inside the sensible range and one far outside it (the missing mark among
// them), which need no test beyond their exponent and integer bit: whole quotation files are
// read through it.
inline Real getValue(const std::uint8_t* p) {
  const detail::StoredFields f = detail::storedFields(p);
  if (!f.plain()) return detail::getUnplainValue(p, f);
  // The mantissa less its integer bit fits a signed 64-bit number, so both steps are exact.
  const Real whole =
      static_cast<Real>(static_cast<std::int64_t>(f.mantissa & ~(std::uint64_t{1} << 63))) +
      9223372036854775808.0L;
  const Real value = whole * detail::kPlainScales.value[f.exponent() - detail::kPlainLowExponent];
  return (f.signExponent & 0x8000) != 0 ? -value : value;
}

// *out = getValue(p). Where Real is the stored format, a plain value is its fields moved into
// *out's bytes: exactly the value getValue computes, without passing through the x87 unit.
inline void getValueInto(const std::uint8_t* p, Real* out) {
  if constexpr (kRealIsStoredFormat) {
    const detail::StoredFields f = detail::storedFields(p);
    if (f.plain()) {
      const auto signExponent = static_cast<std::uint16_t>(f.signExponent);
      auto* bytes = reinterpret_cast<unsigned char*>(out);
      std::memcpy(bytes, &f.mantissa, 8);
      std::memcpy(bytes + 8, &signExponent, 2);
      return;
    }
  }
  *out = getValue(p);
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

namespace detail {
void putRealClosely(std::uint8_t* p, Real v);
}  // namespace detail

// Where Real is the stored format, a finite value in its proper form (a normal number with its
// integer bit, 0 or a denormal without it: everything arithmetic gives) is its own encoding, and
// its fields are written out as they are; anything else (infinities, NaNs, the forms only
// damaged bytes have) takes the arithmetic road, which writes the one encoding of each.
inline void putReal(std::uint8_t* p, Real v) {
  if constexpr (kRealIsStoredFormat) {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    const int exponent = signExponent & 0x7FFF;
    const bool integerBit = (mantissa >> 63) != 0;
    if ((exponent != 0 && exponent != 0x7FFF && integerBit) || (exponent == 0 && !integerBit)) {
      for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
      p[8] = static_cast<std::uint8_t>(signExponent);
      p[9] = static_cast<std::uint8_t>(signExponent >> 8);
      return;
    }
  }
  detail::putRealClosely(p, v);
}

// A NUL-terminated Windows-1250 text in a field of `width` bytes, read as UTF-8. The last byte of
// the field is treated as NUL whatever it holds, so a damaged field cannot run past its end.
std::string getText(const std::uint8_t* p, std::size_t width);
// Writes UTF-8 text as Windows-1250, cut to width - 1 bytes, NUL-padded to the full width.
void putText(std::uint8_t* p, std::size_t width, std::string_view utf8);

}  // namespace meron
