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
    // The first session quoted in the new share; a split on a day without a session counts from
    // the next session, and one dated after the last session has reached no stored price.
    const int splitSession = sessions.firstSessionOnOrAfter(e->date);
    if (splitSession > sessions.length() || splitSession > upTo) continue;
    QuoteSeries::divideUpTo(prices, first, splitSession - 1, e->splitRatio);
  }
}

}  // namespace meron
