#include "analysis/technical/double_columns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace meron {
namespace {

static_assert(sizeof(Real) == 16 && alignof(Real) == 16,
              "an extended real in memory: 64-bit mantissa, then sign and exponent, in 16 bytes");

// The exponent biases of the two formats differ by 16383 - 1023.
constexpr std::uint64_t kBiasGap = 15360;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

// One value by the same steps as the whole-register loop below, so that both agree bit for bit.
std::uint64_t narrowedBits(std::uint64_t mantissa, std::uint64_t signExp) {
  const std::uint64_t sign = (signExp & 0x8000) << 48;
  const std::uint64_t e = signExp & 0x7FFF;
  // Saturated at both ends: below the normal range the exponent field is 0 (a subnormal
  // pattern, 0 itself for 0), above it 0x7FE (a carry of the rounding makes that an infinity).
  const std::uint64_t biased = std::min<std::uint64_t>(e > kBiasGap ? e - kBiasGap : 0, 0x7FE);
  // The fraction without the integer bit, plus the first bit dropped: a carry out of the
  // fraction steps the exponent on, as it should.
  const std::uint64_t fraction = ((mantissa << 1) >> 12) + ((mantissa >> 10) & 1);
  return sign | ((biased << 52) + fraction);
}

struct Extended {
  std::uint64_t mantissa;
  std::uint64_t signExp;
};

Extended widenedBits(std::uint64_t bits) {
  const std::uint64_t sign = (bits >> 63) << 15;
  const std::uint64_t e = (bits >> 52) & 0x7FF;
  if (e == 0) return {0, sign};
  return {(bits << 11) | kSignBit, (e + kBiasGap) | sign};
}

std::uint64_t bitsOf(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

Extended extendedOf(const Real* x) {
  Extended v{0, 0};
  std::memcpy(&v.mantissa, x, 8);
  std::memcpy(&v.signExp, reinterpret_cast<const unsigned char*>(x) + 8, 2);
  return v;
}

const Extended kMissing = extendedOf(&kMissingValue);
const std::uint64_t kMissingNarrowed = narrowedBits(kMissing.mantissa, kMissing.signExp);
// Set over a number's high half, a NaN whatever the low half holds.
constexpr std::uint64_t kUnknownMark = 0xFFFFFFFF00000000ull;

// Every value whose narrowed high half is that of kMissingValue: within a few millionths of it,
// where no price can be.
bool isUnknownPattern(std::uint64_t bits) { return (bits >> 32) == (kMissingNarrowed >> 32); }

double narrowOne(const Real* x) {
  const Extended v = extendedOf(x);
  std::uint64_t bits = narrowedBits(v.mantissa, v.signExp);
  if (isUnknownPattern(bits)) bits |= kUnknownMark;
  double out;
  std::memcpy(&out, &bits, sizeof out);
  return out;
}

void widenOne(double x, Real* out) {
  const std::uint64_t bits = bitsOf(x);
  Extended v = ((bits >> 52) & 0x7FF) == 0x7FF ? kMissing : widenedBits(bits);
  unsigned char bytes[16] = {};
  std::memcpy(bytes, &v.mantissa, 8);
  std::memcpy(bytes + 8, &v.signExp, 2);
  std::memcpy(out, bytes, sizeof bytes);
}

#if defined(__SSE2__)
// A whole-lane mask from the comparison of the low 32 bits of each 64-bit lane.
__m128i spreadLow(__m128i mask) { return _mm_shuffle_epi32(mask, _MM_SHUFFLE(2, 2, 0, 0)); }
#endif

}  // namespace

void narrowResiduals(ConstReals source, const double* narrowed, double* residual) {
  for (std::size_t k = 0; k < source.size(); ++k) {
    const double x = narrowed[k];
    residual[k] = x == x ? static_cast<double>(source[k] - static_cast<Real>(x)) : 0.0;
  }
}

double narrowValue(Real x) { return narrowOne(&x); }

Real widenValue(double x) {
  Real out;
  widenOne(x, &out);
  return out;
}

void narrowColumn(ConstReals source, double* out) {
  const Real* in = source.data();
  const std::size_t rows = source.size();
  std::size_t k = 0;
#if defined(__SSE2__)
  // Two values a round: their mantissas in one register, their sign and exponent in another.
  const __m128i exponentMask = _mm_set1_epi64x(0x7FFF);
  const __m128i gap = _mm_set1_epi64x(static_cast<long long>(kBiasGap));
  const __m128i largest = _mm_set1_epi64x(0x7FE);
  const __m128i one = _mm_set1_epi64x(1);
  const __m128i missingHigh = _mm_set1_epi64x(static_cast<long long>(kMissingNarrowed));
  const __m128i highHalves = _mm_set1_epi64x(static_cast<long long>(kUnknownMark));
  for (; k + 2 <= rows; k += 2) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 1));
    const __m128i mantissa = _mm_unpacklo_epi64(a, b);
    // The sign and exponent, then six bytes of padding, which the shifts and masks drop.
    const __m128i signExp = _mm_unpackhi_epi64(a, b);
    const __m128i sign = _mm_slli_epi64(_mm_srli_epi64(signExp, 15), 63);
    // Saturating 16-bit steps: below the gap 0, above the range 0x7FE.
    const __m128i biased =
        _mm_min_epi16(_mm_subs_epu16(_mm_and_si128(signExp, exponentMask), gap), largest);
    const __m128i fraction = _mm_add_epi64(_mm_srli_epi64(_mm_slli_epi64(mantissa, 1), 12),
                                           _mm_and_si128(_mm_srli_epi64(mantissa, 10), one));
    __m128i bits = _mm_or_si128(sign, _mm_add_epi64(_mm_slli_epi64(biased, 52), fraction));
    const __m128i unknown = _mm_and_si128(_mm_cmpeq_epi32(bits, missingHigh), highHalves);
    bits = _mm_or_si128(bits, unknown);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), bits);
  }
