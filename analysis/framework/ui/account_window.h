// The window of the user's account (kind 3, "Stan konta użytkownika"): a table of the holdings
// with the shares held, the latest quotation, its day and the value, and below it a strip with
// the value of the shares, the cash balance and their sum. Its buttons 19, 20 and 21 buy, sell
// and set the cash balance through the frame's account commands, as in every analysis window;
// the sale takes the selected holding's company as its default. It follows the settings, the
// sessions, renamed and deleted companies and every change of the account.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "analysis/framework/account_data.h"
#include "analysis/framework/ui/analysis_window.h"
#include "widgets/table_model.h"
#include "widgets/table_view.h"

namespace meron {

class AccountTableModel : public TableModel {
 public:
  using TableModel::TableModel;

  // The views reload.
  void setRows(std::vector<AccountRow> rows);
  InstrumentNo instrumentOf(int row) const;

  // Amounts follow the currency setting: prices in PLN or thousands of PLZ, values in
  // thousands of PLN or millions of PLZ.
  std::vector<TableColumn> columns() const override;
  int rows() const override { return static_cast<int>(rows_.size()); }
  std::vector<CellText> cellTexts(int row, int column) const override;
  std::int64_t rowKey(int row) const override;

 private:
  std::vector<AccountRow> rows_;
};

// The totals below the table: "Wartość akcji", "Stan konta" and "Razem" in thousands of PLN
// (millions of PLZ) on the grey of the strips.
class AccountSummary : public QWidget {
 public:
  explicit AccountSummary(QWidget* parent);

  void setTotals(Real sharesValue, Real cash, Real total);
  // The three amounts as shown, top to bottom, and the unit after the last.
  QStringList amountTexts() const;
  QString unit() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Real sharesValue_ = 0, cash_ = 0, total_ = 0;
};

class AccountWindow : public AnalysisWindow {
 public:
  static constexpr int kHeaderHeight = 30;
  static constexpr int kSummaryHeight = 63;

  AccountWindow();

  // Null before prepareLayout().
  TableView* view() const { return view_; }
  AccountTableModel* model() const { return model_; }
  AccountSummary* summary() const { return summary_; }

  QString getTitle() const override;
  // Settings, renamed companies, sessions, deleted companies and the account itself.
  bool isAffected(const RefreshNotice& notice) const override;
  // The selected holding's company (its rights stand for it), 94 for none.
  InstrumentNo currentInstrument() const override;
  void prepareLayout() override;
  // Fills the table and the totals and selects the first holding.
  void showData() override;

 private:
  TableView* view_ = nullptr;
  AccountTableModel* model_ = nullptr;
  AccountSummary* summary_ = nullptr;
};

// Registers the window of kind 3 with the window registry.
void RegisterAccountWindow();

}  // namespace meron
