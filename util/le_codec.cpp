#include "util/le_codec.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "util/cp1250.h"

namespace meron {

void putU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void putI16(std::uint8_t* p, std::int16_t v) { putU16(p, static_cast<std::uint16_t>(v)); }
void putU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void putI32(std::uint8_t* p, std::int32_t v) { putU32(p, static_cast<std::uint32_t>(v)); }

namespace {

constexpr int kBias = 16383;

// -1e300 as a double, widened to 80 bits: the mark written by double-precision writers.
constexpr std::uint8_t kMissingFromDouble[kReal80Size] = {0x00, 0xE0, 0xAC, 0x03, 0x40,
                                                          0xE4, 0x21, 0xBF, 0xE3, 0xC3};

// 2^e, exact. Prices, turnovers and counts use a narrow band of exponents; a table for that
// band, filled before main, keeps decoding a multiplication, which matters when whole quotation
// files are read.
constexpr int kTableLow = -400;
constexpr int kTableHigh = 400;

struct PowersOfTwo {
  Real values[kTableHigh - kTableLow + 1];
  PowersOfTwo() {
    for (int i = kTableLow; i <= kTableHigh; ++i) values[i - kTableLow] = std::ldexp(1.0L, i);
  }
};
const PowersOfTwo kPowersOfTwo;

inline Real powerOfTwo(int e) {
  if (e >= kTableLow && e <= kTableHigh) return kPowersOfTwo.values[e - kTableLow];
  return std::ldexp(1.0L, e);
}

}  // namespace

Real getReal(const std::uint8_t* p) {
  if (p[9] == kMissingFromDouble[9] && std::memcmp(p, kMissingFromDouble, kReal80Size) == 0)
    return kMissingValue;
  std::uint64_t mantissa = (static_cast<std::uint64_t>(getU32(p + 4)) << 32) | getU32(p);
  std::uint16_t signExp = getU16(p + 8);
  bool negative = (signExp & 0x8000) != 0;
  int exponent = signExp & 0x7FFF;
  Real value;
  if (exponent == 0x7FFF) {
    value = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
  } else if (exponent == 0 && mantissa == 0) {
    value = 0;
  } else {
    // The value is mantissa * 2^(exponent - bias - 63); denormals use exponent 1.
    int e = (exponent == 0 ? 1 : exponent) - kBias - 63;
    value = static_cast<Real>(mantissa) * powerOfTwo(e);
  }
  return negative ? -value : value;
}

RealDamage realDamage(const std::uint8_t* p) {
  std::uint64_t mantissa = (static_cast<std::uint64_t>(getU32(p + 4)) << 32) | getU32(p);
  int exponent = getU16(p + 8) & 0x7FFF;
  bool integerBit = (mantissa >> 63) != 0;
  if (exponent == 0x7FFF)
    return (mantissa << 1) == 0 ? RealDamage::Infinite : RealDamage::NotANumber;
  if (exponent == 0) return mantissa == 0 ? RealDamage::None : RealDamage::Denormal;
  if (!integerBit) return RealDamage::Unnormal;
  Real value = getReal(p);
  if (isMissing(value)) return RealDamage::None;
  Real magnitude = std::fabs(value);
  if (magnitude > kLargestValue || magnitude < kSmallestValue) return RealDamage::Absurd;
  return RealDamage::None;
}

const char* describe(RealDamage damage) {
  switch (damage) {
    case RealDamage::None: return "sound";
    case RealDamage::NotANumber: return "not a number";
    case RealDamage::Infinite: return "infinite";
    case RealDamage::Denormal: return "a denormal";
    case RealDamage::Unnormal: return "an unnormal encoding";
    case RealDamage::Absurd: return "absurdly large or small";
  }
  return "?";
}

Real detail::getValueClosely(const std::uint8_t* p) {
  Real value = getReal(p);
  if (isMissing(value) || value == 0) return value;
  // The common case in one test: a normal number of a sensible size.
  Real magnitude = std::fabs(value);
  if (magnitude <= kLargestValue && magnitude >= kSmallestValue && (p[7] & 0x80) != 0) return value;
  return kMissingValue;
}

namespace {

// The binary exponent of a value between 2^-300 and 2^300 without a call into the maths
// library: that of the nearest double, one less where rounding to the double went up a binade.
// Whole quotation files are encoded at once, so this matters.
bool quickExponent(Real a, int* e) {
  if (!(a >= 0x1p-300L && a < 0x1p300L)) return false;
  std::uint64_t bits = std::bit_cast<std::uint64_t>(static_cast<double>(a));
  int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  if (a < powerOfTwo(exponent)) --exponent;
  *e = exponent;
  return true;
}

}  // namespace

void detail::putRealClosely(std::uint8_t* p, Real v) {
  std::uint16_t sign = std::signbit(v) ? 0x8000 : 0;
  Real a = std::fabs(v);
  std::uint64_t mantissa = 0;
  int exponent = 0;
  int e = 0;
  if (std::numeric_limits<Real>::digits == 64 && quickExponent(a, &e)) {
    // a = m * 2^(e - 63) with 2^63 <= m < 2^64: the scaling by a power of two is exact.
    mantissa = static_cast<std::uint64_t>(a * powerOfTwo(63 - e));
    exponent = e + kBias;
  } else if (std::isnan(v)) {
    exponent = 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(v)) {
    exponent = 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (a != 0) {
    int e2 = 0;
    Real fraction = std::frexp(a, &e2);  // a = fraction * 2^e2, 0.5 <= fraction < 1
    exponent = e2 - 1 + kBias;
    int shift = 64;
    if (exponent <= 0) {  // denormal: the integer bit is clear, exponent field 0
      shift += exponent - 1;
      exponent = 0;
    }
    // With a 64-bit mantissa a normal number scaled by 2^64 is a whole number already.
    Real scaled = shift == 64 ? fraction * 0x1p64L : std::ldexp(fraction, shift);
    if (shift != 64 || std::numeric_limits<Real>::digits > 64) scaled = std::round(scaled);
    if (scaled >= 18446744073709551616.0L) {  // rounding carried into a new binade
      scaled = std::ldexp(scaled, -1);
      ++exponent;
    }
    mantissa = static_cast<std::uint64_t>(scaled);
    if (exponent >= 0x7FFF) {
      exponent = 0x7FFF;
      mantissa = 0x8000000000000000ull;
    }
  }
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  putU16(p + 8, static_cast<std::uint16_t>(sign | exponent));
}

std::string getText(const std::uint8_t* p, std::size_t width) {
  if (width == 0) return {};
  std::size_t len = 0;
  while (len + 1 < width && p[len] != 0) ++len;
  return cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(p), len));
}

void putText(std::uint8_t* p, std::size_t width, std::string_view utf8) {
  if (width == 0) return;
  std::string bytes = utf8ToCp1250(utf8);
  if (bytes.size() > width - 1) bytes.resize(width - 1);
  std::memset(p, 0, width);
  std::memcpy(p, bytes.data(), bytes.size());
}

}  // namespace meron
