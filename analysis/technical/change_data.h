// The data object of the change table and the change chart (window kinds 23 and 24): how far
// each instrument's price and turnover moved from session c - n to session c, c being the
// window's `position` and n its `param1`. It holds the session records of c and c - n (blank
// where the number is out of range or has no session), the instruments listed on the day of c
// and their quotations of both sessions, the older ones split-adjusted to the share basis of c.
//
// rows() gives WIG, WIG20, then every visible instrument in list order. The WIG row carries
// the exchange turnover and its change; the WIG20 row has no turnover. maxChange() and
// minChange() span 0 and every known price change of those rows; when nothing widens them the
// range is -10 ... 10, so that a chart always has a scale.
#pragma once

#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "db/instrument_list.h"
#include "db/quote_record.h"
#include "db/session_record.h"

namespace meron {

class Database;

struct ChangeRow {
  InstrumentNo instrument = kNoInstrument;  // 96 and 98 for the index rows
  std::string name;
  Real price = kMissingValue;           // the index value for the index rows
  Real change = kMissingValue;          // percent, from c - n to c
  Real turnover = kMissingValue;        // the exchange turnover in the WIG row
  Real turnoverChange = kMissingValue;  // percent, from c - n to c
};

class ChangeData : public AnalysisData {
 public:
  static constexpr int kDefaultSpan = 5;
  static constexpr Real kFallbackRange = 10;

  explicit ChangeData(const WindowParams& params) : params_(params) {}
  // False when the market totals cannot be brought up to date or a read fails.
  bool build(Database& database);

  SessionNo session() const { return session_; }
  int span() const { return span_; }
  const SessionRecord& sessionRecord() const { return current_; }
  const SessionRecord& backRecord() const { return back_; }
  const InstrumentList& instruments() const { return instruments_; }
  int visibleCount() const { return static_cast<int>(visibleItems_.size()); }
  int itemOfVisible(int k) const { return visibleItems_[static_cast<std::size_t>(k)]; }
  const std::vector<QuoteRecord>& quotes() const { return quotes_; }
  const std::vector<QuoteRecord>& backQuotes() const { return backQuotes_; }
  Real maxChange() const { return maxChange_; }
  Real minChange() const { return minChange_; }

  ChangeRow wigRow() const;
  ChangeRow wig20Row() const;
  ChangeRow instrumentRow(int k) const;  // visible item k
  // WIG, WIG20, then the visible instruments.
  std::vector<ChangeRow> rows() const;

  DataTable table() const override;

 private:
  ChangeRow indexRow(InstrumentNo index) const;

  const WindowParams& params_;
  SessionNo session_ = 0;
  int span_ = kDefaultSpan;
  SessionRecord current_, back_;
  InstrumentList instruments_;
  std::vector<int> visibleItems_;
  std::vector<QuoteRecord> quotes_, backQuotes_;
  Real maxChange_ = kFallbackRange, minChange_ = -kFallbackRange;
};

}  // namespace meron
