/*
 * Wires the market view and legend services to one borrowed database, which must outlive the host.
 */
#include "analysis/framework/ui/basic_window_host.h"

#include "analysis/kinds/analysis_kinds.h"
#include "db/database.h"

namespace meron {

// The name lookup captures this, so the legend services must not be used after the host is gone.
BasicWindowHost::BasicWindowHost(Database& database, ViewSettings viewSettings)
    : view(viewSettings),
      database_(database),
      market_(database),
      legendServices_(DialogLegendServices(
          [this](InstrumentNo no) { return database_.instrumentName(no); }, market_)) {}

std::unique_ptr<AnalysisData> BasicWindowHost::createData(const WindowParams& params) {
  // Kinds without analysis data yield null before the factory is reached.
  if (!hasAnalysisData(params.kind)) return nullptr;
  return createAnalysisData(params, database_);
}

}  // namespace meron
