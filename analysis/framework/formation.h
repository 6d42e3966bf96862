// Formations: the straight lines a user draws over a chart, keyed by the window they belong to
// (its kind, instrument and instrument2) and kept in chart units, so that they reappear at any
// session and density. The 30-byte encoding is the one the formations store keeps on disk:
// the 6-byte key, then two points of a 16-bit position and an 80-bit value each.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/framework/window_params.h"
#include "util/types.h"

namespace meron {

struct FormationPoint {
  std::int16_t position = 0;  // the chart position, for session charts a session index
  Real value = 0;             // the chart value there
};

struct FormationKey {
  std::int16_t kind = 0;
  std::int16_t instrument = 0;
  std::int16_t instrument2 = 0;

  static FormationKey of(const WindowParams& params) {
    return {params.kind, params.instrument, params.instrument2};
  }
  friend bool operator==(const FormationKey&, const FormationKey&) = default;
};

struct Formation {
  static constexpr std::size_t kEncodedSize = 30;
  using Bytes = std::array<std::uint8_t, kEncodedSize>;

  FormationKey key;
  FormationPoint start;
  FormationPoint end;

  Bytes encode() const;
  static Formation decode(const std::uint8_t* bytes);
};

}  // namespace meron
