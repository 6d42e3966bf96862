/*
 * Checks that lengthToTab counts the characters before the first tab, or all without one.
 */
#include "util/text_measure.h"

#include <gtest/gtest.h>

namespace meron {
namespace {

TEST(TextMeasure, LengthToTabCountsCharacters) {
  EXPECT_EQ(lengthToTab("Numer sesji\tData sesji"), 11);
  // The ń takes two bytes in UTF-8 but counts once: 14, not 15.
  EXPECT_EQ(lengthToTab("Dzień tygodnia"), 14);
  EXPECT_EQ(lengthToTab("\tx"), 0);
  EXPECT_EQ(lengthToTab(""), 0);
}

}  // namespace
}  // namespace meron
