// The members of the valuation and ratio family, one row per kind: which companies a table
// lists, the formula of its result block and the description of its columns; for a chart, its
// series and which of them the record's choice shows. CompanyRatioList and RatioHistory look
// their kind up here and know no kind themselves.
#pragma once

#include <array>
#include <vector>

#include "analysis/framework/window_params.h"
#include "analysis/fundamental/company_ratio_list.h"
#include "analysis/fundamental/ratio_assumptions.h"

namespace meron {

class Company;
class FinancialSums;

enum class Qualifying { kEvery, kEnterprises, kBanks, kListedAtSession };

// What a member's formula is given for one company.
struct RatioRequest {
  FinancialSums& sums;
  const Company& company;
  const WindowParams& params;
  const RatioAssumptions& assumptions;
};

// The unit the record's position counts in (ratio_periods.h).
using UnitOf = int (*)(const WindowParams& params);

struct ListMember {
  int kind = 0;
  Qualifying qualifying = Qualifying::kEvery;
  UnitOf unit = nullptr;
  RatioResult (*compute)(const RatioRequest& request) = nullptr;
  std::vector<RatioColumn> (*columns)(const WindowParams& params) = nullptr;
  // The unit text above the table; null: none.
  RatioUnitCaption (*caption)(const WindowParams& params) = nullptr;
  // Whether the listing adds P0, P1 and P2, which no column shows (the info line does).
  bool listsPeriods = false;
};

struct HistoryMember {
  int kind = 0;
  UnitOf unit = nullptr;
  int seriesCount = 0;
  // Every series' value at period `period` of the record's unit (never before January 1990).
  std::array<Real, 4> (*values)(const RatioRequest& request, int period) = nullptr;
  // Which series the record's choice (param1) shows; null: all of them.
  std::vector<int> (*shown)(const WindowParams& params) = nullptr;
  std::array<const char*, 4> dataNames{};  // the series' names in the listing
};

// The row of `kind`, or null when it is no member of that half.
const ListMember* listMember(int kind);
const HistoryMember* historyMember(int kind);

}  // namespace meron
