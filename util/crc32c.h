// CRC-32C (the Castagnoli polynomial, as in iSCSI and ext4) over a run of bytes; `crc`
// continues an earlier sum. Uses the processor's instruction where there is one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace meron {

std::uint32_t crc32c(const void* data, std::size_t n, std::uint32_t crc = 0);

}  // namespace meron
