/*
 * Checks how typed text becomes a whole number between given bounds, and how a long double is
 * printed back as text.
 */
#include "cli/value_text.h"

#include <gtest/gtest.h>

namespace meron::cli {
namespace {

TEST(ValueTextTest, ParseIntegerTakesTheWholeTextWithinItsRange) {
  struct Case {
    const char* text;
    bool accepted;
    long value;
  };
  const Case kCases[] = {
      {"-32768", true, -32768}, {"32767", true, 32767}, {"7", true, 7},
      {"32768", false, 0},      {"", false, 0},         {"12x", false, 0},
      {"1 ", false, 0},         {"x", false, 0},        {"99999999999999999999999", false, 0},
  };
  for (const Case& c : kCases) {
    // Starting at 0 lets the refused cases, which expect 0, show that a failure leaves no partial
    // number behind, such as 12 from "12x".
    long value = 0;
    EXPECT_EQ(parseInteger(c.text, -32768, 32767, &value), c.accepted) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ValueTextTest, RealTextPrintsSignificantDigitsOrTheMissingMark) {
  EXPECT_EQ(realText(5.5L, 12, ""), "5.5");
  EXPECT_EQ(realText(1.0L / 3, 4, ""), "0.3333");
  EXPECT_EQ(realText(kMissingValue, 12, "-"), "-");
}

}  // namespace
}  // namespace meron::cli
