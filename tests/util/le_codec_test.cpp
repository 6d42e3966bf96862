#include "util/le_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "util/cp1250.h"

namespace meron {
namespace {

std::string hex(const std::uint8_t* p, std::size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

TEST(Real80, EncodesKnownBitPatterns) {
  struct Case {
    Real value;
    const char* bytes;  // little-endian, as stored
  } cases[] = {
      {0.0L, "00000000000000000000"},    {1.0L, "0000000000000080FF3F"},
      {-2.0L, "000000000000008000C0"},   {0.5L, "0000000000000080FE3F"},
      {1234.5L, "000000000000509A0940"}, {kMissingValue, "2DDDAC0340E421BFE3C3"},
  };
  for (const Case& c : cases) {
    std::uint8_t bytes[10];
    putReal(bytes, c.value);
    EXPECT_EQ(hex(bytes, 10), c.bytes) << static_cast<double>(c.value);
    EXPECT_EQ(getReal(bytes), c.value);
  }
}

TEST(Real80, RoundTripsAwkwardValues) {
  const Real values[] = {1.05L,
                         -0.1L,
                         1e-4000L,
                         std::numeric_limits<Real>::denorm_min(),
                         std::numeric_limits<Real>::max(),
                         3.141592653589793238L,
                         1e300L};
  for (Real v : values) {
    std::uint8_t bytes[10];
    putReal(bytes, v);
    EXPECT_EQ(getReal(bytes), v) << static_cast<double>(v);
  }
  std::uint8_t bytes[10];
  putReal(bytes, std::numeric_limits<Real>::infinity());
  EXPECT_TRUE(std::isinf(getReal(bytes)));
}

// The quick roads, which move a value's bits where the processor's real is the stored format,
// must give exactly what the arithmetic gives: every sort of value encoded (numbers across the
// whole range, 0 and -0, denormals, infinities, NaNs), every sort of encoding read back
// (random bytes, damaged ones among them).
TEST(Real80, MovingTheBitsGivesWhatTheArithmeticGives) {
  std::vector<Real> values = {0.0L,
                              -0.0L,
                              1.0L,
                              -2.5L,
                              kMissingValue,
                              kLargestValue,
                              kSmallestValue,
                              1e-4000L,
                              -1e-4940L,
                              std::numeric_limits<Real>::denorm_min(),
                              std::numeric_limits<Real>::min(),
                              std::numeric_limits<Real>::max(),
                              -std::numeric_limits<Real>::max(),
                              std::numeric_limits<Real>::infinity(),
                              -std::numeric_limits<Real>::infinity(),
                              std::numeric_limits<Real>::quiet_NaN(),
                              -std::numeric_limits<Real>::quiet_NaN()};
  std::mt19937_64 random(2079);
  std::vector<std::array<std::uint8_t, 10>> encodings;
  for (int i = 0; i < 20000; ++i) {
    std::array<std::uint8_t, 10> bytes;
    const std::uint64_t mantissa = random();
    // Exponents near the sensible range most of the time, anywhere otherwise.
    const auto exponent = static_cast<std::uint16_t>(
        i % 4 == 0 ? random() : 0x3FC0 + random() % 0x80 + (random() & 1) * 0x8000);
    for (int b = 0; b < 8; ++b) bytes[b] = static_cast<std::uint8_t>(mantissa >> (8 * b));
    bytes[8] = static_cast<std::uint8_t>(exponent);
    bytes[9] = static_cast<std::uint8_t>(exponent >> 8);
    encodings.push_back(bytes);
    values.push_back(getReal(bytes.data()));
    values.push_back(getValue(bytes.data()));
  }
  for (Real v : values) {
    std::uint8_t quick[10], close[10];
    putReal(quick, v);
    detail::putRealClosely(close, v);
    ASSERT_EQ(hex(quick, 10), hex(close, 10)) << static_cast<double>(v);
  }
  for (const auto& bytes : encodings) {
    Real moved = 0;
    getValueInto(bytes.data(), &moved);
    const Real computed = getValue(bytes.data());
    ASSERT_EQ(std::memcmp(&moved, &computed, 10), 0) << hex(bytes.data(), 10);
  }
}

TEST(Real80, MissingValueWidenedFromDoubleReadsAsMissing) {
  std::uint8_t bytes[10];
  putReal(bytes, static_cast<Real>(-1e300));
  EXPECT_NE(hex(bytes, 10), "2DDDAC0340E421BFE3C3");
  EXPECT_EQ(getReal(bytes), kMissingValue);
}

// The order keys read a number exactly where getValue does and order as the numbers, and the
// quick reading of a value gives what the close one gives: sound values on both sides of the
// sensible range's edges, every encoding of 0, the missing marks and damaged encodings, a spread
// of magnitudes of both signs, random encodings around the range, compared pair by pair.
TEST(Real80, OrderKeysAgreeWithTheDecodedValues) {
  std::vector<std::array<std::uint8_t, 10>> encodings;
  auto add = [&](Real v) {
    std::array<std::uint8_t, 10> b{};
    putReal(b.data(), v);
    encodings.push_back(b);
  };
  for (Real edge : {kSmallestValue, kLargestValue}) {
    for (Real v : {edge, std::nextafter(edge, Real{0}), std::nextafter(edge, Real{1e30L})}) {
      add(v);
      add(-v);
    }
  }
  for (Real v : {0.0L, -0.0L, kMissingValue, static_cast<Real>(-1e300), 1.0L, 1.0L + 1e-18L, 7.5L,
                 -7.5L, 1e-19L, 1e19L, 123456.789L, -0.001L, 0.001L})
    add(v);
  for (int k = -40; k <= 40; k += 3) {
    add(std::pow(10.0L, k) * 1.37L);
    add(-std::pow(10.0L, k) * 2.9L);
  }
  // Damage: a NaN, an infinity, a denormal, an unnormal and a zero with an exponent.
  encodings.push_back({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F});
  encodings.push_back({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F});
  encodings.push_back({1, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00});
  encodings.push_back({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F});
  encodings.push_back({0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x3F});

  std::uint8_t smallest[10], largest[10];
  putReal(smallest, kSmallestValue);
  putReal(largest, kLargestValue);
  ValueOrder key;
  ASSERT_TRUE(valueOrder(smallest, &key));
  EXPECT_EQ(key, (ValueOrder{kSmallestValueExponent, kSmallestValueMantissa}));
  ASSERT_TRUE(valueOrder(largest, &key));
  EXPECT_EQ(key, (ValueOrder{kLargestValueExponent, kLargestValueMantissa}));

  // Random encodings around the sensible range, with and without the integer bit: the quick
  // reading of a value is the close one, bit for bit.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    std::array<std::uint8_t, 10> b{};
    // Now and then any exponent at all, a mantissa without its integer bit, or none.
    std::uint64_t mantissa = random();
    if (i % 5 == 0) mantissa &= ~(std::uint64_t{1} << 63);
    if (i % 11 == 0) mantissa = 0;
    const int exponent = i % 3 == 0 ? static_cast<int>(random() % 0x8000)
                                    : 0x3FB8 + static_cast<int>(random() % 0x90);
    for (int k = 0; k < 8; ++k)
      b[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(mantissa >> (8 * k));
    const int signExp = exponent | (random() % 2 != 0 ? 0x8000 : 0);
    b[8] = static_cast<std::uint8_t>(signExp);
    b[9] = static_cast<std::uint8_t>(signExp >> 8);
    const Real quick = getValue(b.data());
    const Real close = detail::getValueClosely(b.data());
    ASSERT_TRUE(quick == close && std::signbit(quick) == std::signbit(close)) << hex(b.data(), 10);
    if (i % 100 == 0) encodings.push_back(b);
  }

  for (const auto& a : encodings) {
    EXPECT_EQ(getValue(a.data()), detail::getValueClosely(a.data())) << hex(a.data(), 10);
    ValueOrder ka;
    const Real va = getValue(a.data());
    ASSERT_EQ(valueOrder(a.data(), &ka), !isMissing(va)) << hex(a.data(), 10);
    if (isMissing(va)) continue;
    for (const auto& b : encodings) {
      ValueOrder kb;
      const Real vb = getValue(b.data());
      if (!valueOrder(b.data(), &kb)) continue;
      EXPECT_EQ(ka < kb, va < vb) << hex(a.data(), 10) << " " << hex(b.data(), 10);
      EXPECT_EQ(ka == kb, va == vb) << hex(a.data(), 10) << " " << hex(b.data(), 10);
    }
  }
}

TEST(LittleEndian, IntegersAndTexts) {
  std::uint8_t b[8] = {};
  putI16(b, -2);
  EXPECT_EQ(b[0], 0xFE);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(getI16(b), -2);
  putI32(b, static_cast<std::int32_t>(0x80000000u));
  EXPECT_EQ(hex(b, 4), "00000080");
  EXPECT_EQ(getI32(b), kUnknownCount);

  std::uint8_t field[6];
  putText(field, sizeof field, "Łódź S.A.");
  EXPECT_EQ(hex(field, 6), "A3F3649F2000");  // cut to width - 1, then NUL
  EXPECT_EQ(field[5], 0);
}

TEST(Cp1250, ConvertsPolishLettersBothWays) {
  std::string polish = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
  std::string bytes = utf8ToCp1250(polish);
  EXPECT_EQ(bytes.size(), 18u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xB9);
  EXPECT_EQ(cp1250ToUtf8(bytes), polish);
  EXPECT_EQ(utf8ToCp1250("€ 日"), "\x80 ?");
  EXPECT_EQ(utf8ToCp1250("\xC5"), "?");  // cut-off sequence
}

TEST(Cp1250, UpperCaseIsTheSameInTheCodePageAndInsideTheProgram) {
  EXPECT_EQ(cp1250ToUtf8(std::string(1, upperCp1250('\xB3'))), "Ł");
  EXPECT_EQ(upperCp1250(U'ż'), U'Ż');
  EXPECT_EQ(upperCp1250(U'ß'), U'ß');  // no upper case in the code page
  EXPECT_EQ(upperCp1250(U'ж'), U'ж');  // not in the code page
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string character = cp1250ToUtf8(byte);
    std::size_t at = 0;
    const char32_t c = nextCharacter(character, at);
    const std::string upper = cp1250ToUtf8(std::string(1, upperCp1250(byte[0])));
    std::size_t upperAt = 0;
    EXPECT_EQ(upperCp1250(c), nextCharacter(upper, upperAt)) << b;
  }
}

TEST(Cp1250, TellsUtf8FromTheCodePage) {
  EXPECT_TRUE(looksLikeUtf8("Spółka ŁÓDŹ"));
  EXPECT_TRUE(looksLikeUtf8("\xEF\xBB\xBF AKCJE"));  // a byte order mark alone
  EXPECT_FALSE(looksLikeUtf8("AKCJE 05-03-96"));     // nothing beyond ASCII: either reads alike
  EXPECT_FALSE(looksLikeUtf8(utf8ToCp1250("Spółka ŁÓDŹ")));
  EXPECT_FALSE(looksLikeUtf8("\xC0\x80"));        // an overlong NUL
  EXPECT_FALSE(looksLikeUtf8("\xED\xA0\x80"));    // a surrogate
  EXPECT_FALSE(looksLikeUtf8("Sp\xC3\xB3\xC5"));  // cut off at the end
}

TEST(Text, UnterminatedFieldStopsAtItsLastByte) {
  std::uint8_t field[4] = {'A', 'B', 'C', 'D'};
  EXPECT_EQ(getText(field, 4), "ABC");
}

}  // namespace
}  // namespace meron
