#include "analysis/fundamental/company_ratio_list.h"

#include <algorithm>

#include "db/database.h"

namespace meron {

CompanyRatioList::CompanyRatioList(const WindowParams& params, RatioAssumptions assumptions)
    : params_(params), assumptions_(assumptions) {}

bool CompanyRatioList::build(Database& database) {
  (void)database;
  return true;
}

std::string CompanyRatioList::cellText(int row, int column) const {
  (void)row;
  (void)column;
  return {};
}

std::vector<int> CompanyRatioList::sortedRows(int column) const {
  return sortRatioRows(entries_, qualifying_, columns_, column);
}

std::string CompanyRatioList::periodText() const { return periodText_; }

DataTable CompanyRatioList::table() const { return {}; }

std::vector<int> sortRatioRows(const std::vector<RatioEntry>& entries, int count,
                               const std::vector<RatioColumn>& columns, int column) {
  (void)columns;
  (void)column;
  std::vector<int> rows(static_cast<std::size_t>(std::min<int>(count, static_cast<int>(entries.size()))));
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  return rows;
}

}  // namespace meron
