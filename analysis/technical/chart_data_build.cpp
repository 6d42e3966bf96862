// ChartData::build: the quotation series of the window's instrument from the database.
#include <algorithm>
#include <vector>

#include "analysis/technical/chart_data.h"
#include "analysis/technical/split_adjustment.h"
#include "db/database.h"
#include "db/sessions.h"
#include "util/messages.h"
#include "util/value_math.h"

namespace meron {

namespace {

bool isIndex(InstrumentNo no) { return no == kWig || no == kWig20; }
bool isRights(InstrumentNo no) { return no >= kFirstCompany && (no & 1) != 0; }

// The i-th Rights event of the company, in list order; null when there are fewer.
const CompanyEvent* rightsIssue(const Company& company, int i) {
  for (const CompanyEvent& e : company.events()) {
    if (e.kind != EventKind::Rights) continue;
    if (i-- == 0) return &e;
  }
  return nullptr;
}

// Reads prices, turnovers and notes of sessions first .. first + count - 1 straight into the
// rows, every row of them written.
bool readRows(Database& db, InstrumentNo no, QuoteSeries& series) {
  if (series.count() == 0) return true;
  return db.readSeries(no, series.first(), series.count(),
                       {series.prices().data(), series.turnovers().data(), series.notes().data()});
}

}  // namespace

bool ChartData::build(Database& database) {
  const InstrumentNo no = params_.instrument;
  int count = 1;
  if (isRights(no)) {
    const Company* company = database.company(no);
    if (company == nullptr) FatalError(83);
    count = company->rightsIssueCount();
  }
  if (!makeSeries(count)) return false;
  for (int i = 0; i < count; ++i) {
    QuoteSeries& s = series_[static_cast<std::size_t>(i)];
    // Every load brings the market totals up to date first: the WIG turnover depends on them.
    if (!database.ensureMarketTotals()) return false;
    const bool loaded = isIndex(no)    ? loadIndex(database, s)
                        : isRights(no) ? loadRights(database, i, s)
                                       : loadShares(database, s);
    if (!loaded) return false;
  }
  adjustForSplits(database);
  deriveVolumes();
  return true;
}

bool ChartData::loadIndex(Database& database, QuoteSeries& series) {
  const SessionIndex& sessions = database.sessions();
  const SessionNo first = sessions.firstSession();
  const int count = first == 0 ? 0 : sessions.lastSession() - first + 1;
  // The volumes are derived afterwards.
  if (!series.allocate(first, count, false)) return false;
  return readRows(database, params_.instrument, series);
}

bool ChartData::loadShares(Database& database, QuoteSeries& series) {
  const InstrumentNo no = params_.instrument;
  if (no < kFirstCompany) FatalError(85);
  if (database.company(no) == nullptr) FatalError(84);
  const QuotedRange range = database.quotedRange(no);
  const int count = range.empty() ? 0 : range.last - range.first + 1;
  if (!series.allocate(range.first, count, false)) return false;
  return readRows(database, no, series);
}

bool ChartData::loadRights(Database& database, int issue, QuoteSeries& series) {
  const InstrumentNo no = params_.instrument;
  const Company* company = database.company(no);
  if (company == nullptr) FatalError(84);
  const CompanyEvent* rights = rightsIssue(*company, issue);
  if (rights == nullptr) FatalError(86);
  if (!series.allocate(rights->rightsFirstSession, rights->rightsSessionCount, true)) return false;
  series.rights =
      RightsTerms{rights->rightsRatioA, rights->rightsRatioB, finiteOrMissing(rights->issuePrice)};
  // Blocks of different issues never share a session, so the range reads this block alone.
  if (!readRows(database, no, series)) return false;
  if (series.count() == 0) return true;
  // The shares' prices alone.
  return database.readSeries(company->number(), series.first(), series.count(),
                             {series.underlying().data()});
}

void ChartData::adjustForSplits(Database& database) {
  const InstrumentNo no = params_.instrument;
  if (isIndex(no)) return;
  const Company* company = database.company(no);
  if (isRights(no)) {
    if (company == nullptr) FatalError(98);
  } else {
    if (series_.size() > 1) FatalError(87);
    if (company == nullptr) FatalError(88);
  }
  for (QuoteSeries& s : series_) {
    Reals prices = isRights(no) ? s.underlying() : s.prices();
    meron::adjustForSplits(*company, database.sessions(), prices, s.first(), params_.position);
  }
}

}  // namespace meron
