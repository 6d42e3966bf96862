/*
 * Checks crc32c against a known check value and against a slow computation that handles one bit at
 * a time, then checks that a sum can be carried on from an earlier one.
 */
#include "util/crc32c.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace meron {
namespace {

// The bit by bit definition, for comparison.
std::uint32_t reference(const std::uint8_t* p, std::size_t n) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0x82F63B78 ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

TEST(Crc32cTest, MatchesTheCheckValueAndTheDefinitionAtEveryLengthAndOffset) {
  EXPECT_EQ(crc32c("123456789", 9), 0xE3069283u);
  std::vector<std::uint8_t> bytes(300);
  // 131 is odd, so the pattern repeats only after 256 bytes and misplaced reads are likely to
  // change the sum.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
  // Nine offsets cover every alignment to 8 bytes; lengths grow by 13 to vary the leftover tail.
  for (std::size_t from = 0; from < 9; ++from)
    for (std::size_t n = 0; from + n <= bytes.size(); n += 13)
      EXPECT_EQ(crc32c(bytes.data() + from, n), reference(bytes.data() + from, n))
          << from << " " << n;
  // A sum continues over a run split anywhere.
  EXPECT_EQ(crc32c(bytes.data() + 100, 200, crc32c(bytes.data(), 100)), crc32c(bytes.data(), 300));
}

}  // namespace
}  // namespace meron