#endif
  for (; k < rows; ++k) out[k] = narrowOne(in + k);
}

void widenColumn(const double* source, Reals target) {
  Real* out = target.data();
  const std::size_t rows = target.size();
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i exponentMask = _mm_set1_epi64x(0x7FF);
  const __m128i gap = _mm_set1_epi64x(static_cast<long long>(kBiasGap));
  const __m128i integerBit = _mm_set1_epi64x(static_cast<long long>(kSignBit));
  const __m128i missingMantissa = _mm_set1_epi64x(static_cast<long long>(kMissing.mantissa));
  const __m128i missingSignExp = _mm_set1_epi64x(static_cast<long long>(kMissing.signExp));
  for (; k + 2 <= rows; k += 2) {
    const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + k));
    const __m128i e = _mm_and_si128(_mm_srli_epi64(bits, 52), exponentMask);
    const __m128i zero = spreadLow(_mm_cmpeq_epi32(e, _mm_setzero_si128()));
    const __m128i unknown = spreadLow(_mm_cmpeq_epi32(e, exponentMask));
    const __m128i sign = _mm_slli_epi64(_mm_srli_epi64(bits, 63), 15);
    __m128i mantissa = _mm_andnot_si128(zero, _mm_or_si128(_mm_slli_epi64(bits, 11), integerBit));
    __m128i signExp = _mm_or_si128(_mm_andnot_si128(zero, _mm_add_epi64(e, gap)), sign);
    mantissa =
        _mm_or_si128(_mm_andnot_si128(unknown, mantissa), _mm_and_si128(unknown, missingMantissa));
    signExp =
        _mm_or_si128(_mm_andnot_si128(unknown, signExp), _mm_and_si128(unknown, missingSignExp));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi64(mantissa, signExp));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 1),
                     _mm_unpackhi_epi64(mantissa, signExp));
  }
#endif
  for (; k < rows; ++k) widenOne(source[k], out + k);
}

}  // namespace meron
