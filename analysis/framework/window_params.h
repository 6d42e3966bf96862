// WindowParams: the 22-byte record of eleven signed 16-bit fields that identifies an analysis
// window. The opener fills it, the window keeps it for its whole life, the analysis-data factory
// builds the window's data object from it, and two windows whose records are equal byte for
// byte are never open at once. The meaning of the fields from `instrument2` on is the kind's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace meron {

struct WindowParams {
  static constexpr std::size_t kSize = 22;
  using Bytes = std::array<std::uint8_t, kSize>;

  std::int16_t kind = 0;         // window kind (analysis/framework/window_kind.h); 0 while a
                                 // window looks for a twin of itself
  std::int16_t instrument = 0;   // the main InstrumentNo, 94 for none
  std::int16_t instrument2 = 0;  // a second instrument; the Bollinger band's width factor x 10
  std::int16_t instrument3 = 0;  // a third instrument
  std::int16_t position = 0;     // SessionNo, or the period number of the fundamental kinds
  std::int16_t density = 0;      // pixels per session
  std::int16_t param1 = 0;
  std::int16_t param2 = 0;
  std::int16_t param3 = 0;  // also the low word of the 32-bit param34
  std::int16_t param4 = 0;  // also the high word of the 32-bit param34
  std::int16_t extra = 0;   // a value handed over by the opener

  // Little-endian, in field order.
  Bytes encode() const;
  static WindowParams decode(const std::uint8_t* bytes);

  // param3 and param4 read as one 32-bit value, param3 the low word.
  std::int32_t param34() const;
  void setParam34(std::int32_t value);

  // Windows compare their records as raw bytes.
  friend bool operator==(const WindowParams& a, const WindowParams& b) {
    return a.encode() == b.encode();
  }
};

}  // namespace meron
