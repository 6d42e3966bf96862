/*
 * Computes CRC-32C by one of two routes with equal results: the SSE4.2 instruction where compiler
 * and processor offer it, or else tables built at compile time. Both take eight bytes a step and
 * finish the rest bytewise; crc32c() picks the route and does the inversions for both.
 */
#include "util/crc32c.h"

#include <array>
#include <cstring>

namespace meron {

namespace {

constexpr std::uint32_t kPolynomial = 0x82F63B78;  // reversed Castagnoli

// Eight tables: without the instruction the sum moves on by eight bytes at a time (slicing by
// eight); the result is that of the bytewise algorithm.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables makeTables() {
  Tables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? kPolynomial ^ (c >> 1) : c >> 1;
    t[0][i] = c;
  }
  // t[s][i] is the sum of byte i followed by s zero bytes.
  for (std::uint32_t i = 0; i < 256; ++i)
    for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  return t;
}

constexpr Tables kTables = makeTables();

std::uint32_t bySlices(const std::uint8_t* p, std::size_t n, std::uint32_t crc) {
  while (n >= 8) {
    std::uint32_t low =
        crc ^ (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    // The first of the eight bytes has seven behind it and so uses table 7; the last uses table 0.
    crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
          kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^
          kTables[0][p[7]];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) crc = kTables[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  return crc;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The attribute allows the instruction in this function alone, so call it only after
// haveInstruction() has said yes.
__attribute__((target("sse4.2"))) std::uint32_t byInstruction(const std::uint8_t* p, std::size_t n,
                                                              std::uint32_t crc) {
  std::uint64_t c = crc;
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p,
                8);  // the instruction takes the bytes in little-endian order, as they lie
    c = __builtin_ia32_crc32di(c, word);
    p += 8;
    n -= 8;
  }
  // The instruction leaves the upper half of its 64-bit result zero, so nothing is lost.
  crc = static_cast<std::uint32_t>(c);
  while (n-- > 0) crc = __builtin_ia32_crc32qi(crc, *p++);
  return crc;
}

bool haveInstruction() {
  static const bool have = __builtin_cpu_supports("sse4.2");
  return have;
}
#endif

}  // namespace

std::uint32_t crc32c(const void* data, std::size_t n, std::uint32_t crc) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  crc = ~crc;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (haveInstruction()) return ~byInstruction(p, n, crc);
#endif
  return ~bySlices(p, n, crc);
}

}  // namespace meron
