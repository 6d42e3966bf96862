// The market's breadth kept with the database (MarketData) against counting every company anew
// from the quotation reads, on a demonstration database (splits, rights, a company leaving the
// floor) through a run of changes: sessions added, edited and deleted, a split, rights issued
// and quoted, companies added and deleted. After each change the kept breadth and A/D line must
// be exactly the counted ones, and only the companies the change touched are counted again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/market/market_data.h"
#include "analysis/market/session_columns_data.h"
#include "analysis/technical/split_adjustment.h"
#include "db/database.h"
#include "db/demo_database.h"
#include "db/sessions.h"
#include "support/small_market.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

using Breadth = MarketData::Breadth;

// The breadth as the A/D line's definition counts it, every company read anew.
struct Counted {
  int first = 0;
  std::vector<Breadth> breadth;
  std::vector<Real> line;
};

Counted countAnew(Database& db) {
  Counted out;
  const QuotedRange market = db.quotedRange(kWig);
  if (market.empty()) return out;
  out.first = market.first;
  out.breadth.assign(static_cast<std::size_t>(market.last - market.first + 1), Breadth{});
  auto count = [&](const std::vector<Real>& prices, int from, int to) {
    Real previous = prices[0];
    for (int t = from + 1; t <= to; ++t) {
      const Real price = prices[static_cast<std::size_t>(t - from)];
      if (isMissing(price)) continue;
      if (!isMissing(previous)) {
        Breadth& b = out.breadth[static_cast<std::size_t>(t - market.first)];
        if (price > previous)
          ++b.advances;
        else if (price < previous)
          ++b.declines;
        else
          ++b.unchanged;
      }
      previous = price;
    }
  };
  std::vector<Real> prices, turnovers;
  for (InstrumentNo no : db.companyOrder()) {
    const Company& company = *db.company(no);
    const QuotedRange own = db.quotedRange(no);
    const int from = std::max<int>(own.first, market.first);
    const int to = std::min<int>(own.last, market.last);
    if (own.first > 0 && from < to) {
      EXPECT_TRUE(db.series(no, from, to - from + 1, &prices, &turnovers));
      adjustForSplits(company, db.sessions(), prices, static_cast<SessionNo>(from), own.last);
      count(prices, from, to);
    }
    for (const CompanyEvent& e : company.events()) {
      if (e.kind != EventKind::Rights || e.rightsFirstSession <= 0 || e.rightsSessionCount <= 0)
        continue;
      const int last = e.rightsFirstSession + e.rightsSessionCount - 1;
      const int bFrom = std::max<int>(e.rightsFirstSession, market.first);
      const int bTo = std::min<int>(last, market.last);
      if (bFrom >= bTo) continue;
      EXPECT_TRUE(db.series(static_cast<InstrumentNo>(no + 1), bFrom, bTo - bFrom + 1, &prices,
                            &turnovers));
      adjustForSplits(company, db.sessions(), prices, static_cast<SessionNo>(bFrom), last);
      count(prices, bFrom, bTo);
    }
  }
  out.line.assign(out.breadth.size(), 0);
  for (std::size_t k = 1; k < out.line.size(); ++k) {
    const Breadth& b = out.breadth[k];
    const Real c = 100.0L * (b.advances - b.declines) / (b.unchanged + 1);
    out.line[k] = c > 0 ? out.line[k - 1] + std::sqrt(c) : out.line[k - 1] - std::sqrt(-c);
  }
  return out;
}

// The exchange turnover of every session as its definition sums it: every company's known
// turnovers, shares then rights blocks, company after company; unknown where none is known.
std::vector<Real> turnoversAnew(Database& db) {
  const int length = db.sessions().length();
  std::vector<Real> sums(static_cast<std::size_t>(length), kMissingValue);
  std::vector<Real> prices, turnovers;
  auto add = [&](InstrumentNo no, int first, int n) {
    EXPECT_TRUE(db.series(no, first, n, &prices, &turnovers));
    for (int k = 0; k < n; ++k) {
      const int s = first + k;
      const Real t = turnovers[static_cast<std::size_t>(k)];
      if (s < 1 || s > length || !db.sessions().exists(s) || isMissing(t)) continue;
      Real& sum = sums[static_cast<std::size_t>(s - 1)];
      sum = isMissing(sum) ? t : sum + t;
    }
  };
  for (int position = 0; position < db.companyCount(); ++position) {
    const Company& c = db.companyAt(position);
    const QuotedRange own = db.quotedRange(c.number());
    if (!own.empty()) add(c.number(), own.first, own.last - own.first + 1);
    for (const CompanyEvent& e : c.events())
      if (e.kind == EventKind::Rights && e.rightsSessionCount > 0)
        add(c.rightsNumber(), e.rightsFirstSession, e.rightsSessionCount);
  }
  return sums;
}

class MarketBreadthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoOptions options;
    options.companies = 8;
    options.sessions = 160;
    std::string why;
    ASSERT_TRUE(buildDemoDatabase(dir_.path(), options, &why)) << why;
    db_ = std::make_unique<Database>(dir_.path());
    ASSERT_EQ(db_->open(), Database::kOpened) << db_->problem();
    db_->folder().setDurable(false);
  }

  // The kept breadth, the A/D window's line and the counted ones agree exactly, and so do the
  // exchange turnovers of the session records and the summed ones; the number of companies the
  // update counted.
  int expectKeptIsCounted(const char* after) {
    SCOPED_TRACE(after);
    std::vector<Real> turnovers;
    std::vector<std::int32_t> orders;
    EXPECT_TRUE(db_->sessionTotals(1, db_->sessions().length(), &turnovers, &orders));
    EXPECT_EQ(turnovers, turnoversAnew(*db_));
    MarketData& market = MarketData::of(*db_);
    EXPECT_TRUE(market.updateBreadth());
    const int recounted = market.lastCounted();
    const Counted counted = countAnew(*db_);
    EXPECT_EQ(market.first(), counted.first);
    EXPECT_EQ(market.breadth(), counted.breadth);
    EXPECT_EQ(market.advanceDeclineLine(), counted.line);
    WindowParams params;
    params.kind = WindowKind::kAdvanceDecline;
    params.position = db_->sessions().lastSession();
    params.density = 3;
    params.param1 = 10;
    std::unique_ptr<AnalysisData> data = createAnalysisData(params, *db_);
    const auto* ad = dynamic_cast<const AdvanceDeclineData*>(data.get());
    EXPECT_NE(ad, nullptr);
    if (ad != nullptr) {
      EXPECT_EQ(ad->first(), counted.first);
      ConstReals line = ad->column(AdvanceDeclineData::kLine);
      EXPECT_EQ(std::vector<Real>(line.begin(), line.end()), counted.line);
    }
    return recounted;
  }

  // Session n as stored, to be stored again: its record and the quotations of every instrument.
  SessionEntry entryOf(int n) {
    SessionEntry entry;
    entry.number = static_cast<SessionNo>(n);
    entry.instruments = db_->instrumentList(false);
    EXPECT_TRUE(db_->loadSessionEntry(&entry));
    return entry;
  }

  // A new session after the last one, every instrument listed that day quoted at the price it
  // had, the first a little higher.
  void addNextSession() {
    const int last = db_->sessions().lastSession();
    SessionEntry entry = entryOf(last);
    SessionRecord record = entry.record;
    record.date = static_cast<DayNo>(record.date + 1);
    InstrumentList listed = entry.instruments;
    db_->filter(listed, ListPredicate::ListedAtDay, record.date);
    std::vector<std::int16_t> entered(entry.quotes.size(), 0);
    bool raised = false;
    for (std::size_t i = 0; i < entered.size(); ++i) {
      if (!listed.items[i].visible) continue;
      if (isMissing(entry.quotes[i].price)) entry.quotes[i].price = 10;
      if (!raised) entry.quotes[i].price += 1;
      raised = true;
      entered[i] = 1;
    }
    ASSERT_TRUE(db_->addSession(last + 1, record, entry.instruments, entry.quotes, entered));
  }

  testing::TempDir dir_{false};
  std::unique_ptr<Database> db_;
};

