#include "util/stored_value_sums.h"

#include <cstring>

#include "util/le_codec.h"
#include "util/processor_features.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MERON_STORED_SUMS_VECTOR 1
#endif

namespace meron {

namespace {

constexpr std::uint64_t kSignExponentBits = 0xFFFF;
constexpr std::uint64_t kKnownBit = std::uint64_t{1} << 32;
constexpr std::uint64_t kNegativeZero = 0x8000;  // sign set, exponent and mantissa 0
// The sign and exponent of the missing mark, in either of its encodings (kMissingValue, and
// -1e300 as a double widened): a nonzero mantissa under them reads as missing.
constexpr std::uint64_t kMissingSignExponent = 0xC3E3;

Real fieldsValue(std::uint64_t mantissa, std::uint64_t signExponent) {
  unsigned char bytes[sizeof(Real)] = {};
  const auto low = static_cast<std::uint16_t>(signExponent);
  std::memcpy(bytes, &mantissa, 8);
  std::memcpy(bytes + 8, &low, 2);
  Real v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

// One value added by the unit itself to a sum kept as fields.
void addByUnit(std::uint64_t& mantissa, std::uint64_t& signExponent, const std::uint8_t* p) {
  const Real value = getValue(p);
  if (isMissing(value)) return;
  const Real sum = fieldsValue(mantissa, signExponent) + value;
  unsigned char bytes[sizeof(Real)];
  std::memcpy(bytes, &sum, sizeof sum);
  std::uint16_t low;
  std::memcpy(&mantissa, bytes, 8);
  std::memcpy(&low, bytes + 8, 2);
  signExponent = low | kKnownBit;
}

#ifdef MERON_STORED_SUMS_VECTOR

std::uint64_t load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Sums kept as fields, four added at a time. With the value b below the sum a by d >= 0
// binade steps (both positive, b sound), a + b is a's mantissa plus b's shifted right by d, the
// bits shifted out deciding the rounding: up when they are above one half of the last place, or
// exactly one half and the mantissa odd; a carry out of the mantissa moves the sum a binade up,
// its lowest bit joining the ones shifted out. Whatever leaves that case (a rounding that
// overflows the mantissa, a sum still 0, a negative value, a value at or beyond the sensible
// range's edge) is added by the unit, lane by lane; a missing value adds nothing.
__attribute__((target("avx2"))) void addInFields(std::uint64_t* mantissas,
                                                 std::uint64_t* signExponents, int n,
                                                 const std::uint8_t* values, std::size_t stride) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi64x(1);
  const __m256i top = _mm256_set1_epi64x(static_cast<long long>(std::uint64_t{1} << 63));
  const __m256i sixtyFour = _mm256_set1_epi64x(64);
  const __m256i lowBits = _mm256_set1_epi64x(static_cast<long long>(kSignExponentBits));
  const __m256i belowPlain = _mm256_set1_epi64x(detail::kPlainLowExponent - 1);
  const __m256i abovePlain = _mm256_set1_epi64x(detail::kPlainHighExponent + 1);
  const __m256i allOnes = _mm256_set1_epi64x(-1);
  // Positive sums, whose exponent can rise by one and stay a number's.
  const __m256i highestSum = _mm256_set1_epi64x(0x7FFD);
  const __m256i missing = _mm256_set1_epi64x(static_cast<long long>(kMissingSignExponent));
  const __m256i known = _mm256_set1_epi64x(static_cast<long long>(kKnownBit));
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const std::uint8_t* p = values + static_cast<std::size_t>(k) * stride;
    // The sign and exponent are the top 16 bits of the 8 bytes that end with them.
    const __m256i b = _mm256_set_epi64x(static_cast<long long>(load64(p + 3 * stride)),
                                        static_cast<long long>(load64(p + 2 * stride)),
                                        static_cast<long long>(load64(p + stride)),
                                        static_cast<long long>(load64(p)));
    const __m256i bSignExponent =
        _mm256_srli_epi64(_mm256_set_epi64x(static_cast<long long>(load64(p + 3 * stride + 2)),
                                            static_cast<long long>(load64(p + 2 * stride + 2)),
                                            static_cast<long long>(load64(p + stride + 2)),
                                            static_cast<long long>(load64(p + 2))),
                          48);
    auto* aAt = reinterpret_cast<__m256i*>(mantissas + k);
    auto* eAt = reinterpret_cast<__m256i*>(signExponents + k);
    const __m256i a = _mm256_loadu_si256(aAt);
    const __m256i aWord = _mm256_loadu_si256(eAt);
    const __m256i aSignExponent = _mm256_and_si256(aWord, lowBits);

    const __m256i d = _mm256_sub_epi64(aSignExponent, bSignExponent);
    const __m256i sum = _mm256_add_epi64(a, _mm256_srlv_epi64(b, d));
    const __m256i rest = _mm256_sllv_epi64(b, _mm256_sub_epi64(sixtyFour, d));
    const __m256i carry = _mm256_cmpgt_epi64(_mm256_xor_si256(a, top), _mm256_xor_si256(sum, top));
    // Without a carry: up when rest > 2^63 - odd, unsigned.
    const __m256i up = _mm256_cmpgt_epi64(_mm256_xor_si256(rest, top),
                                          _mm256_sub_epi64(zero, _mm256_and_si256(sum, one)));
    const __m256i rounded = _mm256_sub_epi64(sum, up);
    // With one, the sum moves a binade up: its lowest bit is the half, rest what follows it.
    const __m256i carried = _mm256_or_si256(_mm256_srli_epi64(sum, 1), top);
    const __m256i upCarried =
        _mm256_and_si256(_mm256_cmpeq_epi64(_mm256_and_si256(sum, one), one),
                         _mm256_or_si256(_mm256_xor_si256(_mm256_cmpeq_epi64(rest, zero), allOnes),
                                         _mm256_cmpeq_epi64(_mm256_and_si256(carried, one), one)));
    const __m256i result = _mm256_blendv_epi8(rounded, _mm256_sub_epi64(carried, upCarried), carry);
    // A rounding up that leaves no mantissa moves a binade up as well: left to the unit.
    const __m256i overflow = _mm256_cmpeq_epi64(result, zero);

    const __m256i plainCase = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpgt_epi64(highestSum, aSignExponent),
                         _mm256_cmpgt_epi64(d, allOnes)),
        _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi64(bSignExponent, belowPlain),
                                          _mm256_cmpgt_epi64(abovePlain, bSignExponent)),
                         _mm256_cmpgt_epi64(zero, b)));
    const __m256i added = _mm256_andnot_si256(overflow, plainCase);
    const __m256i skipped = _mm256_andnot_si256(_mm256_cmpeq_epi64(b, zero),
                                                _mm256_cmpeq_epi64(bSignExponent, missing));
    if (_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_or_si256(added, skipped))) != 0xF) {
      for (int j = 0; j < 4; ++j)
        addByUnit(mantissas[k + j], signExponents[k + j], p + static_cast<std::size_t>(j) * stride);
      continue;
    }
    _mm256_storeu_si256(aAt, _mm256_blendv_epi8(result, a, skipped));
    const __m256i raised = _mm256_add_epi64(aWord, _mm256_and_si256(carry, one));
    _mm256_storeu_si256(eAt, _mm256_blendv_epi8(_mm256_or_si256(raised, known), aWord, skipped));
  }
  for (; k < n; ++k)
    addByUnit(mantissas[k], signExponents[k], values + static_cast<std::size_t>(k) * stride);
}

