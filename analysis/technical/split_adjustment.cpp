#include "analysis/technical/split_adjustment.h"

#include "analysis/technical/quote_series.h"
#include "db/company.h"
#include "db/session_index.h"

namespace meron {

SplitSteps::SplitSteps(const Company& company, const SessionIndex& sessions, int upTo) {
  const std::vector<CompanyEvent>& events = company.events();
  for (auto e = events.rbegin(); e != events.rend(); ++e) {
    if (e->kind != EventKind::Split) continue;
    // The first session quoted in the new share; a split on a day without a session counts from
    // the next session, and one dated after the last session has reached no stored price.
    const int splitSession = sessions.firstSessionOnOrAfter(e->date);
    if (splitSession > sessions.length() || splitSession > upTo) continue;
    steps_.push_back({splitSession - 1, e->splitRatio});
  }
}

void SplitSteps::apply(Reals prices, SessionNo first) const {
  for (const Step& step : steps_)
    QuoteSeries::divideUpTo(prices, first, step.lastSession, step.ratio);
}

Real SplitSteps::adjusted(Real price, int session) const {
  Real one[1] = {price};
  apply(one, static_cast<SessionNo>(session));
  return one[0];
}

void adjustForSplits(const Company& company, const SessionIndex& sessions, Reals prices,
                     SessionNo first, int upTo) {
  SplitSteps(company, sessions, upTo).apply(prices, first);
}

}  // namespace meron
