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

std::uint16_t getU16(const std::uint8_t* p);
std::int16_t getI16(const std::uint8_t* p);
std::int32_t getI32(const std::uint8_t* p);
std::uint32_t getU32(const std::uint8_t* p);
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

// A NUL-terminated Windows-1250 text in a field of `width` bytes, read as UTF-8. The last byte of
// the field is treated as NUL whatever it holds, so a damaged field cannot run past its end.
std::string getText(const std::uint8_t* p, std::size_t width);
// Writes UTF-8 text as Windows-1250, cut to width - 1 bytes, NUL-padded to the full width.
void putText(std::uint8_t* p, std::size_t width, std::string_view utf8);

}  // namespace meron
