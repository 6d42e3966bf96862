/*
 * Makes up monthly financial statements for the companies of a database and stores them company by
 * company. addDemoFinancials works out the months to cover, gives each company a size and a seed,
 * and has a StatementMaker produce one record a month. The maker draws the month's flows, adds
 * them to the year's totals, then sets the stocks and balances the sheet through one item left as
 * the remainder. Months have to be made in order, since totals, trend, stock levels and the random
 * sequence carry over from one to the next.
 */
#include "db/demo_financials.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "db/database.h"
#include "db/financial_store.h"
#include "util/calendar.h"

namespace meron {

namespace {

// These turn a number within the monthly, quarterly or half-year values into an index of the
// record. One index can be a flow for an enterprise and a stock for a bank, as K(6) is here, so
// isFlow and usesValue are also told the kind of company.
constexpr int M(int nn) { return monthlyValue(nn); }
constexpr int K(int nn) { return quarterlyValue(nn); }
constexpr int H(int nn) { return halfYearValue(nn); }

// The same small generator as the rest of the demonstration: the same sequence everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  double uniform() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The shift keeps the top 53 bits, which a double holds exactly, so the result is at least 0
    // and always below 1.
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  }
  double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint64_t state_;
};

// Whole thousands of złoty: sums and differences of them are exact.
Real thousands(double zloty) { return static_cast<Real>(std::llround(zloty / 1000.0)) * 1000; }

// One company's figures: the flows of each month on their own, accumulated from January, and
// the stocks at each month's end.
class StatementMaker {
 public:
  StatementMaker(bool bank, double scale, std::uint64_t seed)
      : bank_(bank), scale_(scale), random_(seed) {}

  // The record of `month`, the months before it in its year made first (call in month order).
  FinancialRecord next(int month) {
    // January has month % 12 == 0 and starts the totals again; trend_ and levels_ run on across
    // the year's end.
    if (month % 12 == 0 || !started_) yearToDate_.fill(0);
    started_ = true;
    FinancialRecord flows;
    flows.fill(0);
    // The season peaks at about 1.15 in April (3 * 0.52 is close to a quarter turn) and is lowest,
    // about 0.85, in October.
    double season = 1.0 + 0.15 * std::sin(static_cast<double>(month % 12) * 0.52);
    // The factor averages 1.0075, so revenue tends to grow by some 9% a year.
    trend_ *= random_.between(0.995, 1.02);
    double revenue = scale_ * trend_ * season * random_.between(0.9, 1.1);
    if (bank_)
      bankFlows(flows, revenue);
    else
      enterpriseFlows(flows, revenue);
    for (int i = 0; i < kFinancialValues; ++i)
      if (isFlow(i, bank_))
        yearToDate_[static_cast<std::size_t>(i)] += flows[static_cast<std::size_t>(i)];
    // The stocks and the blanks go into a copy. Blanking yearToDate_ itself would lose flows that
    // a later month's record still has to carry.
    FinancialRecord record = yearToDate_;
    // The stocks come after the totals because balancing the sheet reads M(2), the profit of the
    // year so far.
    if (bank_)
      bankStocks(record);
    else
      enterpriseStocks(record);
    // What the month's record carries; the rest is blank.
    for (int i = 0; i < kFinancialValues; ++i)
      if (i >= valuesCarriedBy(month) || !usesValue(i, bank_))
        record[static_cast<std::size_t>(i)] = kMissingValue;
    return record;
  }

 private:
  // Each call takes one number from the sequence, so adding, removing or moving a call changes the
  // figures that follow.
  Real part(double revenue, double lo, double hi) {
    return thousands(revenue * random_.between(lo, hi));
  }

