// Formations: the straight lines a user draws over a chart, keyed by the window they belong to
// (its kind, instrument and instrument2) and kept in chart units, so that they reappear at any
// session and density. The types are the formations store's; this adds the window's key.
#pragma once

#include "analysis/framework/window_params.h"
#include "db/formations_store.h"

namespace meron {

inline FormationKey formationKeyOf(const WindowParams& params) {
  return {params.kind, params.instrument, params.instrument2};
}

}  // namespace meron
