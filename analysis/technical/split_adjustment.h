// Split adjustment of a company's share prices. A split's session is the first session on or
// after its date (a split on a day without a session takes effect in the next one). For every
// Split event whose session is at most a given session, newest first, the prices of the sessions
// before the split's session are divided by the split ratio, so that the whole column reads in
// the share of the given session. A split whose session lies after the given one is left out, so
// a window on an earlier session shows the prices of that time; a split dated after the last
// session has no session yet and divides nothing. Unknown prices stay unknown; turnovers are
// never adjusted.
#pragma once

#include <vector>

#include "analysis/technical/moving_average.h"
#include "util/types.h"

namespace meron {

class Company;
class SessionIndex;

// The divisions that bring a company's prices to the share of session `upTo`, in the order
// they are made (newest split first).
class SplitSteps {
 public:
  struct Step {
    int lastSession;  // the last session before the split date: it and every earlier one divide
    int ratio;
  };

  SplitSteps(const Company& company, const SessionIndex& sessions, int upTo);

  const std::vector<Step>& steps() const { return steps_; }
  // `prices` holds sessions first, first + 1, ...
  void apply(Reals prices, SessionNo first) const;
  // The price of one session, divided as apply() divides it.
  Real adjusted(Real price, int session) const;

 private:
  std::vector<Step> steps_;
};

// `prices` holds sessions first, first + 1, ...; `upTo` is the session whose share the prices
// are brought to.
void adjustForSplits(const Company& company, const SessionIndex& sessions, Reals prices,
                     SessionNo first, int upTo);

}  // namespace meron
