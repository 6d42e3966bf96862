/*
 * Checks the rounding and the texts of the number formatting functions against tables of expected
 * results, with the missing marks next to ordinary values. formatAmount, unitText and
 * amountCaption also depend on settings that setFormatSettings changes for the whole program, so
 * their tests share a fixture that puts the defaults back after each one. The other tests pass in
 * everything that decides the result.
 */
#include "util/number_format.h"

#include <gtest/gtest.h>

#include "util/format_settings.h"

namespace meron {
namespace {

// Halves go towards positive infinity, so -2.5 gives -2 and not -3. The inputs, such as 0.125, are
// exact in binary and therefore real ties.
TEST(NumberFormat, RoundToIsHalfUp) {
  EXPECT_EQ(roundTo(2.5L, 0), 3);
  EXPECT_EQ(roundTo(-2.5L, 0), -2);
  EXPECT_EQ(roundTo(0.125L, 2), 0.13L);
  EXPECT_EQ(roundTo(1234.5L, 0), 1235);
  EXPECT_TRUE(isMissing(roundTo(kMissingValue, 2)));
}

TEST(NumberFormat, Texts) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {formatNumber(1234.5678L, 2, true), "1234.57"},
      {formatNumber(2, 2, true), "2"},
      {formatNumber(kMissingValue, 2, true), "??"},
      {formatNumber(kMissingValue, 2, false), ""},
      {formatCount(12500000, 6), "12.5 mln"},
      {formatCount(4200, 3), "4.2 tys."},
      {formatCount(3000000000 / 2, 9), "1.5 mld"},
      {formatCount(77, 0), "77"},
      {formatCount(kUnknownCount, 6), "??"},
      {formatPercent1(12.34L), "12.3%"},
      {formatPercent1(kMissingValue), "??"},
      {formatFraction2(0.1234L), "12.34%"},
      {formatFraction2(kMissingValue), ""},
      {formatTruncated(2.999L, 2, true), "      2.99"},
      {formatTruncated(-1.234L, 1, true), "      -1.3"},
      {formatTruncated(kMissingValue, 1, true), "??"},
      {formatTruncated(kMissingValue, 1, false), ""},
      {formatTruncatedPercent(12.345L, 1), "      12.3 %"},
      {formatTruncatedPercent(kMissingValue, 1), ""},
      {decimalComma("1.5 mln."), "1,5 mln,"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Values read from files or typed in are decimal fractions; their binary form may lie a hair
// below the decimal, which a plain floor turns into a lost unit in the last place.
TEST(NumberFormat, TruncationKeepsDecimalValues) {
  // 0.29 * 100 in double is slightly less than 29 and must still print 29, while 1.0499999 must
  // stay 1.04: any tolerance has to be far smaller than the last digit somebody typed.
  struct Case {
    Real x;
    int decimals;
    const char* want;
  } cases[] = {{1.05, 2, "      1.05"},  {0.29, 2, "      0.29"},  {0.29 * 100, 0, "        29"},
               {4.35, 2, "      4.35"},  {1.05L, 2, "      1.05"}, {1.0499999, 2, "      1.04"},
               {-0.29, 2, "     -0.29"}, {8.2, 1, "       8.2"}};
  for (const Case& c : cases) {
    EXPECT_EQ(formatTruncated(c.x, c.decimals, true), c.want) << static_cast<double>(c.x);
  }
  EXPECT_EQ(formatTruncatedPercent(1.05, 2), "      1.05 %");
}

// Zero gives 0 instead of infinity, and a missing value stays missing.
TEST(NumberFormat, Reciprocal) {
  EXPECT_EQ(reciprocal(4), 0.25L);
  EXPECT_EQ(reciprocal(0), 0);
  EXPECT_TRUE(isMissing(reciprocal(kMissingValue)));
}

class AmountTest : public ::testing::Test {
 protected:
  // The settings outlive a test, so without this the old currency would leak into whichever test
  // runs next.
  void TearDown() override { setFormatSettings(FormatSettings{}); }
  void useOldZloty() { setFormatSettings({false, "PLZ"}); }
};

// With the new currency the third argument is the power of ten to divide by and the second is
// ignored: 1234.5678 / 10^3 rounds to 1.235.
TEST_F(AmountTest, NewZlotyByDefault) {
  EXPECT_EQ(formatAmount(1234.5678L, 6, 3, true) + unitText(6, 3), "1.235 tys. PLN");
  EXPECT_EQ(formatAmount(1234.5678L, 6, 0, true) + unitText(6, 0), "1234.568 PLN");
  EXPECT_EQ(amountCaption(), "(Kwoty w  tys. PLN)");
}

TEST_F(AmountTest, OldZlotyMultipliesAndUsesItsPower) {
  useOldZloty();
  EXPECT_EQ(formatAmount(1234.5678L, 6, 3, true) + unitText(6, 3), "12.346 mln PLZ");
  EXPECT_EQ(formatAmount(2.5L, 0, 0, true) + unitText(0, 0), "25000 PLZ");
  EXPECT_EQ(amountCaption(), "(Kwoty w  mln PLZ)");
}

TEST_F(AmountTest, UnknownAmount) {
  EXPECT_EQ(formatAmount(kMissingValue, 6, 3, true), "??");
  useOldZloty();
  EXPECT_EQ(formatAmount(kMissingValue, 6, 3, false), "");
}

// A false flag gives PLZ although this test never selects the old currency. A power without a unit
// name, such as 5, gives an empty text.
TEST(NumberFormat, UnitWithCurrencyFollowsTheFlagNotTheSettings) {
  EXPECT_EQ(unitWithCurrency(3, true), "tys. PLN");
  EXPECT_EQ(unitWithCurrency(9, false), "mld PLZ");
  EXPECT_EQ(unitWithCurrency(0, false), "PLZ");
  EXPECT_EQ(unitName(5), "");
}

}  // namespace
}  // namespace meron
