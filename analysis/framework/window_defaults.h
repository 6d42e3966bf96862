// The default an opener gives every chart whatever its kind; the kind-specific ones are the
// kind's row's (analysis/framework/kind_table.h).
#pragma once

namespace meron {

// The settings' default chart density ("Gestosc") when no settings were read.
inline constexpr int kDefaultDensity = 12;

}  // namespace meron