  void enterpriseFlows(FinancialRecord& f, double revenue) {
    f[M(0)] = thousands(revenue);
    f[K(6)] = part(revenue, 0.70, 0.82);
    f[H(43)] = f[M(0)] - f[K(6)];
    f[H(44)] = part(revenue, 0.02, 0.05);
    f[H(45)] = part(revenue, 0.03, 0.06);
    f[H(46)] = part(revenue, -0.01, 0.015);
    f[H(47)] = part(revenue, 0.0, 0.005);
    f[H(48)] = part(revenue, 0.002, 0.01);
    f[K(9)] = part(revenue, 0.005, 0.02);
    f[H(49)] = part(revenue, 0.0, 0.004);
    f[H(50)] = part(revenue, 0.0, 0.006);
    f[K(8)] = f[K(9)] + f[H(49)] + f[H(50)];
    f[K(7)] = f[H(47)] + f[H(48)];
    // In thousands, with revenue 10000 and K(6) 7500, H(43) is 2500; taking off H(44) 300, H(45)
    // 400 and K(8) 100 and adding H(48) 50 gives 1750, when H(46) and H(47) are 0.
    f[K(10)] = f[H(43)] - f[H(44)] - f[H(45)] + f[H(46)] + f[H(47)] + f[H(48)] - f[K(8)];
    f[H(51)] = part(revenue, 0.0, 0.004);
    f[H(52)] = part(revenue, 0.0, 0.004);
    f[K(11)] = f[H(51)] - f[H(52)];
    f[M(1)] = f[K(10)] + f[H(51)] - f[H(52)];
    // Tax is worked out month by month: a month with a loss adds nothing and does not reduce what
    // earlier months added.
    f[K(12)] = f[M(1)] > 0 ? thousands(static_cast<double>(f[M(1)]) * 0.4) : 0;
    f[K(13)] = part(revenue, 0.0, 0.003);
    f[M(2)] = f[M(1)] - f[K(12)] - f[K(13)];
    f[K(5)] = part(revenue, 0.02, 0.08);
    // Sources and uses of funds.
    f[H(18)] = part(revenue, 0.02, 0.04);
    f[H(19)] = part(revenue, 0.0, 0.005);
    f[H(20)] = part(revenue, 0.0, 0.003);
    f[H(17)] = f[M(2)] + f[H(18)] + f[H(19)] + f[H(20)];
    f[H(22)] = part(revenue, 0.0, 0.04);
    f[H(23)] = part(revenue, 0.0, 0.005);
    f[H(24)] = part(revenue, 0.0, 0.005);
    f[H(25)] = part(revenue, 0.0, 0.01);
    f[H(21)] = f[H(22)] + f[H(23)] + f[H(24)] + f[H(25)];
    f[H(26)] = part(revenue, 0.0, 0.005);
    f[H(27)] = f[H(17)] + f[H(21)] + f[H(26)];
    f[H(28)] = f[M(2)] < 0 ? -f[M(2)] : 0;
    f[H(29)] = part(revenue, 0.0, 0.003);
    f[H(30)] = part(revenue, 0.0, 0.01);
    f[H(31)] = part(revenue, 0.0, 0.02);
    f[H(32)] = part(revenue, 0.0, 0.004);
    f[H(33)] = part(revenue, 0.0, 0.001);
    f[H(34)] = part(revenue, 0.0, 0.002);
    f[H(35)] = part(revenue, 0.0, 0.005);
    f[H(36)] = f[H(28)] + f[H(29)] + f[H(30)] + f[H(31)] + f[K(5)] + f[H(32)] + f[H(33)] +
               f[H(34)] + f[H(35)];
    f[H(37)] = f[H(27)] - f[H(36)];
    f[H(38)] = part(revenue, -0.02, 0.02);
    f[H(39)] = part(revenue, -0.02, 0.02);
    f[H(40)] = part(revenue, -0.02, 0.02);
    // H(41) takes the remainder, so H(38) to H(41) add up to H(37). Being plain sums, such
    // equalities also hold for the totals of several months.
    f[H(41)] = f[H(37)] - f[H(38)] - f[H(39)] - f[H(40)];
    f[H(42)] = f[H(37)];
  }