TEST_F(MarketBreadthTest, KeptBreadthIsTheCountedOneThroughEveryKindOfChange) {
  const int companies = db_->companyCount();
  EXPECT_EQ(expectKeptIsCounted("first use"), companies);
  EXPECT_EQ(expectKeptIsCounted("nothing changed"), 0);

  addNextSession();
  expectKeptIsCounted("a session added");

  // One company's price in a middle session changed: that company alone is counted again.
  {
    const int n = db_->sessions().lastSession() - 40;
    SessionEntry entry = entryOf(n);
    InstrumentList listed = entry.instruments;
    db_->filter(listed, ListPredicate::ListedAtDay, entry.record.date);
    std::vector<std::int16_t> changed(entry.quotes.size(), 0);
    for (std::size_t i = 0; i < entry.quotes.size(); ++i) {
      if (!listed.items[i].visible || isMissing(entry.quotes[i].price) ||
          (entry.instruments.items[i].number & 1))
        continue;
      entry.quotes[i].price *= 3;
      changed[i] = 1;
      break;
    }
    ASSERT_TRUE(db_->editSession(n, entry.record, listed, entry.quotes, changed));
    EXPECT_EQ(expectKeptIsCounted("a price edited"), 1);
  }

  ASSERT_TRUE(db_->deleteSession(db_->sessions().lastSession() - 10));
  expectKeptIsCounted("a middle session deleted");
  ASSERT_TRUE(db_->deleteSession(db_->sessions().lastSession()));
  expectKeptIsCounted("the last session deleted");

  // A split moves the boundary of one company's adjustment only.
  {
    const InstrumentNo first = db_->companyOrder().front();
    CompanyEvent split;
    split.kind = EventKind::Split;
    split.date = db_->sessions().dateOf(db_->sessions().lastSession() - 20);
    split.splitRatio = 4;
    ASSERT_TRUE(db_->addEvent(first, split));
    EXPECT_EQ(expectKeptIsCounted("a split added"), 1);
  }

  // A session moved to the day before, across the date of a split: no quotation changes, yet
  // the split now divides that session's price too.
  {
    const SessionIndex& sessions = db_->sessions();
    int m = sessions.lastSession() - 5;
    while (!(sessions.exists(m) && sessions.exists(m - 1) &&
             sessions.dateOf(m) - sessions.dateOf(m - 1) >= 2))
      --m;
    const InstrumentNo first = db_->companyOrder().front();
    CompanyEvent split;
    split.kind = EventKind::Split;
    split.date = sessions.dateOf(m);
    split.splitRatio = 2;
    ASSERT_TRUE(db_->addEvent(first, split));
    expectKeptIsCounted("a split on a session's day");
    SessionEntry entry = entryOf(m);
    entry.record.date = static_cast<DayNo>(entry.record.date - 1);
    InstrumentList listed = entry.instruments;
    db_->filter(listed, ListPredicate::ListedAtDay, entry.record.date);
    const std::vector<std::int16_t> unchanged(entry.quotes.size(), 0);
    ASSERT_TRUE(db_->editSession(m, entry.record, listed, entry.quotes, unchanged));
    EXPECT_GE(expectKeptIsCounted("a session moved across a split"), 1);
  }

  // Rights issued and quoted in two sessions.
  {
    const InstrumentNo second = db_->companyOrder()[1];
    const DayNo day = db_->sessions().dateOf(db_->sessions().lastSession());
    ASSERT_TRUE(db_->addRights(second, day, 1, 2, 5));
    expectKeptIsCounted("rights issued");
    addNextSession();
    addNextSession();
    expectKeptIsCounted("rights quoted");
  }

  // A company added and quoted, then another deleted.
  {
    ASSERT_TRUE(db_->addCompany("NOWA", 1000, 50, 10, 1, 0, false, 1));
    addNextSession();
    expectKeptIsCounted("a company added");
    ASSERT_TRUE(db_->deleteCompany(db_->companyOrder()[2]));
    EXPECT_EQ(expectKeptIsCounted("a company deleted"), 0);
  }
}

// Prices one unit of the last place apart before a 1:3 split: divided, some pairs become equal,
// and the kept breadth must count those as unchanged, as the divided prices say.
TEST(MarketBreadthPrecisionTest, PricesThatTheSplitMakesEqualCountAsUnchanged) {
  testing::SmallMarket market;
  const InstrumentNo a = market.addCompany("A");
  Real price = 1.75L;
  for (int n = 1; n <= 40; ++n) {
    market.addSession(n, 100, kMissingValue, {{a, testing::quote(price, 1000)}});
    price = std::nextafter(price, Real{2});
  }
  market.addSession(41, 100, kMissingValue, {{a, testing::quote(2, 1000)}});
  market.addSplit(a, testing::SmallMarket::dateOf(41), 3);
  ASSERT_TRUE(MarketData::of(market.db()).updateBreadth());
  const Counted counted = countAnew(market.db());
  int unchanged = 0;
  for (const Breadth& b : counted.breadth) unchanged += b.unchanged;
  EXPECT_GT(unchanged, 0);
  EXPECT_EQ(MarketData::of(market.db()).breadth(), counted.breadth);
  EXPECT_EQ(MarketData::of(market.db()).advanceDeclineLine(), counted.line);
}

