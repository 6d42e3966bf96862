// CRC-32 (the polynomial of zip and PNG) over a run of bytes; `crc` continues an earlier sum.
#pragma once

#include <cstddef>
#include <cstdint>

namespace meron {

std::uint32_t crc32(const void* data, std::size_t n, std::uint32_t crc = 0);

}  // namespace meron
