#include "analysis/technical/split_adjustment.h"

#include <vector>

#include "analysis/technical/quote_series.h"
#include "db/company.h"
#include "db/session_index.h"

namespace meron {

void adjustForSplits(const Company& company, const SessionIndex& sessions, Reals prices,
                     SessionNo first, int upTo) {
  const std::vector<CompanyEvent>& events = company.events();
  for (auto e = events.rbegin(); e != events.rend(); ++e) {
    if (e->kind != EventKind::Split) continue;
    const int lastBefore = sessions.numberBefore(e->date);
    if (lastBefore > upTo) continue;
    QuoteSeries::divideUpTo(prices, first, lastBefore, e->splitRatio);
  }
}

}  // namespace meron
