// What the processor offers beyond the baseline the program is built for, asked once per
// process: the loops that pass over whole quotation files take wider roads where it is there,
// and so do the indicator kernels, compiled a second time for those vectors.
#pragma once

#include <utility>

namespace meron {

// Whether the processor runs the 256-bit integer vector instructions (AVX2 on x86-64); false
// on every other processor.
bool haveWideVectors();

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
namespace processor_detail {
// kernel() with everything it calls inlined, compiled for the wide vectors or for the baseline.
// The same operations in the same order either way (no contraction into fused multiply-adds,
// which AVX2 alone does not bring), so both give the same bits.
template <typename Kernel>
__attribute__((target("avx2"), flatten)) void runWide(Kernel& kernel) {
  kernel();
}
template <typename Kernel>
__attribute__((flatten)) void runBaseline(Kernel& kernel) {
  kernel();
}
}  // namespace processor_detail

// Runs kernel(): the copy compiled for the wide vectors where the processor has them (three-
// operand instructions and twice the lanes for what the compiler vectorises), the baseline's
// elsewhere.
template <typename Kernel>
void withWideVectors(Kernel&& kernel) {
  if (haveWideVectors()) {
    processor_detail::runWide(kernel);
  } else {
    processor_detail::runBaseline(kernel);
  }
}
#else
template <typename Kernel>
void withWideVectors(Kernel&& kernel) {
  std::forward<Kernel>(kernel)();
}
#endif

}  // namespace meron
