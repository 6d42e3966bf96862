#include "analysis/technical/chart_refresh.h"

namespace meron {

bool sameCompany(InstrumentNo shown, InstrumentNo company) {
  if (shown < kFirstCompany || company < kFirstCompany) return shown == company;
  return (shown & ~1) == (company & ~1);
}

RefreshEffect technicalChartRefresh(const WindowParams& params, const RefreshFacts& facts) {
  switch (facts.code) {
    case 1:   // new company
    case 3:   // company order
    case 10:  // account
    case 11:  // financial data
      return RefreshEffect::kNone;
    case 4:  // renamed
      return sameCompany(params.instrument, facts.instrument) ? RefreshEffect::kRebuild
                                                              : RefreshEffect::kNone;
    case 7:  // deleted: a chart of the company, its shares or its rights, has nothing left to show
      return sameCompany(params.instrument, facts.instrument) ? RefreshEffect::kClose
                                                              : RefreshEffect::kNone;
    default:  // settings, events, sessions
      return RefreshEffect::kRebuild;
  }
}

}  // namespace meron