  void bankFlows(FinancialRecord& f, double revenue) {
    f[M(0)] = thousands(revenue);
    f[H(21)] = part(revenue, 0.15, 0.3);
    f[K(9)] = part(revenue, 0.5, 0.65);
    f[K(10)] = part(revenue, 0.0, 0.02);
    f[K(11)] = part(revenue, 0.08, 0.15);
    f[K(12)] = part(revenue, 0.01, 0.03);
    // Computed before the costs below, since H(28) starts from it.
    f[K(13)] = f[M(0)] - f[K(9)] + f[K(10)] + f[K(11)] - f[K(12)];
    f[K(14)] = part(revenue, -0.01, 0.03);
    f[H(23)] = part(revenue, 0.12, 0.18);
    f[H(24)] = part(revenue, 0.06, 0.1);
    f[H(22)] = f[H(23)] + f[H(24)];
    f[K(15)] = f[H(22)];
    f[H(25)] = part(revenue, 0.01, 0.02);
    f[H(26)] = part(revenue, -0.02, 0.01);
    f[H(27)] = part(revenue, -0.005, 0.005);
    f[K(16)] = part(revenue, 0.0, 0.03);
    f[H(28)] = f[K(13)] + f[K(14)] - f[H(22)] - f[H(25)] + f[H(26)] + f[H(27)];
    f[H(29)] = part(revenue, 0.0, 0.003);
    f[H(30)] = part(revenue, 0.0, 0.003);
    f[M(1)] = f[H(28)] + f[H(29)] - f[H(30)];
    f[K(17)] = f[M(1)] > 0 ? thousands(static_cast<double>(f[M(1)]) * 0.4) : 0;
    f[K(18)] = part(revenue, 0.0, 0.002);
    f[H(31)] = f[K(18)];
    f[M(2)] = f[M(1)] - f[K(17)] - f[H(31)];
    // Sources and uses of funds.
    f[H(32)] = part(revenue, 0.01, 0.03);
    f[H(33)] = part(revenue, 0.0, 0.01);
    f[H(34)] = part(revenue, 0.0, 0.003);
    f[H(35)] = part(revenue, 0.0, 0.01);
    f[H(36)] = f[M(2)] + f[H(32)] + f[H(33)] + f[H(34)] + f[H(35)];
    f[H(37)] = part(revenue, 0.0, 0.01);
    f[H(38)] = part(revenue, 0.01, 0.05);
    f[H(39)] = part(revenue, 0.0, 0.01);
    f[H(40)] = f[H(37)] + f[H(38)] + f[H(39)];
    f[H(41)] = f[H(36)] - f[H(40)];
    f[H(42)] = part(revenue, -0.05, 0.05);
    f[H(43)] = part(revenue, -0.03, 0.03);
    f[H(44)] = part(revenue, -0.02, 0.02);
    f[H(45)] = part(revenue, -0.05, 0.05);
    f[H(46)] = part(revenue, -0.02, 0.02);
    // Chosen so that H(42) to H(47) add up to -H(41), the value H(48) repeats. With H(41) at 300
    // and the five drawn items adding up to -150, H(47) is -150.
    f[H(47)] = -f[H(41)] - f[H(42)] - f[H(43)] - f[H(44)] - f[H(45)] - f[H(46)];
    f[H(48)] = -f[H(41)];
  }

  // Stocks drift from month to month around multiples of the monthly revenue.
  Real stock(int index, double multiple) {
    auto at = static_cast<std::size_t>(index);
    // The first call for an index sets its level, so multiple matters only then: a scale of
    // 1000000 and a multiple of 8 give 6.4 to 9.6 million. Later calls move the level by -2% to
    // +3%.
    if (!isMissing(levels_[at]))
      levels_[at] = thousands(static_cast<double>(levels_[at]) * random_.between(0.98, 1.03));
    else
      levels_[at] = thousands(scale_ * multiple * random_.between(0.8, 1.2));
    return levels_[at];
  }

  void enterpriseStocks(FinancialRecord& r) {
    r[H(2)] = stock(H(2), 8);
    r[H(3)] = stock(H(3), 0.3);
    r[H(4)] = stock(H(4), 0.6);
    r[H(1)] = r[H(2)] + r[H(3)] + r[H(4)];
    r[K(1)] = stock(K(1), 1.5);
    r[K(2)] = stock(K(2), 1.8);
    r[H(5)] = stock(H(5), 0.5);
    r[H(6)] = stock(H(6), 0.1);
    r[H(7)] = stock(H(7), 0.1);
    r[H(10)] = stock(H(10), 3);
    r[H(11)] = stock(H(11), 2);
    r[H(12)] = stock(H(12), 0.8);
    r[H(13)] = stock(H(13), 0.5);
    r[H(9)] = r[H(10)] + r[H(11)] + r[H(12)] + r[H(13)];
    r[H(14)] = stock(H(14), 0.3);
    r[H(16)] = stock(H(16), 0.1);
    r[K(3)] = stock(K(3), 1.5);
    // Short-term liabilities balance the sheet; cash grows when they would fall too low.
    Real floor = thousands(scale_ * 0.8);
    // At most two passes: if K(4) comes to 500 thousand under a floor of 800, H(5) rises by 300,
    // the assets rise with it and K(4) lands on 800. Only the record is raised, not levels_, so
    // the next month starts from the undisturbed level.
    for (;;) {
      r[K(0)] = r[K(1)] + r[K(2)] + r[H(5)];
      r[H(0)] = r[H(1)] + r[K(0)] + r[H(6)] + r[H(7)];
      r[K(4)] = r[H(0)] - (r[H(9)] + r[H(14)] + r[K(3)] + r[H(16)] + r[M(2)]);
      if (r[K(4)] >= floor) break;
      r[H(5)] += floor - r[K(4)];
    }
    r[H(15)] = r[K(3)] + r[K(4)];
    // Adds up to H(0), because K(4), within H(15), was the remainder. Both sums wait for the loop
    // to settle K(4).
    r[H(8)] = r[H(9)] + r[H(14)] + r[H(15)] + r[H(16)] + r[M(2)];
  }

