// The program's table of window kinds, put together on first use from the registrations of
// every analysis folder (one call each, here), and the questions the rest of the program asks
// of it. A kind no folder registered has no row: it is no window kind.
#pragma once

#include <memory>

#include "analysis/framework/kind_table.h"

namespace meron {

const KindTable& AnalysisKinds();

// The data object of a window, made from its parameters with the kind's data maker: built at
// once (it reads `database` then); null means memory was short or a read failed, and the
// window does not open (or, when rebuilt, closes). A kind without a data maker is an internal
// inconsistency and ends the program (FATAL 10). The object references `params` (legends
// change them in place), so they must outlive it.
std::unique_ptr<AnalysisData> createAnalysisData(const WindowParams& params, Database& database);
// Whether the kind has a data maker.
bool hasAnalysisData(int kind);

// kNone for a number that is no window kind.
WindowFamily windowFamily(int kind);
// Sets the kind-specific fields of `params` for params.kind as its opener does; the instrument
// is set before (the comparison's second and third companies start as its first).
void setKindDefaults(WindowParams& params);
// Whether WIG or WIG20 may stand as an instrument of a window of this kind.
bool indexAllowed(int kind);
// The help page of the kind's windows, 0 for none.
int kindHelpContext(int kind);
IndicatorBand indicatorBand(int kind);

}  // namespace meron
