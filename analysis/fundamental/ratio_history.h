// RatioHistory: the data object of the twelve-period ratio charts of one company (kinds 42, 43,
// 45, 47, 50, 52, 54, 56, 58). build() reads the company's statements and computes, for each of
// the twelve periods ending at the record's period (oldest first), every series of the member
// with the formula its table uses (ratio_members.h); periods before January 1990 are missing.
//
// Series by kind (the chart's switch buttons choose what is shown: param1 = the button's place
// among them, from 0):
// - 42, 45: 0 net profitability, 1 gross profitability (both shown); unit in param3;
// - 43: 0 ROE, 1 ROA, 2 return on permanent capital, 3 return on fixed assets (one shown);
// - 47: 0 ROE, 1 net ROA, 2 gross ROA (param1 0: ROE; 1: both ROA);
// - 50: 0 general, 1 long-term, 2 fixed-assets debt ratio (one shown);
// - 52: 0 current ratio, 1 quick ratio (both shown);
// - 54: 0 inventory, 1 receivables, 2 liabilities turnover, or cycles in days with the cycle flag
//   (param1) set (all shown); unit in param3;
// - 56: 0 financial leverage;
// - 58: 0 debt service coverage, 1 EBIT coverage, 2 cash-flow coverage, 3 years of repayment (one
//   shown).
// The capital members (43, 47) hold percent (the table's fraction x 100). A chart of an index
// (52, 54 and 56 take one) has no statements: every value is missing.
//
// The range covers the shown series: no value gives 0 .. 100, equal ends are widened by 0.01,
// then the top is rounded up and the bottom (only when above 1e-100) down to round numbers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "analysis/fundamental/ratio_assumptions.h"
#include "util/types.h"

namespace meron {

class Database;

class RatioHistory : public AnalysisData {
 public:
  static constexpr int kPeriods = 12;
  static constexpr int kMaxSeries = 4;
  using Series = std::array<Real, kPeriods>;

  explicit RatioHistory(const WindowParams& params, RatioAssumptions assumptions = {});
  // Reads and computes; false when a store read failed. An unknown company number is
  // FatalError 123.
  bool build(Database& database);
  // Computes the range of the shown series (the choice in param1 may have changed).
  void compute() override;

  const WindowParams& params() const { return params_; }
  bool bank() const { return bank_; }
  const std::string& companyName() const { return name_; }
  int unitMonths() const { return unit_; }
  int seriesCount() const { return seriesCount_; }
  // Series s (0 .. seriesCount() - 1), period i (0 oldest .. 11 the record's period).
  const Series& series(int s) const { return series_[static_cast<std::size_t>(s)]; }
  // The series the record's choice shows.
  std::vector<int> shownSeries() const;
  // The period number (in unitMonths()) of period i; negative before the calendar.
  int period(int i) const { return lastPeriod_ - (kPeriods - 1 - i); }
  std::string periodLabel(int i, bool shortForm) const;
  Real minimum() const { return minimum_; }
  Real maximum() const { return maximum_; }

  // One row per period, oldest first: the period number as `position`, its label, each series.
  DataTable table() const override;

 private:
  const WindowParams& params_;
  RatioAssumptions assumptions_;
  bool bank_ = false;
  std::string name_;
  int unit_ = 6;
  int lastPeriod_ = 0;
  int seriesCount_ = 0;
  std::array<Series, kMaxSeries> series_{};
  Real minimum_ = 0;
  Real maximum_ = 100;
};

}  // namespace meron
