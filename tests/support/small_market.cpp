/*
 * Builds a database in a temporary folder and fills it through Database's own operations, each
 * checked with EXPECT. Companies come first, since addSession matches quotations against the
 * instrument list as it stands at that moment. Dates derive from session numbers through dateOf.
 */
#include "support/small_market.h"

#include <gtest/gtest.h>

#include <vector>

#include "util/calendar.h"

namespace meron::testing {

SmallMarket::SmallMarket() {
  std::string why;
  // The empty database must be on disk before it can be opened. ASSERT macros cannot be used in a
  // constructor, hence EXPECT.
  EXPECT_TRUE(Database::installEmpty(dir_.path(), &why)) << why;
  db_ = std::make_unique<Database>(dir_.path());
  EXPECT_EQ(db_->open(), Database::kOpened) << db_->problem();
}

// Session 3 falls on 4 January 1995.
DayNo SmallMarket::dateOf(int n) { return static_cast<DayNo>(dayNo(1, 1, 1995) + n); }

InstrumentNo SmallMarket::addCompany(const std::string& name) {
  // Read before the company is added, because the next free number moves on afterwards.
  const InstrumentNo no = static_cast<InstrumentNo>(db_->nextCompanyNumber());
  EXPECT_TRUE(db_->addCompany(name, 1000000, 50, 10, 1, 0, false, 1));
  return no;
}

void SmallMarket::addSplit(InstrumentNo company, DayNo date, int ratio) {
  CompanyEvent split;
  split.kind = EventKind::Split;
  split.date = date;
  split.splitRatio = static_cast<std::int16_t>(ratio);
  EXPECT_TRUE(db_->addEvent(company, split));
}

void SmallMarket::addRights(InstrumentNo company, DayNo date, int ratioA, int ratioB,
                            Real issuePrice) {
  EXPECT_TRUE(db_->addRights(company, date, static_cast<std::int16_t>(ratioA),
                             static_cast<std::int16_t>(ratioB), issuePrice));
}

void SmallMarket::rightsLeave(InstrumentNo company, DayNo date) {
  EXPECT_TRUE(db_->rightsLeave(company, date));
}

void SmallMarket::addSession(int n, Real wig, Real wig20,
                             const std::map<InstrumentNo, QuoteRecord>& quotes,
                             std::int32_t orders) {
  SessionRecord record;
  record.date = dateOf(n);
  record.wig = wig;
  record.wig20 = wig20;
  record.orders = orders;
  const InstrumentList list = db_->instrumentList(false);
  // records and entered run parallel to the instrument list. An instrument without a quotation
  // keeps a default record and the mark 0, and a quotation for a number not in the list is passed
  // over.
  std::vector<QuoteRecord> records(list.items.size());
  std::vector<std::int16_t> entered(list.items.size(), 0);
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const auto q = quotes.find(list.items[i].number);
    if (q == quotes.end()) continue;
    records[i] = q->second;
    entered[i] = 1;
  }
  EXPECT_TRUE(db_->addSession(n, record, list, records, entered));
}

}  // namespace meron::testing
