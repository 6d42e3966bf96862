// The small market of the valuation and ratio tests, its figures chosen so that every expected
// value can be worked out by hand. Amounts are year to date as stored; month numbers count from
// January 1990 (48 = January 1994, 59 = December 1994, 65 = June 1995).
//
// - ALFA, an enterprise, months 48-65: per month sales 1 000 000 in 1994 and 2 000 000 in 1995,
//   profit before tax 150 000 / 300 000, net profit 100 000 / 200 000 (so the net profit to
//   December 1994 is 1 200 000, to June 1995 1 200 000, the trailing twelve months at June 1995
//   1 800 000). Balances at December 1994 (59): equity H09 8 400 000, inventory K01 3 000 000;
//   at March 1995 (62): K01 4 500 000, K03 1 000 000, K04 2 500 000; at June 1995 (65): current
//   assets K00 5 000 000, K01 4 500 000, receivables K02 9 000 000, long-term liabilities K03
//   1 000 000, short-term K04 2 500 000, total assets H00 36 000 000, fixed assets H01
//   9 000 000, tangible fixed assets H02 3 000 000, equity H09 8 800 000, reserves H14
//   1 000 000, liabilities H15 4 000 000, accruals H16 1 000 000. Year to date at June 1994,
//   December 1994 and June 1995: interest on loans K09 50 000, 150 000, 200 000 (300 000 over
//   the twelve months to June 1995), depreciation H18 300 000, 600 000, 400 000 (700 000),
//   loan repayments H31 50 000, 150 000, 100 000 (200 000).
// - BETA, an enterprise, months 48-71: as ALFA in 1994, but a net loss of 200 000 a month in
//   1995, sales to date 1, 2, 3, 4, 4, 5 million from January to June 1995 (nothing sold in May),
//   current assets 4 000 000 at June 1995 and no short-term liabilities; a dividend of 0.5 on
//   1 May 1996.
// - GAMMA, an enterprise, months 48-60: 1994 as ALFA, equity 8 400 000 at December 1994, and
//   January 1995 with sales but no net profit; a dividend of 0.3 on 1 May 1995.
// - BANK, a bank, months 48-65 with ALFA's flows; at June 1995 total assets 100 000 000, the
//   capital items H15-H18 and H20 of 5, 2, 1, 0.5 and 0.3 million; earning assets K01 10, K02
//   30, H02-H05 1 million each (44 million) against non-earning H01 2 and H06-H09 0.5 million
//   each (4 million); cost-bearing liabilities K05 20, K06 40, H11 4 million (64 million)
//   against H12, H13 1, H14, H19 2 million with the capital items and the profit (16 million).
// Every company has 1 000 000 shares from 1 January 1990. Session 1 (2 January 1995) quotes
// ALFA 10, BETA 5, GAMMA 12, BANK 20; session 160 (10 June 1995) ALFA 18, BETA 6, GAMMA 12,
// BANK 20.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "analysis/fundamental/company_ratio_list.h"
#include "analysis/fundamental/financial_sums.h"
#include "db/company.h"
#include "db/database.h"
#include "db/financial_record.h"
#include "support/small_market.h"
#include "util/calendar.h"

namespace meron::testing {

class RatioMarket {
 public:
  static constexpr SessionNo kJanuary = 1;
  static constexpr SessionNo kJune = 160;

