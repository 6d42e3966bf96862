// The defaults an opener puts into a zeroed WindowParams record for a window kind, apart from
// the instrument, the session and the density, which it asks the user, the active window or the
// settings for.
#pragma once

#include "analysis/framework/window_params.h"

namespace meron {

// The settings' default chart density ("Gestosc") when no settings were read.
inline constexpr int kDefaultDensity = 12;

// Sets the kind-specific fields of `params` for params.kind (the technical and market chart
// kinds and the point and figure chart); other kinds are left as they are. The comparison's
// second and third companies start as its first, so `instrument` is set before.
void setKindDefaults(WindowParams& params);

// Whether WIG or WIG20 may stand as the instrument of a window of this kind.
bool indexAllowed(int kind);

}  // namespace meron
