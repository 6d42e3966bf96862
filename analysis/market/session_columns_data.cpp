/*
 * Holds per-session values for three charts in five columns cut from one memory block, and sets
 * the value axis over the sessions in view. Each build() fixes the session range with allocate()
 * and then copies its series into the columns. Two of the classes derive averages in compute(),
 * reading source columns that they leave intact, so it can be repeated after a parameter change.
 * The comparison instead rewrites its columns in layout(), from prices it keeps apart, because its
 * base depends on which sessions are visible. Every layout() calls layoutVisible() before
 * visibleRange(), which relies on its result.
 */
#include "analysis/market/session_columns_data.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "analysis/market/market_data.h"
#include "analysis/technical/split_adjustment.h"
#include "db/company.h"
#include "db/database.h"
#include "db/sessions.h"
#include "util/messages.h"
#include "util/scale.h"
#include "util/value_math.h"

namespace meron {

namespace {

bool isShares(InstrumentNo no) { return no >= kFirstCompany && (no & 1) == 0; }

// The prices of `no` over sessions first ... first + count - 1, unknown where nothing is
// stored; a company's shares split-adjusted to session `upTo`. A share whose company is missing
// is FATAL `missingCompany`.
bool readPrices(Database& db, InstrumentNo no, int first, int count, int upTo, int missingCompany,
                std::vector<Real>& prices) {
  // Stays null for anything but a company's shares, and so also decides below whether prices are
  // adjusted.
  const Company* company = nullptr;
  if (isShares(no)) {
    company = db.company(no);
    if (company == nullptr) FatalError(missingCompany);
  }
  // The prices alone are read.
  prices.resize(static_cast<std::size_t>(std::max(count, 0)));
  if (!db.readSeries(no, first, count, {prices.data()})) return false;
  if (company != nullptr)
    adjustForSplits(*company, db.sessions(), prices, static_cast<SessionNo>(first), upTo);
  return true;
}

}  // namespace

// ---- SessionColumnsData ----

bool SessionColumnsData::allocate(int first, int count) {
  first_ = first;
  count_ = std::max(count, 0);
  block_.reset();
  // The columns are views into block_, so they are emptied together with it; an empty range leaves
  // them with no elements.
  columns_ = {};
  if (count_ == 0) return true;
  const std::size_t n = static_cast<std::size_t>(count_);
  block_.reset(new (std::nothrow) Real[n * kColumnCount]);
  if (!block_) {
    // With the count back at 0, containsSession() is false for every session and valueAt() never
    // reaches the absent block.
    count_ = 0;
    return false;
  }
  std::fill(block_.get(), block_.get() + n * kColumnCount, kMissingValue);
  // Column c starts at element c * n: with 100 sessions, column 3 takes elements 300 to 399.
  for (int c = 0; c < kColumnCount; ++c)
    columns_[static_cast<std::size_t>(c)] = {block_.get() + c * n, n};
  return true;
}

Real SessionColumnsData::valueAt(int c, int session) const {
  // column() does not check its index, so both the column and the session are checked here first.
  if (c < 0 || c >= kColumnCount || !containsSession(session)) return kMissingValue;
  return column(c)[static_cast<std::size_t>(session - first_)];
}

DataTable SessionColumnsData::tableOf(std::initializer_list<ListedColumn> listed) const {
  DataTable table;
  table.columns = {{"session", ValueKind::kSession}, {"date", ValueKind::kSessionDate}};
  for (const ListedColumn& c : listed) table.columns.push_back({c.name, ValueKind::kReal});
  // The range may run past the window's session; those later sessions are not listed.
  for (int session = first_; session < first_ + count_ && session <= params_.position; ++session) {
    std::vector<DataCell> row = {static_cast<Real>(session), static_cast<Real>(session)};
    for (const ListedColumn& c : listed) row.emplace_back(valueAt(c.column, session));
    table.rows.push_back(std::move(row));
  }
  return table;
}

void SessionColumnsData::layoutVisible(const PlotSize& plot) {
  visible_ = visibleSessions(first_, count_, params_.position, params_.density, plot.width);
}

bool SessionColumnsData::visibleRange(int c, Real& lo, Real& hi) const {
  bool any = false;
  ConstReals values = column(c);
  // Turns session numbers into positions in the column, which starts at first_.
  for (int k = visible_.first - first_, end = k + visible_.count; k < end; ++k) {
    const Real v = values[static_cast<std::size_t>(k)];
    if (isMissing(v)) continue;
    // The first known value seeds both ends. If there is none, lo and hi are left untouched, so
    // callers must test the result before using them.
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
  return any;
}

// ---- RelativeStrengthData ----

bool RelativeStrengthData::build(Database& db) {
  const QuotedRange range = db.quotedRange(params().instrument);
  // A single quoted session counts as no data. allocate(0, 0) returns true, so the build succeeds
  // with an empty chart.
  if (range.empty() || range.first < 1 || range.first >= range.last) return allocate(0, 0);
  const int count = range.last - range.first + 1;
  if (!allocate(range.first, count)) return false;
  std::vector<Real> prices;
  const InstrumentNo instruments[] = {params().instrument, params().instrument2};
  const int columns[] = {kPriceA, kPriceB};
  for (int i = 0; i < 2; ++i) {
    // B is read over A's sessions as well, so equal positions in the two columns mean the same
    // session; B is unknown where it has no price.
    if (!readPrices(db, instruments[i], range.first, count, params().position, 95, prices))
      return false;
    std::copy(prices.begin(), prices.end(), column(columns[i]).begin());
  }
  return true;
}

void RelativeStrengthData::compute() {
  if (count() == 0) return;
  // kStrength holds the average of A only until the loop below divides it in place. Both averages
  // start again from the price columns, so a second compute() does not divide twice.
  simpleAverage(column(kPriceA), column(kStrength), params().param1);
  simpleAverage(column(kPriceB), column(kAverageB), params().param1);
  Reals strength = column(kStrength);
  ConstReals averageB = column(kAverageB);
  for (std::size_t k = 0; k < strength.size(); ++k) {
    if (isMissing(strength[k])) continue;
    // An average of 50 for A and 40 for B gives 1.25. Where B's average is unknown or 0 the result
    // is unknown, not a division by zero.
    strength[k] =
        !isMissing(averageB[k]) && averageB[k] != 0 ? strength[k] / averageB[k] : kMissingValue;
  }
}

void RelativeStrengthData::layout(const PlotSize& plot) {
  layoutVisible(plot);
  if (!visibleRange(kStrength, lower_, upper_)) {
    lower_ = 0;
    upper_ = 1;
  } else if (lower_ == upper_) {
    // A flat line at 1.25 gets an axis from 1.25 to 2.25 and so lies on its lower edge.
    upper_ = lower_ + 1;
  }
}

// ---- ComparisonData ----

bool ComparisonData::build(Database& db) {
  // The columns are about to be filled with undivided prices, so the bases must say so.
  base_ = {1, 1, 1};
  const InstrumentNo instruments[] = {params().instrument, params().instrument2,
                                      params().instrument3};
  int first = 0;
  int last = 0;
  for (InstrumentNo no : instruments) {
    const QuotedRange r = db.quotedRange(no);
    // Skips an instrument without quotations. Accepted ranges start at 1 or later, which leaves 0
    // free to mean that no first session has been found yet.
    if (r.first < 1 || r.last < r.first) continue;
    first = first == 0 ? r.first : std::min<int>(first, r.first);
    last = std::max<int>(last, r.last);
  }
  if (first == 0) first = 1;
  // The range is the union of the three, stretched to the window's session: 10 to 90 and 5 to 80
  // with position 100 give 5 to 100.
  last = std::max<int>(last, params().position);
  // Possible only when none of the three is quoted and the window's session is below 1, since
  // otherwise last is at least first.
  if (last < first) FatalError(96);
  const int count = last - first + 1;
  if (!allocate(first, count)) return false;
  for (int i = 0; i < 3; ++i) {
    std::vector<Real>& prices = prices_[static_cast<std::size_t>(i)];
    if (!readPrices(db, instruments[i], first, count, params().position, 95, prices)) return false;
    std::copy(prices.begin(), prices.end(), column(i).begin());
  }
  return true;
}

void ComparisonData::normalise(int i, Real base) {
  // Remembered for divisor() and for layout(), which uses it to tell which columns still need
  // restoring.
  base_[static_cast<std::size_t>(i)] = base;
  const std::vector<Real>& prices = prices_[static_cast<std::size_t>(i)];
  Reals values = column(i);
  // Divided from the prices as read, not step by step, so the base reads exactly 1 and the
  // nominal mode gives back exactly the stored prices.
  for (std::size_t k = 0; k < values.size(); ++k)
    values[k] = isMissing(prices[k]) ? kMissingValue : base == 1 ? prices[k] : prices[k] / base;
}

void ComparisonData::layout(const PlotSize& plot) {
  layoutVisible(plot);
  const bool percentage = params().param1 != 0;
  // A base must be above 0, as the column is divided by it.
  auto usable = [](Real price) { return !isMissing(price) && price > 0; };
  if (percentage && visibleCount() > 0) {
    const int from = firstVisible() - first();
    const int to = from + visibleCount();
    // The first visible position where all three have a usable price. If they begin at positions
    // 10, 12 and 15 without gaps, it is 15, and all three columns read 1 there. It moves as the
    // visible sessions change, so it is found again at each layout.
    int common = -1;
    for (int k = from; k < to && common < 0; ++k) {
      const auto row = static_cast<std::size_t>(k);
      if (usable(prices_[0][row]) && usable(prices_[1][row]) && usable(prices_[2][row])) common = k;
    }
    for (int i = 0; i < 3; ++i) {
      const std::vector<Real>& prices = prices_[static_cast<std::size_t>(i)];
      int base = common;
      // Runs only when no common position was found; each instrument then starts from its own
      // first usable visible price, and the three may read 1 at different sessions.
      for (int k = from; k < to && base < 0; ++k)
        if (usable(prices[static_cast<std::size_t>(k)])) base = k;
      // An instrument with no price to start from keeps what its column holds.
      if (base >= 0) normalise(i, prices[static_cast<std::size_t>(base)]);
    }
  } else if (!percentage) {
    // A column with base 1 already holds its prices, so only the divided ones are rewritten.
    for (int i = 0; i < 3; ++i)
      if (base_[static_cast<std::size_t>(i)] != 1) normalise(i, 1);
  }

  bool any = false;
  for (int i = 0; i < 3; ++i) {
    Real lo = 0, hi = 0;
    if (!visibleRange(i, lo, hi)) continue;
    // One axis serves all three, so it spans the lowest and highest of their visible values.
    lower_ = any ? std::min(lower_, lo) : lo;
    upper_ = any ? std::max(upper_, hi) : hi;
    any = true;
  }
  if (!any || (lower_ == 0 && upper_ == 0)) {
    // Nothing known, or every visible value 0: a flat line at the bottom of a usable axis.
    lower_ = 0;
    upper_ = 1;
  } else if (lower_ == upper_) {
    // A flat line at 50 gets an axis from 45 to 55.
    lower_ *= 0.9L;
    upper_ *= 1.1L;
  } else {
    upper_ = niceUpper(upper_);
    lower_ = niceLower(lower_);
  }
}

// ---- AdvanceDeclineData ----

bool AdvanceDeclineData::build(Database& db) {
  // The breadth is the market's, kept with the database and counted again only where it
  // changed; the object takes its line.
  MarketData& market = MarketData::of(db);
  // Must come before the range and the line are taken from market below, so that they reflect the
  // updated counts.
  if (!market.updateBreadth()) return false;
  if (!allocate(market.first(), market.count())) return false;
  // A copy, so this object's counters stay those of its own build.
  breadth_ = market.breadth();
  std::copy(market.advanceDeclineLine().begin(), market.advanceDeclineLine().end(),
            column(kLine).begin());
  return true;
}

void AdvanceDeclineData::compute() {
  if (count() == 0) return;
  // Reads the line and writes a separate column, so a new length can be applied without building
  // again.
  simpleAverage(column(kLine), column(kAverage), params().param1);
}

void AdvanceDeclineData::layout(const PlotSize& plot) {
  layoutVisible(plot);
  if (!visibleRange(kLine, lower_, upper_)) {
    lower_ = 0;
    upper_ = 100;
  } else if (lower_ == upper_) {
    // Widened before the rounding below: a line flat at 40 first becomes 39 to 41, and both ends
    // are then rounded outwards.
    lower_ -= 1;
    upper_ += 1;
  }
  upper_ = niceUpper(upper_);
  lower_ = niceLower(lower_);
}

// ---- Tables ----

DataTable RelativeStrengthData::table() const {
  return tableOf(
      {{"price_a", kPriceA}, {"price_b", kPriceB}, {"average_b", kAverageB}, {"rs", kStrength}});
}

// The columns hold whatever the last layout() left, so in percentage mode the listed values depend
// on the sessions then visible.
DataTable ComparisonData::table() const { return tableOf({{"a", 0}, {"b", 1}, {"c", 2}}); }

DataTable AdvanceDeclineData::table() const {
  return tableOf({{"ad_line", kLine}, {"ad_average", kAverage}});
}

}  // namespace meron
