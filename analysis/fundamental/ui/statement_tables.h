// The tables of one company's statements, on the program's one table window.
//
// The monthly table (kind 31, "%s - tabela danych miesięcznych - %s"): one row per period of
// the MonthlySeries, oldest first, with its label (centred for the sums of several months,
// else right-aligned) and the sales revenue, the profit before tax and the net profit. Buttons
// 48-50 choose the comparison mode; 47 opens the monthly chart with the same fields.
//
// The quarterly table (kind 33, "%s - tabela danych kwartalnych - %s"): one row per quarterly
// item of the company's layout, with the item's value in each period (at most four, oldest
// first, headed by their short labels). Buttons 48-50 as in the monthly table; 47 opens the
// quarterly chart of the selected row's item.
#pragma once

#include <vector>

#include "analysis/framework/ui/table_window.h"
#include "analysis/fundamental/monthly_series.h"
#include "analysis/fundamental/quarterly_series.h"
#include "widgets/table_model.h"

namespace meron {

class MonthlyTableModel : public TableModel {
 public:
  using TableModel::TableModel;
  void setData(const MonthlySeries* data);

  std::vector<TableColumn> columns() const override;
  int rows() const override { return data_ != nullptr ? data_->periodCount() : 0; }
  std::vector<CellText> cellTexts(int row, int column) const override;
  std::int64_t rowKey(int row) const override;

 private:
  const MonthlySeries* data_ = nullptr;
};

class QuarterlyTableModel : public TableModel {
 public:
  static constexpr int kMaxColumns = 4;

  using TableModel::TableModel;
  void setData(const QuarterlySeries* data);

  std::vector<TableColumn> columns() const override;
  int rows() const override { return data_ != nullptr ? data_->itemCount() : 0; }
  std::vector<CellText> cellTexts(int row, int column) const override;

 private:
  int shownPeriods() const;
  const QuarterlySeries* data_ = nullptr;
};

// What both tables do alike: the comparison buttons, the title's period, the refresh rule.
class SeriesTableWindow : public TableWindow {
 public:
  explicit SeriesTableWindow(int months);
  bool isAffected(const RefreshNotice& notice) const override;
  // Computes the period table before the table reads it.
  void showData() override;

 protected:
  bool handleButton(int id) override;
  // Button 47: the chart of this table.
  virtual void openChart() = 0;
  int months() const { return months_; }

 private:
  int months_;
};

class MonthlyTableWindow : public SeriesTableWindow {
 public:
  MonthlyTableWindow() : SeriesTableWindow(1) {}
  // The model lets go of the data object, which goes before the window's children do.
  ~MonthlyTableWindow() override;
  QString getTitle() const override;

 protected:
  TableModel* createModel() override;
  void addLegends(LegendBar& bar) override;
  void attachData(const AnalysisData* data) override;
  void openChart() override;

 private:
  MonthlyTableModel* model_ = nullptr;
};

class QuarterlyTableWindow : public SeriesTableWindow {
 public:
  QuarterlyTableWindow() : SeriesTableWindow(3) {}
  // The model lets go of the data object, which goes before the window's children do.
  ~QuarterlyTableWindow() override;
  QString getTitle() const override;

 protected:
  TableModel* createModel() override;
  void addLegends(LegendBar& bar) override;
  void attachData(const AnalysisData* data) override;
  void openChart() override;

 private:
  QuarterlyTableModel* model_ = nullptr;
};

}  // namespace meron