  RatioMarket() {
    alfa_ = market_.addCompany("ALFA");
    beta_ = market_.addCompany("BETA");
    gamma_ = market_.addCompany("GAMMA");
    bank_ = static_cast<InstrumentNo>(db().nextCompanyNumber());
    EXPECT_TRUE(db().addCompany("BANK", 1000000, 50, 10, 1, 0, true, 1));

    for (InstrumentNo c : {alfa_, beta_, gamma_, bank_}) {
      const int last = c == beta_ ? 71 : c == gamma_ ? 59 : 65;
      for (int month = 48; month <= last; ++month) {
        const int n = month % 12 + 1;  // the months the year-to-date figures cover
        const bool later = month >= 60;
        const Real netPerMonth = c == beta_ && later ? -200000 : later ? 200000 : 100000;
        put(c, month,
            {{Item::kSales, (later ? 2000000 : 1000000) * static_cast<Real>(n)},
             {Item::kGrossProfit, (later ? 300000 : 150000) * static_cast<Real>(n)},
             {Item::kNetProfit, netPerMonth * n}});
      }
    }
    put(gamma_, 60, {{Item::kSales, 2000000}});
    for (InstrumentNo c : {alfa_, gamma_}) put(c, 59, {{Item::H(9), 8400000}});
    put(alfa_, 59, {{Item::K(1), 3000000}});
    put(alfa_, 62, {{Item::K(1), 4500000}, {Item::K(3), 1000000}, {Item::K(4), 2500000}});
    put(alfa_, 65,
        {{Item::K(0), 15000000},
         {Item::K(1), 4500000},
         {Item::K(2), 9000000},
         {Item::K(3), 1000000},
         {Item::K(4), 2500000},
         {Item::H(0), 36000000},
         {Item::H(1), 9000000},
         {Item::H(2), 3000000},
         {Item::H(9), 8800000},
         {Item::H(14), 1000000},
         {Item::H(15), 4000000},
         {Item::H(16), 1000000}});
    put(alfa_, 53, {{Item::K(9), 50000}, {Item::H(18), 300000}, {Item::H(31), 50000}});
    put(alfa_, 59, {{Item::K(9), 150000}, {Item::H(18), 600000}, {Item::H(31), 150000}});
    put(alfa_, 65, {{Item::K(9), 200000}, {Item::H(18), 400000}, {Item::H(31), 100000}});
    const Real betaSales[] = {1e6, 2e6, 3e6, 4e6, 4e6, 5e6};
    for (int i = 0; i < 6; ++i) put(beta_, 60 + i, {{Item::kSales, betaSales[i]}});
    put(beta_, 65, {{Item::K(0), 4000000}});
    put(bank_, 65,
        {{Item::H(0), 100000000},
         {Item::H(15), 5000000},
         {Item::H(16), 2000000},
         {Item::H(17), 1000000},
         {Item::H(18), 500000},
         {Item::H(20), 300000},
         {Item::K(1), 10000000},
         {Item::K(2), 30000000},
         {Item::H(1), 2000000},
         {Item::H(2), 1000000},
         {Item::H(3), 1000000},
         {Item::H(4), 1000000},
         {Item::H(5), 1000000},
         {Item::H(6), 500000},
         {Item::H(7), 500000},
         {Item::H(8), 500000},
         {Item::H(9), 500000},
         {Item::K(5), 20000000},
         {Item::K(6), 40000000},
         {Item::H(11), 4000000},
         {Item::H(12), 1000000},
         {Item::H(13), 1000000},
         {Item::H(14), 2000000},
         {Item::H(19), 2000000}});
    addDividend(beta_, dayNo(1, 5, 1996), 0.5);
    addDividend(gamma_, dayNo(1, 5, 1995), 0.3);

    market_.addSession(kJanuary, 1000, 500,
                       {{alfa_, quote(10, 1)}, {beta_, quote(5, 1)}, {gamma_, quote(12, 1)},
                        {bank_, quote(20, 1)}});
    market_.addSession(kJune, 1000, 500,
                       {{alfa_, quote(18, 1)}, {beta_, quote(6, 1)}, {gamma_, quote(12, 1)},
                        {bank_, quote(20, 1)}});
  }

  Database& db() { return market_.db(); }
  const std::string& path() const { return market_.path(); }
  InstrumentNo alfa() const { return alfa_; }
  InstrumentNo beta() const { return beta_; }
  InstrumentNo gamma() const { return gamma_; }
  InstrumentNo bank() const { return bank_; }
  Company& company(InstrumentNo no) { return *db().company(no); }

  // Sets values of a month, keeping what it holds already.
  void put(InstrumentNo c, int month, std::initializer_list<std::pair<int, Real>> values) {
    FinancialStore& store = company(c).financials();
    FinancialRecord record = blankFinancialRecord();
    ASSERT_TRUE(store.readMonth(month, &record));
    for (const auto& [index, value] : values) record[static_cast<std::size_t>(index)] = value;
    ASSERT_TRUE(store.storeMonth(month, record).ok());
  }

 private:
  void addDividend(InstrumentNo c, DayNo date, Real perShare) {
    CompanyEvent dividend;
    dividend.kind = EventKind::Dividend;
    dividend.date = date;
    dividend.dividend = perShare;
    EXPECT_TRUE(db().addEvent(c, dividend));
  }

  SmallMarket market_;
  InstrumentNo alfa_ = 0, beta_ = 0, gamma_ = 0, bank_ = 0;
};

inline constexpr Real kNone = kMissingValue;

// `v` against `expected` (kNone: missing), to a relative 1e-12.
inline void expectNear(Real v, Real expected, const std::string& who) {
  if (isMissing(expected))
    EXPECT_TRUE(isMissing(v)) << who << " = " << v << ", expected none";
  else
    EXPECT_TRUE(!isMissing(v) && std::fabs(v - expected) <= 1e-12L * (1 + std::fabs(expected)))
        << who << " = " << v << ", expected " << expected;
}

// V1, V2, ... of `r` against `expected`.
inline void expectValues(const RatioResult& r, std::initializer_list<Real> expected,
                         const std::string& who) {
  int k = 1;
  for (Real x : expected) {
    expectNear(r.value(k), x, who + " V" + std::to_string(k));
    ++k;
  }
}

}  // namespace meron::testing
