/*
 * Chooses the data object class for a window kind and returns the object already built. Both
 * createAnalysisData overloads end in a lookup in one static table of kind ranges, whose entries
 * hold a maker function. The maker constructs the class from the parameters, lets it read the
 * database and hands it on, or returns null.
 */
#include "analysis/framework/analysis_data_factory.h"

#include "analysis/framework/company_presentation_data.h"
#include "analysis/framework/window_kind.h"
#include "analysis/market/orders_data.h"
#include "analysis/market/session_columns_data.h"
#include "analysis/technical/chart_data.h"
#include "db/database.h"
#include "util/messages.h"

namespace meron {

namespace {

using Maker = std::unique_ptr<AnalysisData> (*)(const WindowParams& params, Database& database);

template <typename Data>
std::unique_ptr<AnalysisData> makeAndBuild(const WindowParams& params, Database& database) {
  auto data = std::make_unique<Data>(params);
  // The unique_ptr destroys the half-built object on this return, so a caller gets either a
  // completely built object or null.
  if (!data->build(database)) return nullptr;
  return data;
}

// One entry per range of kinds that share a data object class; a new kind is one entry here.
struct DataKinds {
  int first;
  int last;
  Maker make;
};

const DataKinds kDataKinds[] = {
    {WindowKind::kCompanyPresentation, WindowKind::kCompanyPresentation, makeAndBuild<CompanyPresentationData>},
    {WindowKind::kPriceAndTurnover, WindowKind::kOnBalanceVolume, makeAndBuild<ChartData>},
    {WindowKind::kRelativeStrength, WindowKind::kRelativeStrength, makeAndBuild<RelativeStrengthData>},
    {WindowKind::kRsi, WindowKind::kRsi, makeAndBuild<ChartData>},
    {WindowKind::kComparison, WindowKind::kComparison, makeAndBuild<ComparisonData>},
    {WindowKind::kAdvanceDecline, WindowKind::kAdvanceDecline, makeAndBuild<AdvanceDeclineData>},
    {WindowKind::kOrders, WindowKind::kOrders, makeAndBuild<OrdersData>},
};

Maker makerOf(int kind) {
  // Both ends of a range belong to it and the first match wins, so an overlapping range would hide
  // the later entry.
  for (const DataKinds& k : kDataKinds)
    if (kind >= k.first && kind <= k.last) return k.make;
  return nullptr;
}

}  // namespace

bool hasAnalysisData(int kind) { return makerOf(kind) != nullptr; }

std::unique_ptr<AnalysisData> createAnalysisData(const WindowParams& params, Database& database) {
  const Maker make = makerOf(params.kind);
  if (make == nullptr) FatalError(10);
  return make(params, database);
}

std::unique_ptr<AnalysisData> createAnalysisData(const WindowParams& params) {
  Database* database = Database::instance();
  // The other overload takes a reference, so a null instance has to be stopped here.
  if (database == nullptr) FatalError(10);
  return createAnalysisData(params, *database);
}

}  // namespace meron
