/*
 * Asks the processor for AVX2 at the first call and keeps the answer for later ones.
 */
#include "util/processor_features.h"

namespace meron {

bool haveWideVectors() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
#else
  return false;
#endif
}

}  // namespace meron
