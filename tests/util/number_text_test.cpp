/*
 * Checks how typed text becomes a number. DecimalNumber::parse accepts or refuses the text and
 * fills an object, from which cutAndScale derives a Real and scaledWhole a bounded integer; both
 * are used only after a successful parse. ParseWhole is a separate reader for plain integers.
 */
#include "util/number_text.h"

#include <gtest/gtest.h>

namespace meron {
namespace {

// Comma and point both serve as the decimal sign, but only one may appear, so there is no
// thousands separator. Blanks are allowed around the number and not inside it, and at least one
// digit must stand beside the sign. 1e99999 is well formed and still refused for its size.
TEST(DecimalNumberTest, AcceptsOnlyTheListedGrammar) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"12", true},       {"  -12.5  ", true},  {"+.5", true},      {"5.", true},    {"1e3", true},
      {"1.5E-2", true},   {"\t7\r\n", true},    {"0", true},        {"", false},     {"  ", false},
      {".", false},       {"-", false},         {"1e", false},      {"1e+", false},  {"12a", false},
      {"1,5", true},      {" -45,5 ", true},    {",5", true},       {"1,5e2", true}, {",", false},
      {"1,5,3", false},   {"1.5,3", false},     {"1,000.5", false}, {"1, 5", false}, {"nan", false},
      {"inf", false},     {"-infinity", false}, {"0x10", false},    {"1 2", false},  {"--1", false},
      {"1e99999", false},
  };
  for (const Case& c : cases) {
    DecimalNumber number;
    EXPECT_EQ(DecimalNumber::parse(c.text, &number), c.accepted) << '"' << c.text << '"';
  }
}

// The cut comes before the scaling: 125.57 with one decimal is 125.5, and times 10^3 it is 125500.
// It goes downwards, so -0.001 with two decimals becomes -0.01, while -1.05 has nothing to cut and
// stays.
TEST(DecimalNumberTest, CutsTheTypedDigitsNotABinaryApproximation) {
  struct Case {
    const char* text;
    int decimals, power;
    Real expected;
  };
  const Case cases[] = {
      {"1.05", 2, 0, 1.05L},       {"1.057", 2, 0, 1.05L},   {"0.29", 2, 0, 0.29L},
      {"125.57", 1, 3, 125500.0L}, {"12.3", 1, 0, 12.3L},    {"-1.057", 2, 0, -1.06L},
      {"-1.05", 2, 0, -1.05L},     {"-0.001", 2, 0, -0.01L}, {"3e2", 0, 0, 300.0L},
      {"4.35", 2, 0, 4.35L},       {"0", 3, 0, 0.0L},        {"1.23456", 10, 0, 1.23456L},
      {"45,5", 1, 0, 45.5L},       {"1,057", 2, 0, 1.05L},   {"125,57", 1, 3, 125500.0L},
  };
  for (const Case& c : cases) {
    DecimalNumber number;
    ASSERT_TRUE(DecimalNumber::parse(c.text, &number)) << c.text;
    // The comparison is exact: the result must be the same Real as the literal, not merely close
    // to it.
    EXPECT_EQ(number.cutAndScale(c.decimals, c.power), c.expected) << c.text;
  }
}

// Unlike cutAndScale, this drops the fraction towards zero, so -7.9 gives -7.
TEST(DecimalNumberTest, ScaledWholeTruncatesAndRefusesWhatIsTooLarge) {
  DecimalNumber number;
  std::int64_t whole = 0;
  ASSERT_TRUE(DecimalNumber::parse("12.5", &number));
  ASSERT_TRUE(number.scaledWhole(6, 2000000000, &whole));
  EXPECT_EQ(whole, 12500000);
  ASSERT_TRUE(DecimalNumber::parse("-7.9", &number));
  ASSERT_TRUE(number.scaledWhole(0, 2000000000, &whole));
  EXPECT_EQ(whole, -7);
  // Scaled by 10^6 this is 2000000001, just one above the limit.
  ASSERT_TRUE(DecimalNumber::parse("2000.000001", &number));
  EXPECT_FALSE(number.scaledWhole(6, 2000000000, &whole));
  // 10^40 does not fit in 64 bits, so the limit cannot be tested after a conversion to an integer.
  ASSERT_TRUE(DecimalNumber::parse("1e40", &number));
  EXPECT_FALSE(number.scaledWhole(0, 2000000000, &whole));
}

TEST(ParseWholeTest, ReadsSignedDecimalsOnly) {
  std::int64_t value = 0;
  EXPECT_TRUE(ParseWhole(" -40 ", &value));
  EXPECT_EQ(value, -40);
  EXPECT_FALSE(ParseWhole("12a", &value));
  EXPECT_FALSE(ParseWhole("1.0", &value));
  EXPECT_FALSE(ParseWhole("0x1F", &value));
  // Too many digits for 64 bits still count as a whole number. Only a large positive result is
  // required, enough for a caller's upper limit to turn it away.
  EXPECT_TRUE(ParseWhole("99999999999999999999999", &value));
  EXPECT_GT(value, 32000);
}

}  // namespace
}  // namespace meron
