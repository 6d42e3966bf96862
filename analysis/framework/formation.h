// Formations: the straight lines a user draws over a chart, keyed by the window they belong to
// (its kind, instrument and instrument2) and kept in chart units, so that they reappear at any
// session and density. These are the formations store's own types; the store encodes them.
#pragma once

#include <cstdint>
#include <forward_list>

#include "analysis/framework/window_params.h"
#include "util/types.h"

namespace meron {

struct FormationKey {
  std::int16_t kind = 0;
  std::int16_t instrument = 0;
  std::int16_t instrument2 = 0;
  bool operator==(const FormationKey&) const = default;
};

// A point in the chart's data coordinates: for session charts `position` is a session index.
struct FormationPoint {
  std::int16_t position = 0;
  Real value = kMissingValue;
  bool operator==(const FormationPoint&) const = default;
};

struct Formation {
  FormationKey key;
  FormationPoint start;
  FormationPoint end;
  bool operator==(const Formation&) const = default;
};

// A window's formations; loading puts each at the front.
using FormationList = std::forward_list<Formation>;

inline FormationKey formationKeyOf(const WindowParams& params) {
  return {params.kind, params.instrument, params.instrument2};
}

}  // namespace meron
