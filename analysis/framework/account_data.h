// The data object of the user's account (window kind 3): every holding of the account, in the
// order of the holdings, valued at its instrument's latest quotation (the last stored one with a
// known price, whatever the active date), with the cash balance and the total. A holding whose
// instrument has no quotation has no price, date or value and adds nothing to the total. It
// reads the holdings store and the quotation files once, when it is built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "util/types.h"

namespace meron {

class Database;

struct AccountRow {
  InstrumentNo instrument = kNoInstrument;
  std::string name;            // the instrument's display name
  std::int32_t count = 0;      // shares held
  Real price = kMissingValue;  // the latest quotation
  DayNo priceDay = kNoDate;    // the day of that quotation
  Real value = kMissingValue;  // count x price; unknown without a quotation
};

class AccountData : public AnalysisData {
 public:
  explicit AccountData(const WindowParams& params) { (void)params; }
  // False when a quotation file cannot be read.
  bool build(Database& database);

  const std::vector<AccountRow>& rows() const { return rows_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  Real cash() const { return cash_; }
  // The cash plus the value of every valued row.
  Real total() const { return total_; }
  // The value of the valued rows: total() - cash().
  Real sharesValue() const { return total_ - cash_; }

  // One row per holding (instrument, name, count, price, its date as YYYY-MM-DD and value),
  // then the three totals under the window's own labels, their amount in the value column.
  DataTable table() const override;

 private:
  std::vector<AccountRow> rows_;
  Real cash_ = 0;
  Real total_ = 0;
};

}  // namespace meron
