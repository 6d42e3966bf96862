// The analysis-data factory: the data object of a window, made from its parameters. The object
// is built at once (it reads the database then); null means memory was short or a read failed,
// and the window does not open (or, when rebuilt, closes). A kind without a data object is an
// internal inconsistency and ends the program (FATAL 10).
//
// The object references `params` (legends change them in place), so they must outlive it.
#pragma once

#include <memory>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"

namespace meron {

class Database;

std::unique_ptr<AnalysisData> createAnalysisData(const WindowParams& params, Database& database);
// The same with the program's open database.
std::unique_ptr<AnalysisData> createAnalysisData(const WindowParams& params);

// Whether the factory makes a data object for `kind`.
bool hasAnalysisData(int kind);

}  // namespace meron
