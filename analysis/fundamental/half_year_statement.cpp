/*
 * Builds a two-period comparison of a company's half-year statements. build() places the layout's
 * rows in six columns, loads the June and December records and turns their flows into each half's
 * own. compute() then picks the two half-years and fills the rows in place through shown(),
 * valueOf() and stored(), and table() lists the result. build() must succeed before compute(),
 * which has no captions or records to work on otherwise.
 */
#include "analysis/fundamental/half_year_statement.h"

#include "analysis/fundamental/period_series.h"
#include "db/company.h"
#include "db/database.h"
#include "db/financial_items.h"
#include "db/financial_record.h"
#include "util/calendar.h"
#include "util/value_math.h"

namespace meron {

namespace {

constexpr int kHalvesPerYear = 2;
constexpr int kBalanceSheet = 0;

// Half-year 0 is January to June 1990, so even numbers are first halves.
bool isFirstHalf(int half) { return half % kHalvesPerYear == 0; }

}  // namespace

int HalfYearStatement::type() const {
  // Only the low byte selects the type, so 0x0102 gives type 2; a byte above 3 falls back to 0.
  const int t = params_.param1 & 0xFF;
  return t >= 0 && t < kTypes ? t : 0;
}

int HalfYearStatement::displayMode() const {
  return params_.param2 >= 0 && params_.param2 <= 2 ? params_.param2 : 0;
}

bool HalfYearStatement::build(Database& database) {
  Company* company = database.company(params_.instrument);
  if (company == nullptr) return false;
  bank_ = company->isBank();
  for (const StatementItem& item : statementItems(bank_)) {
    // These checks come before column() and the row index, which do no checking of their own. The
    // length test comes first so that reading code[1] stays within the text.
    if (item.statement < 0 || item.statement >= kStatements || item.row < 0 || item.row >= kRows ||
        item.code.size() < 3 || (item.code[1] != 'L' && item.code[1] != 'R'))
      return false;
    StatementRow& row = column(item.statement, item.right)[static_cast<std::size_t>(item.row)];
    row.caption = item.caption;
    row.value = item.index;
    row.base = item.totalIndex;
  }
  std::vector<FinancialRecord> stored;
  if (!company->financials().readPeriodEnds(6, &stored, &first_)) return false;
  loaded_.clear();
  for (const FinancialRecord& r : stored) loaded_.emplace_back(r.begin(), r.end());
  std::vector<bool> stocks(kFinancialValues);
  for (int v = 0; v < kFinancialValues; ++v)
    stocks[static_cast<std::size_t>(v)] = isStock(v, bank_);
  // Stocks are marked so that balances are not subtracted from each other. The final false gives
  // up the balances too when the first stored record is a December one.
  ConvertYearToDate(loaded_, first_, kHalvesPerYear, stocks, false);
  return true;
}

int HalfYearStatement::rowCount(int statement, bool right) const {
  if (statement < 0 || statement >= kStatements) return 0;
  const Column& rows = column(statement, right);
  // Searching from the bottom counts captionless rows in the middle, so row numbers keep their
  // place in the layout.
  for (int r = kRows; r > 0; --r)
    if (!rows[static_cast<std::size_t>(r - 1)].caption.empty()) return r;
  return 0;
}

const StatementRow& HalfYearStatement::row(int statement, bool right, int r) const {
  // The result is a reference, so the empty row must outlive the call.
  static const StatementRow kNone;
  if (statement < 0 || statement >= kStatements || r < 0 || r >= kRows) return kNone;
  return column(statement, right)[static_cast<std::size_t>(r)];
}

Real HalfYearStatement::stored(int half, int index) const {
  const int i = half - first_;
  if (half < 0 || index < 0 || index >= kFinancialValues || i < 0 ||
      i >= static_cast<int>(loaded_.size()))
    return kMissingValue;
  return loaded_[static_cast<std::size_t>(i)][static_cast<std::size_t>(index)];
}

Real HalfYearStatement::valueOf(int statement, int half, int index) const {
  // Adding half and half - 1 makes a calendar year only because compute() puts both periods on
  // second halves for type 0. Balances are not summed: the December one already stands for the
  // year.
  if (yearly_ && statement != kBalanceSheet)
    return ValueSum(stored(half, index), stored(half - 1, index));
  return stored(half, index);
}

Real HalfYearStatement::shown(int statement, int half, int value, int base) const {
  const Real v = valueOf(statement, half, value);
  switch (displayMode()) {
    case 1: return base < 0 ? kMissingValue : ValuePercent(v, valueOf(statement, half, base));
    case 2: {
      // The earlier period is looked up among all loaded records, so it need not be one of the two
      // shown.
      const int step = type() == 1 ? 1 : kHalvesPerYear;
      return ValuePercent(v, valueOf(statement, half - step, value));
    }
    default: return v;
  }
}

void HalfYearStatement::compute() {
  int newer = params_.position, older = 0;
  switch (type()) {
    case 1:
      older = newer - 1;
      if (older < 0) {
        // Position 0 has no predecessor, so the pair 0 and 1 is shown instead.
        newer += 1;
        older = 0;
      }
      break;
    case 2:
      if (!isFirstHalf(newer)) newer -= 1;
      older = newer - 2;
      if (older < 0) {
        // Keeps both periods on first halves: position 1 becomes 0, older is -2, and the pair ends
        // as 0 and 2.
        newer -= older;
        older = 0;
      }
      break;
    default:  // 0 and 3: second halves
      if (isFirstHalf(newer)) newer -= 1;
      older = newer - 2;
      if (older < 0) {
        // Keeps both on second halves: position 2 becomes 1, older is -1, newer grows by 2 to 3,
        // and the pair is 1 and 3.
        newer += 1 - older;
        older = 1;
      }
      break;
  }
  older_ = older;
  newer_ = newer;
  // Must be set before the labels and rows below, since label() and valueOf() both read it.
  yearly_ = type() == 0;
  auto label = [this](int half) {
    return yearly_ ? yearLabelOfHalfYear(static_cast<HalfYearNo>(half))
                   : halfYearLabel(static_cast<HalfYearNo>(half), false);
  };
  olderLabel_ = label(older_);
  newerLabel_ = label(newer_);
  for (int s = 0; s < kStatements; ++s)
    for (bool right : {false, true})
      for (StatementRow& row : column(s, right)) {
        if (row.caption.empty()) continue;
        row.older = shown(s, older_, row.value, row.base);
        row.newer = shown(s, newer_, row.value, row.base);
      }
}

DataTable HalfYearStatement::table() const {
  DataTable t;
  t.columns = {{"statement", ValueKind::kCount},
               {"side", ValueKind::kText},
               {"row", ValueKind::kCount},
               {"caption", ValueKind::kText},
               {"older_position", ValueKind::kCount},
               {"older", ValueKind::kReal},
               {"newer_position", ValueKind::kCount},
               {"newer", ValueKind::kReal}};
  for (int s = 0; s < kStatements; ++s)
    for (bool right : {false, true})
      for (int r = 0; r < rowCount(s, right); ++r) {
        const StatementRow& line = row(s, right, r);
        if (line.caption.empty()) continue;
        t.rows.push_back({Real(s), std::string(right ? "right" : "left"), Real(r), line.caption,
                          Real(older_), line.older, Real(newer_), line.newer});
      }
  return t;
}

}  // namespace meron
