#include "analysis/fundamental/ratio_history.h"

#include "analysis/fundamental/ratio_periods.h"
#include "db/database.h"

namespace meron {

RatioHistory::RatioHistory(const WindowParams& params, RatioAssumptions assumptions)
    : params_(params), assumptions_(assumptions) {}

bool RatioHistory::build(Database& database) {
  (void)database;
  for (Series& s : series_) s.fill(kMissingValue);
  return true;
}

void RatioHistory::compute() {}

std::vector<int> RatioHistory::shownSeries() const { return {}; }

std::string RatioHistory::periodLabel(int i, bool shortForm) const {
  return meron::periodLabel(period(i), unit_, shortForm);
}

DataTable RatioHistory::table() const { return {}; }

}  // namespace meron