#endif

}  // namespace

bool StoredValueSums::inFields() {
#ifdef MERON_STORED_SUMS_VECTOR
  return kRealIsStoredFormat && haveWideVectors();
#else
  return false;
#endif
}

StoredValueSums::StoredValueSums(int count) : count_(count > 0 ? count : 0), inFields_(inFields()) {
  const auto size = static_cast<std::size_t>(count_);
  if (inFields_) {
    mantissas_.assign(size, 0);
    signExponents_.assign(size, kNegativeZero);
  } else {
    sums_.assign(size, -0.0L);
    known_.assign(size, 0);
  }
}

void StoredValueSums::add(int first, int n, const std::uint8_t* values, std::size_t stride) {
  if (n <= 0) return;
#ifdef MERON_STORED_SUMS_VECTOR
  if (inFields_) {
    addInFields(mantissas_.data() + first, signExponents_.data() + first, n, values, stride);
    return;
  }
#endif
  for (int k = 0; k < n; ++k) {
    const Real value = getValue(values + static_cast<std::size_t>(k) * stride);
    const bool present = !isMissing(value);
    // Adding -0 leaves every sum as it is, so the pass needs no branch on the values.
    sums_[static_cast<std::size_t>(first + k)] += present ? value : -0.0L;
    known_[static_cast<std::size_t>(first + k)] |= static_cast<std::uint8_t>(present);
  }
}

Real StoredValueSums::value(int i) const {
  const auto at = static_cast<std::size_t>(i);
  if (inFields_)
    return (signExponents_[at] & kKnownBit) != 0 ? fieldsValue(mantissas_[at], signExponents_[at])
                                                 : kMissingValue;
  return known_[at] != 0 ? sums_[at] : kMissingValue;
}

}  // namespace meron
