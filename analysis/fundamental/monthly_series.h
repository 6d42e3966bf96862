// MonthlySeries: one company's monthly figures (sales revenue, or interest income for a bank;
// profit before tax; net profit), the data object of the monthly table (kind 31), the monthly
// chart (32) and the net-profit chart of two years (37). It loads every stored month once,
// turning the year-to-date figures into figures of each month (PeriodSeries); a first stored
// month other than January has nothing to subtract and stays unknown.
//
// Kinds 31 and 32 show the period table of PeriodSeries over months. Kind 37 shows the two-year
// table instead: the 24 months from January of the year before the window's month L to
// December of L's year; the months after L are unknown, and before December the rest of L's
// year is projected from the previous year: when the net profits of L and of L's month a year
// earlier are both known, each later month's net profit is the previous year's of that month
// plus their difference (unknown where the previous year's is). Before the conversion, kind 37
// fills a month without net profit from the known year-to-date net profits of its year: between
// two known months along the curve d + (d/f) s + s(s+1)/(g(g+1)) (e - d - (d/f) g) (d, e the
// known ones, f, c the months they cover, s and g the months from d to the gap and to e), after
// the last known month by d (b+1)/f, before the first by e (b+1)/c, b + 1 the months the gap
// covers.
#pragma once

#include <string>
#include <vector>

#include "analysis/fundamental/period_series.h"

namespace meron {

inline constexpr int kNetProfitChartKind = 37;

class MonthlySeries : public PeriodSeries {
 public:
  static constexpr int kValues = 3;  // revenue, profit before tax, net profit
  static constexpr int kNetProfit = 2;
  static constexpr int kTwoYears = 24;

  explicit MonthlySeries(const WindowParams& params) : PeriodSeries(params, 1) {}
  // False for an unknown company or an unreadable file.
  bool build(Database& database);
  void compute() override;
  DataTable table() const override;

  bool isTwoYearChart() const;
  // Kind 37: the month of period p (0 = January of the previous year) and its values; whether
  // the net profit was projected.
  int twoYearMonth(int p) const;
  Real twoYearValue(int p, int value) const;
  bool projected(int p) const;

 protected:
  std::string labelOf(int month, bool shortForm) const override;
  void beforeConversion(std::vector<Values>& records) override;

 private:
  void buildTwoYearTable();

  std::vector<Values> twoYears_;
  std::vector<bool> projected_;
};

// The net-profit gap filling of kind 37 on year-to-date records (value `column` of each), the
// first being month `first`.
void FillNetProfitGaps(std::vector<std::vector<Real>>& records, int first, int column);

}  // namespace meron
