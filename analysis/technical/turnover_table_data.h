// The data object of the turnover table (window kind 25): for every instrument listed on the
// day of session c (the window's `position`), its price and turnover in c and three shares in
// percent: of the exchange turnover, of all the company's shares, and of its shares in
// circulation. The shares traded are taken as turnover / (2 x price). A share is unknown when
// an operand is unknown or a divisor is 0: rights count against their company's shares with a
// circulation of 100 %.
#pragma once

#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "db/instrument_list.h"
#include "db/session_record.h"

namespace meron {

class Database;

struct TurnoverTableRow {
  InstrumentNo instrument = kNoInstrument;
  std::string name;
  Real price = kMissingValue;
  Real turnover = kMissingValue;
  Real shareOfMarket = kMissingValue;  // percent of the exchange turnover
  Real shareOfShares = kMissingValue;  // percent of all the company's shares
  Real shareOfFloat = kMissingValue;   // percent of the shares in circulation
};

class TurnoverTableData : public AnalysisData {
 public:
  explicit TurnoverTableData(const WindowParams& params) : params_(params) {}
  // False when a read fails.
  bool build(Database& database);

  SessionNo session() const { return session_; }
  const SessionRecord& sessionRecord() const { return current_; }
  const InstrumentList& instruments() const { return instruments_; }
  // The visible instruments in list order.
  const std::vector<TurnoverTableRow>& rows() const { return rows_; }
  int visibleCount() const { return static_cast<int>(rows_.size()); }
  int itemOfVisible(int k) const { return visibleItems_[static_cast<std::size_t>(k)]; }

  DataTable table() const override;

 private:
  const WindowParams& params_;
  SessionNo session_ = 0;
  SessionRecord current_;
  InstrumentList instruments_;
  std::vector<int> visibleItems_;
  std::vector<TurnoverTableRow> rows_;
};

}  // namespace meron
