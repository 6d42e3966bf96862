// The data object of the session table (window kind 4): one session c (the window's
// `position`) seen against the session before it and the one ten numbers back. It holds the
// session records of c, c - 1 and c - 10 (blank where the number is out of range or has no
// session), the instrument list filtered to the instruments listed on the day of c (none when
// c has no session), and for those the quotations of the three sessions, the older two
// split-adjusted to the share basis of c. Rights and the indices are never adjusted.
//
// rows() gives what the table lists: WIG, WIG20, then every visible instrument in list order,
// with the changes worked out through ValueChangePercent, so an unknown or zero base gives an
// unknown change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "db/instrument_list.h"
#include "db/quote_record.h"
#include "db/session_record.h"

namespace meron {

class Database;

struct SessionTableRow {
  InstrumentNo instrument = kNoInstrument;  // 96 and 98 for the index rows
  std::string name;
  Real price = kMissingValue;  // the index value for the index rows
  std::int16_t note = kNoNote;
  Real change = kMissingValue;  // percent, from c - 1 to c
  Real previousPrice = kMissingValue;
  std::int16_t previousNote = kNoNote;
  Real turnover = kMissingValue;          // the exchange turnover in the WIG row, none in WIG20's
  Real tenSessionChange = kMissingValue;  // percent, from c - 10 to c
};

class SessionTableData : public AnalysisData {
 public:
  static constexpr int kLookBack = 10;

  explicit SessionTableData(const WindowParams& params) : params_(params) {}
  // False when the market totals cannot be brought up to date or a read fails.
  bool build(Database& database);

  SessionNo session() const { return session_; }
  const SessionRecord& sessionRecord() const { return current_; }
  const SessionRecord& previousRecord() const { return previous_; }
  const SessionRecord& tenBackRecord() const { return tenBack_; }
  const InstrumentList& instruments() const { return instruments_; }
  int visibleCount() const { return static_cast<int>(visibleItems_.size()); }
  // The index in instruments().items of visible item k.
  int itemOfVisible(int k) const { return visibleItems_[static_cast<std::size_t>(k)]; }
  // The quotations of c, c - 1 and c - 10, one per visible item in list order.
  const std::vector<QuoteRecord>& quotes() const { return quotes_; }
  const std::vector<QuoteRecord>& previousQuotes() const { return previousQuotes_; }
  const std::vector<QuoteRecord>& tenBackQuotes() const { return tenBackQuotes_; }

  SessionTableRow wigRow() const;
  SessionTableRow wig20Row() const;
  SessionTableRow instrumentRow(int k) const;  // visible item k
  // WIG, WIG20, then the visible instruments.
  std::vector<SessionTableRow> rows() const;

  DataTable table() const override;

 private:
  SessionTableRow indexRow(InstrumentNo index) const;

  const WindowParams& params_;
  SessionNo session_ = 0;
  SessionRecord current_, previous_, tenBack_;
  InstrumentList instruments_;
  std::vector<int> visibleItems_;
  std::vector<QuoteRecord> quotes_, previousQuotes_, tenBackQuotes_;
};

}  // namespace meron
