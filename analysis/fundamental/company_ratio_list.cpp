/*
 * Builds one entry per company, computes the ratios of those that qualify for the window's kind,
 * and serves the result as printed cells, sort orders and a data table. The kind's ListMember
 * supplies the qualifying rule, the formula and the columns, so nothing here depends on a
 * particular kind. build() has to succeed first: it puts the qualifying entries at the front and
 * sets qualifying_, and the reading methods stay within that front part. Sorting returns row
 * indexes and leaves the entries where they are.
 */
#include "analysis/fundamental/company_ratio_list.h"

#include <algorithm>
#include <cstdio>

#include "analysis/fundamental/financial_sums.h"
#include "analysis/fundamental/ratio_members.h"
#include "analysis/fundamental/ratio_periods.h"
#include "db/company.h"
#include "db/database.h"
#include "db/instrument_list.h"
#include "util/calendar.h"
#include "util/number_format.h"
#include "util/messages.h"

namespace meron {

namespace {

bool qualifies(Qualifying rule, const Company& company, DayNo sessionDate) {
  switch (rule) {
    case Qualifying::kEvery:
      return true;
    case Qualifying::kEnterprises:
      return !company.isBank();
    case Qualifying::kBanks:
      return company.isBank();
    // Without a session date no company qualifies, so the list is then empty.
    case Qualifying::kListedAtSession:
      return sessionDate != kNoDate && company.isListed(sessionDate);
  }
  return false;
}

bool isPeriodCell(RatioCell cell) {
  return cell == RatioCell::kMonthOfP0 || cell == RatioCell::kYearOfP1 ||
         cell == RatioCell::kHalfYearOfP2;
}

std::string periodCellText(RatioCell cell, const RatioResult& r) {
  // A negative period number counts as not set and prints as an empty text.
  const auto known = [](std::int16_t p) { return p >= 0; };
  switch (cell) {
    case RatioCell::kMonthOfP0:
      return known(r.p0) ? monthLabel(static_cast<MonthNo>(r.p0), false) : std::string();
    case RatioCell::kYearOfP1:
      return known(r.p1) ? std::to_string(kFirstYear + r.p1) : std::string();
    case RatioCell::kHalfYearOfP2:
      return known(r.p2) ? halfYearLabel(static_cast<HalfYearNo>(r.p2), false) : std::string();
    default:
      return {};
  }
}

std::string valueText(const RatioColumn& c, Real x) {
  // Tested before the cell kind, so a missing value leaves its cell blank in every format.
  if (isMissing(x)) return {};
  switch (c.cell) {
    case RatioCell::kRounded:
      return formatNumber(x, c.decimals, false);
    case RatioCell::kTruncated:
      return formatTruncated(x, c.decimals, false);
    case RatioCell::kTruncatedPercent:
      return formatTruncatedPercent(x, c.decimals);
    case RatioCell::kPercent:
      return formatPercent1(x);
    case RatioCell::kFraction:
      return formatFraction2(x);
    case RatioCell::kAmount:
      return formatAmount(x, c.power, c.powerIfNew, false);
    default:
      return {};
  }
}

}  // namespace

CompanyRatioList::CompanyRatioList(const WindowParams& params, RatioAssumptions assumptions)
    : params_(params), assumptions_(assumptions) {}

bool CompanyRatioList::build(Database& database) {
  const ListMember* member = listMember(params_.kind);
  if (member == nullptr) FatalError(10);
  // A unit of 0 months marks a kind whose position is a session number; otherwise position is a
  // period of that many months and no session date is looked up.
  const bool bySession = unitMonthsOf(params_) == 0;
  const DayNo sessionDate = bySession ? database.sessions().dateOrNone(params_.position) : kNoDate;

  // Every company the order list holds: nothing in the data hides one.
  entries_.clear();
  // The order list drives the loop, so a number in it that has no company is a fatal
  // inconsistency, not a row to skip.
  const std::vector<InstrumentNo>& order = database.companyOrder();
  entries_.reserve(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Company* company = database.company(order[i]);
    if (company == nullptr) FatalError(120);
    RatioEntry entry;
    entry.company = company->number();
    entry.name = company->name();
    entry.bank = company->isBank();
    entry.qualifying = qualifies(member->qualifying, *company, sessionDate);
    // Recorded before the partition below, which moves entries and would otherwise lose the
    // company's place in the order list.
    entry.orderPosition = static_cast<int>(i);
    entries_.push_back(std::move(entry));
  }
  // The qualifying first, each group keeping the company order.
  const auto firstOther = std::stable_partition(
      entries_.begin(), entries_.end(), [](const RatioEntry& e) { return e.qualifying; });
  // Doubles as the count of qualifying entries and the index of the first other one.
  qualifying_ = static_cast<int>(firstOther - entries_.begin());

  // Only qualifying entries are computed; the others keep the default result, with its periods
  // unset and its values missing.
  for (int i = 0; i < qualifying_; ++i) {
    RatioEntry& entry = entries_[static_cast<std::size_t>(i)];
    Company& company = *database.company(entry.company);
    FinancialSums sums(database, company);
    entry.result = member->compute({sums, company, params_, assumptions_});
    // The sums object collects read failures while the formula runs, so it is asked afterwards.
    // Stopping here leaves the later entries uncomputed and the columns, caption and period text
    // not updated, so the list must not be shown after false.
    if (sums.failed()) return false;
  }

  columns_ = member->columns(params_);
  unitCaption_ = member->caption != nullptr ? member->caption(params_) : RatioUnitCaption{};
  listsPeriods_ = member->listsPeriods;
  // A session kind whose position has no date gets an empty period text.
  periodText_ = bySession ? (sessionDate == kNoDate ? std::string() : longDate(sessionDate))
                          : periodLabel(params_.position, unitMonthsOf(params_), false);
  return true;
}

std::string CompanyRatioList::cellText(int rowIndex, int column) const {
  // The upper bound is qualifying_ and not the size of entries_, so the companies behind the
  // qualifying ones never print.
  if (rowIndex < 0 || rowIndex >= qualifying_ || column < 0 ||
      column >= static_cast<int>(columns_.size()))
    return {};
  const RatioEntry& entry = row(rowIndex);
  const RatioColumn& c = columns_[static_cast<std::size_t>(column)];
  if (c.cell == RatioCell::kName) return entry.name;
  if (isPeriodCell(c.cell)) return periodCellText(c.cell, entry.result);
  // Values are numbered from 1, and a column that prints none has 0, which would index before the
  // start of the array.
  if (c.value < 1 || c.value > RatioResult::kValues) return {};
  return valueText(c, entry.result.value(c.value));
}

std::vector<int> CompanyRatioList::sortedRows(int column) const {
  return sortRatioRows(entries_, qualifying_, columns_, column);
}

std::string CompanyRatioList::periodText() const { return periodText_; }

// Values go in as unrounded numbers, unlike cellText, while periods use the same labels. The cells
// of each row have to be added in the order the columns were: company, the kind's columns, then
// the optional periods.
DataTable CompanyRatioList::table() const {
  DataTable t;
  t.columns.push_back({"company", ValueKind::kCount});
  for (const RatioColumn& c : columns_)
    t.columns.push_back({c.dataName, c.cell == RatioCell::kName || isPeriodCell(c.cell)
                                         ? ValueKind::kText
                                         : ValueKind::kReal});
  // Paired by position with kPeriodNames: the names make the headers and these make the cells, so
  // both arrays must keep the same order.
  constexpr RatioCell kPeriodCells[] = {RatioCell::kMonthOfP0, RatioCell::kYearOfP1,
                                        RatioCell::kHalfYearOfP2};
  constexpr const char* kPeriodNames[] = {"p0_month", "p1_year", "p2_half_year"};
  if (listsPeriods_)
    for (const char* name : kPeriodNames) t.columns.push_back({name, ValueKind::kText});
  for (int i = 0; i < qualifying_; ++i) {
    const RatioEntry& entry = row(i);
    std::vector<DataCell> cells;
    cells.emplace_back(static_cast<Real>(entry.company));
    for (const RatioColumn& c : columns_) {
      if (c.cell == RatioCell::kName)
        cells.emplace_back(entry.name);
      else if (isPeriodCell(c.cell))
        cells.emplace_back(periodCellText(c.cell, entry.result));
      else
        cells.emplace_back(entry.result.value(c.value));
    }
    if (listsPeriods_)
      for (RatioCell cell : kPeriodCells) cells.emplace_back(periodCellText(cell, entry.result));
    t.rows.push_back(std::move(cells));
  }
  return t;
}

std::vector<int> sortRatioRows(const std::vector<RatioEntry>& entries, int count,
                               const std::vector<RatioColumn>& columns, int column) {
  // A count beyond the entries, or below zero, is cut to what exists.
  const int n = std::clamp(count, 0, static_cast<int>(entries.size()));
  std::vector<int> rows(static_cast<std::size_t>(n));
  // The starting order is the list's own. It is the answer for a column that does not sort, and
  // the stable sorts below fall back on it for equal keys.
  for (int i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)] = i;
  if (column < 0 || column >= static_cast<int>(columns.size())) return rows;
  const RatioColumn& c = columns[static_cast<std::size_t>(column)];
  if (c.sort == RatioSort::kNone) return rows;
  const auto entry = [&](int i) -> const RatioEntry& {
    return entries[static_cast<std::size_t>(i)];
  };
  if (c.cell == RatioCell::kName) {
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
      const int order = compareNames(entry(a).name, entry(b).name);
      // Descending swaps the comparison instead of reversing the result, so equal names keep the
      // list's order in both directions.
      return c.sort == RatioSort::kAscending ? order < 0 : order > 0;
    });
    return rows;
  }
  if (c.value < 1 || c.value > RatioResult::kValues) return rows;
  // A missing value goes after every present one, whichever the direction.
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const Real x = entry(a).result.value(c.value);
    const Real y = entry(b).result.value(c.value);
    // True only when the first is present and the second missing; two missing values compare as
    // equal, which keeps the ordering consistent for the sort. Values 3, missing, 5 give rows 2,
    // 0, 1 descending and 0, 2, 1 ascending.
    if (isMissing(x) || isMissing(y)) return !isMissing(x) && isMissing(y);
    return c.sort == RatioSort::kAscending ? x < y : x > y;
  });
  return rows;
}

}  // namespace meron
