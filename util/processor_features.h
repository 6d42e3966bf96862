// What the processor offers beyond the baseline the program is built for, asked once per
// process: the loops that pass over whole quotation files take wider roads where it is there.
#pragma once

namespace meron {

// Whether the processor runs the 256-bit integer vector instructions (AVX2 on x86-64); false
// on every other processor.
bool haveWideVectors();

}  // namespace meron
