// A small database for the analysis tests, built through the stores' own operations: companies,
// corporate events, and sessions with their quotations, each session dated one day after the
// day before it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "db/database.h"
#include "db/quote_record.h"
#include "db/session_record.h"
#include "db/sessions.h"
#include "support/temp_dir.h"

namespace meron::testing {

// A quotation for SmallMarket::addSession.
inline QuoteRecord quote(Real price, Real turnover, std::int16_t note = kNoNote) {
  return QuoteRecord{price, turnover, note};
}

class SmallMarket {
 public:
  SmallMarket();
  Database& db() { return *db_; }
  const std::string& path() const { return dir_.path(); }

  // The date of session n: a fixed day of 1995 plus n.
  static DayNo dateOf(int n);

  // A company entering on day 0; returns its number.
  InstrumentNo addCompany(const std::string& name);
  // A split 1:ratio on `date`.
  void addSplit(InstrumentNo company, DayNo date, int ratio);
  void addRights(InstrumentNo company, DayNo date, int ratioA, int ratioB, Real issuePrice);
  void rightsLeave(InstrumentNo company, DayNo date);

  // Session n with the index values, the quotations of the given instruments and the number of
  // orders of the session.
  void addSession(int n, Real wig, Real wig20, const std::map<InstrumentNo, QuoteRecord>& quotes,
                  std::int32_t orders = kUnknownCount);

 private:
  TempDir dir_;
  std::unique_ptr<Database> db_;
};

}  // namespace meron::testing