// Price series of every awkward shape the counting meets, each a company of its own over a run
// of sessions that groups of four do not divide: prices crossing a binade back and forth,
// equal neighbours, sessions without a price alone and in runs, damaged and negative prices,
// and a split whose divided prices lie a few units of the last place apart.
TEST(MarketBreadthPatternTest, EveryShapeOfSeriesCountsAsItsDefinition) {
  testing::SmallMarket market;
  constexpr int kSessions = 157;
  std::mt19937_64 random(1999);
  std::uniform_real_distribution<double> unit(0, 1);
  struct Pattern {
    const char* name;
    std::function<Real(int)> price;  // kMissingValue for a session without a quotation
    bool split = false;              // 1:5 at session 120
  };
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const std::vector<Pattern> patterns = {
      {"random walk, a few gaps",
       [&, p = Real{40}](int) mutable {
         p *= 1 + (unit(random) - 0.5) * 0.04L;
         return unit(random) < 0.05 ? kMissingValue : p;
       }},
      {"across a binade", [&](int) { return 2 + (unit(random) - 0.5) * 0.02L; }},
      {"across a binade, gaps",
       [&](int) { return unit(random) < 0.3 ? kMissingValue : 2 + (unit(random) - 0.5) * 0.02L; }},
      {"equal neighbours", [&](int n) { return Real{7.25L} + (n / 3) % 2; }},
      {"every other gap", [&](int n) { return n % 2 == 0 ? kMissingValue : 10 + unit(random); }},
      {"runs of gaps",
       [&](int n) { return n % 11 < 6 ? kMissingValue : 3 + static_cast<Real>(unit(random)); }},
      {"damaged now and then",
       [&](int n) { return n % 7 == 3 ? nan : 5 + static_cast<Real>(unit(random)); }},
      {"negative", [&](int n) { return n % 5 == 0 ? 4 + unit(random) : -4 - unit(random); }},
      {"last places apart",
       [&, p = Real{1.75L}](int) mutable {
         p = unit(random) < 0.5 ? std::nextafter(p, Real{2}) : std::nextafter(p, Real{1});
         return p;
       },
       true},
      {"last places apart and wide steps",
       [&, p = Real{2.75L}](int) mutable {
         const double u = unit(random);
         p = u < 0.25   ? std::nextafter(p, Real{4})
             : u < 0.5  ? std::nextafter(p, Real{2})
             : u < 0.75 ? std::min<Real>(p * 1.01L, 3.9L)
                        : std::max<Real>(p * 0.99L, 2.1L);
         return p;
       },
       true},
  };
  std::vector<InstrumentNo> companies;
  for (const Pattern& pattern : patterns) companies.push_back(market.addCompany(pattern.name));
  for (int n = 1; n <= kSessions; ++n) {
    std::map<InstrumentNo, QuoteRecord> quotes;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      const Real price = patterns[i].price(n);
      if (!isMissing(price)) quotes[companies[i]] = testing::quote(price, 1000);
    }
    market.addSession(n, 100, kMissingValue, quotes);
  }
  for (std::size_t i = 0; i < patterns.size(); ++i)
    if (patterns[i].split) market.addSplit(companies[i], testing::SmallMarket::dateOf(120), 5);
  MarketData& kept = MarketData::of(market.db());
  ASSERT_TRUE(kept.updateBreadth());
  const Counted counted = countAnew(market.db());
  EXPECT_EQ(kept.breadth(), counted.breadth);
  EXPECT_EQ(kept.advanceDeclineLine(), counted.line);
  // Each company alone, so that a fault shows whose series it was.
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    testing::SmallMarket alone;
    const InstrumentNo no = alone.addCompany(patterns[i].name);
    for (int n = 1; n <= kSessions; ++n) {
      QuoteRecord q;
      ASSERT_TRUE(market.db().quoteOf(companies[i], n, &q));
      std::map<InstrumentNo, QuoteRecord> quotes;
      if (!isMissing(q.price) || q.price != q.price) quotes[no] = q;
      alone.addSession(n, 100, kMissingValue, quotes);
    }
    if (patterns[i].split) alone.addSplit(no, testing::SmallMarket::dateOf(120), 5);
    ASSERT_TRUE(MarketData::of(alone.db()).updateBreadth());
    EXPECT_EQ(MarketData::of(alone.db()).breadth(), countAnew(alone.db()).breadth)
        << patterns[i].name;
  }
}

TEST_F(MarketBreadthTest, TwoDatabasesKeepTheirOwnBreadth) {
  testing::TempDir copy{false};
  std::filesystem::copy(
      dir_.path(), copy.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  Database other(copy.path());
  ASSERT_EQ(other.open(), Database::kOpened) << other.problem();
  ASSERT_TRUE(MarketData::of(other).updateBreadth());
  const std::vector<Real> before = MarketData::of(other).advanceDeclineLine();

  addNextSession();
  expectKeptIsCounted("a session added to the first");
  ASSERT_TRUE(MarketData::of(other).updateBreadth());
  EXPECT_EQ(MarketData::of(other).lastCounted(), 0);
  EXPECT_EQ(MarketData::of(other).advanceDeclineLine(), before);
  EXPECT_EQ(MarketData::of(other).advanceDeclineLine(), countAnew(other).line);
  EXPECT_NE(MarketData::of(*db_).count(), MarketData::of(other).count());
}

}  // namespace
}  // namespace meron
