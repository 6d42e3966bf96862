// The charts of one company's statements, each a FinancialChart over its data object.
//
// The monthly chart (kind 32, "%s - wykres danych miesięcznych - %s"): the sales revenue (red),
// the profit before tax (green) and the net profit (blue) of the MonthlySeries' periods; buttons
// 51-53 show or hide each line (all shown at first) and the scale follows the lines shown. Its
// info panel: the period, then the three values. Buttons 48-50 choose the comparison mode; 18
// opens the monthly table, or, for a chart opened from the earnings-dynamics table (the return
// flag, `extra`), that table again.
//
// The quarterly chart (kind 34, "%s - wykres danych kwartalnych - %s"): the selected item's
// values (red); the item legend opens dialog 145. Its info panel: the period and the value.
// Buttons 48-50 as above; 18 opens the quarterly table.
//
// The net-profit chart (kind 37, "%s - Zysk netto - %s"): January to December, the net profit of
// the previous year (red) and of the chosen month's year (green, dotted where projected). Its
// info panel: the month and both years' net profits. Button 18 returns to the P/E table.
#pragma once

#include <array>

#include "analysis/fundamental/monthly_series.h"
#include "analysis/fundamental/quarterly_series.h"
#include "analysis/fundamental/ui/financial_chart.h"

namespace meron {

// The comparison buttons, the table button and the refresh rule of kinds 32 and 34.
class SeriesChartWindow : public FinancialChartWindow {
 public:
  explicit SeriesChartWindow(bool monthly);
  bool isAffected(const RefreshNotice& notice) const override;

 protected:
  bool handleButton(int id) override;
  // Button 18.
  virtual void openTable() = 0;
};

class MonthlyChartWindow : public SeriesChartWindow {
 public:
  MonthlyChartWindow() : SeriesChartWindow(true) {}
  QString getTitle() const override;
  bool valueShown(int value) const { return shown_[static_cast<std::size_t>(value)]; }

 protected:
  void addLegends(LegendBar& bar) override;
  FinancialChartPicture picture() const override;
  bool handleButton(int id) override;
  void openTable() override;

 private:
  std::array<bool, MonthlySeries::kValues> shown_{true, true, true};
};

class QuarterlyChartWindow : public SeriesChartWindow {
 public:
  QuarterlyChartWindow() : SeriesChartWindow(false) {}
  QString getTitle() const override;

 protected:
  void addLegends(LegendBar& bar) override;
  FinancialChartPicture picture() const override;
  void openTable() override;
};

class NetProfitChartWindow : public FinancialChartWindow {
 public:
  NetProfitChartWindow();
  QString getTitle() const override;
  bool isAffected(const RefreshNotice& notice) const override;

 protected:
  void addLegends(LegendBar& bar) override;
  FinancialChartPicture picture() const override;
  bool handleButton(int id) override;
};

}  // namespace meron
