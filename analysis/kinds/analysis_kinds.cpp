/*
 * Builds the table of window kinds once and answers questions about a kind from its row. The
 * simple questions go through rowOf(), which gives a default row for an unknown number, so they
 * need no null check; createAnalysisData() asks the table itself.
 */
#include "analysis/kinds/analysis_kinds.h"

#include "analysis/framework/framework_kinds.h"
#include "analysis/fundamental/fundamental_kinds.h"
#include "analysis/market/market_kinds.h"
#include "analysis/technical/technical_kinds.h"

namespace meron {

namespace {

// The answers for a number that has no row.
const KindRow kNoKind;

const KindRow& rowOf(int kind) {
  const KindRow* row = AnalysisKinds().find(kind);
  return row != nullptr ? *row : kNoKind;
}

}  // namespace

const KindTable& AnalysisKinds() {
  // A registration must use the table it is given: calling AnalysisKinds() from one would enter
  // this initialiser again, which is undefined.
  static const KindTable table = [] {
    KindTable kinds;
    RegisterFrameworkKinds(kinds);
    RegisterTechnicalKinds(kinds);
    RegisterMarketKinds(kinds);
    RegisterFundamentalKinds(kinds);
    return kinds;
  }();
  return table;
}

std::unique_ptr<AnalysisData> createAnalysisData(const WindowParams& params, Database& database) {
  return AnalysisKinds().makeData(params, database);
}

bool hasAnalysisData(int kind) { return rowOf(kind).makeData != nullptr; }

WindowFamily windowFamily(int kind) { return rowOf(kind).family; }

void setKindDefaults(WindowParams& params) {
  // A row without a setter leaves the parameters as they came.
  if (DefaultsSetter set = rowOf(params.kind).setDefaults) set(params);
}

bool indexAllowed(int kind) { return rowOf(kind).indexAllowed; }

int kindHelpContext(int kind) { return rowOf(kind).helpContext; }

IndicatorBand indicatorBand(int kind) { return rowOf(kind).band; }

}  // namespace meron