  void bankStocks(FinancialRecord& r) {
    r[H(1)] = stock(H(1), 4);
    r[H(2)] = stock(H(2), 3);
    r[K(1)] = stock(K(1), 8);
    r[K(3)] = stock(K(3), 10);
    r[K(4)] = stock(K(4), 25);
    r[K(2)] = r[K(3)] + r[K(4)];
    r[H(3)] = stock(H(3), 12);
    r[H(4)] = stock(H(4), 1);
    r[H(5)] = stock(H(5), 0.5);
    r[H(6)] = stock(H(6), 0.3);
    r[H(7)] = stock(H(7), 3);
    r[H(8)] = stock(H(8), 0.5);
    r[H(9)] = stock(H(9), 0.8);
    r[K(5)] = stock(K(5), 10);
    for (int nn = 11; nn <= 20; ++nn)
      r[static_cast<std::size_t>(H(nn))] = stock(H(nn), nn == 15 ? 3 : nn == 16 ? 2 : 0.6);
    r[K(7)] = stock(K(7), 15);
    Real floor = thousands(scale_ * 10);
    // Works as for enterprises, with H(1) raised when K(8) is under the floor. K(0) repeats H(1),
    // so it is set again on each pass.
    for (;;) {
      r[K(0)] = r[H(1)];
      r[H(0)] = r[H(1)] + r[H(2)] + r[K(1)] + r[K(2)] + r[H(3)] + r[H(4)] + r[H(5)] + r[H(6)] +
                r[H(7)] + r[H(8)] + r[H(9)];
      Real rest = r[K(5)] + r[M(2)];
      for (int nn = 11; nn <= 20; ++nn) rest += r[static_cast<std::size_t>(H(nn))];
      // Deposits of customers balance the sheet: the term ones take what the current ones leave.
      r[K(6)] = r[H(0)] - rest;
      r[K(8)] = r[K(6)] - r[K(7)];
      if (r[K(8)] >= floor) break;
      r[H(1)] += floor - r[K(8)];
    }
    // The same items that K(6) was balanced against, so this total equals H(0).
    r[H(10)] = r[K(5)] + r[K(6)] + r[M(2)];
    for (int nn = 11; nn <= 20; ++nn) r[H(10)] += r[static_cast<std::size_t>(H(nn))];
  }

  bool bank_;
  // The typical monthly revenue in złoty, before trend, season and chance; the stocks start as
  // multiples of it.
  double scale_;
  Random random_;
  double trend_ = 1.0;
  bool started_ = false;
  FinancialRecord yearToDate_{};
  // The last drawn level of each stock, blank until its first use.
  FinancialRecord levels_ = blankFinancialRecord();
};

}  // namespace

Status addDemoFinancials(Database& db, std::uint64_t seed) {
  Random scales(seed ^ 0x46494E);
  const SessionNo last = db.sessions().lastSession();
  // Without sessions there is no last month to make statements up to, which counts as success.
  if (last == 0) return Status();
  const int lastMonth = monthNo(db.sessions().dateOf(last));
  for (int position = 0; position < db.companyCount(); ++position) {
    Company& company = db.companyAt(position);
    const int from = monthNo(company.entryDate());
    const int to =
        company.hasLeft() ? std::min<int>(monthNo(company.leaveDate()), lastMonth) : lastMonth;
    // A company entering after the month of the last session gets no records and takes no number
    // from scales.
    if (from > to) continue;
    const double scale = company.isBank() ? scales.between(2e6, 2e7) : scales.between(5e5, 3e7);
    // Seeding by company number gives each company its own sequence, however many months the
    // others use.
    StatementMaker maker(company.isBank(), scale,
                         seed * 31 + static_cast<std::uint64_t>(company.number()));
    std::vector<FinancialRecord> records;
    // The year to date counts from January, also in the year the company entered.
    for (int month = from - from % 12; month <= to; ++month) {
      FinancialRecord record = maker.next(month);
      // For a company entering in May, January to April are made but not kept, so its first record
      // covers five months.
      if (month >= from) records.push_back(record);
    }
    Status stored =
        company.financials().storeMonths(from, static_cast<int>(records.size()), records.data());
    // Stops at the first failure; what was stored for earlier companies is not undone here.
    if (!stored.ok()) return stored;
  }
  return Status();
}

}  // namespace meron
