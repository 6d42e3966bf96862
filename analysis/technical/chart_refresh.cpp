#include "analysis/technical/chart_refresh.h"

namespace meron {

bool sameCompany(InstrumentNo shown, InstrumentNo company) {
  if (shown < kFirstCompany || company < kFirstCompany) return shown == company;
  return (shown & ~1) == (company & ~1);
}

bool concernsNoChart(int code) { return code == 1 || code == 3 || code == 10 || code == 11; }

RefreshEffect technicalChartRefresh(const WindowParams& params, const RefreshFacts& facts) {
  if (concernsNoChart(facts.code)) return RefreshEffect::kNone;
  switch (facts.code) {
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
