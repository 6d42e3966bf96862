// The valuation and ratio tables over every company (kinds 36, 38, 39, 40, 41, 44, 46, 48, 49,
// 51, 53, 55, 57, 59): a CompanyRatioWindow showing a CompanyRatioTable over the window's
// CompanyRatioList, one row per qualifying company in the list's order.
//
// The table prints and heads its columns as the list describes them (a tab in a header splits
// it into two lines; a pair of columns under one upper line); the sortable columns sort by a
// header click (names ascending, values in the column's direction, missing values last, equal
// keys in the list's order) and a second click gives the list's order back; Ctrl+C copies the
// rows in the order shown.
//
// What differs by kind is a RatioTableForm: the title, the legends (the period list, the
// options dialogs 147, 149 and 155, the comparison type of dialog 146 with its permitted
// count, the display switch of kind 48, the unit at the bar's right end), the unit caption
// above the amounts, the toolbar buttons that open a chart of the selected company (kind 36:
// the net-profit chart through the company choice; kind 59: the monthly chart, marked to come
// back here), and kind 38's info line under the table with the periods the selected row used.
// A table over a session closes when its session is deleted.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "analysis/framework/ui/table_window.h"
#include "analysis/fundamental/company_ratio_list.h"
#include "widgets/table_model.h"

namespace meron {

struct RatioTableForm {
  enum class Options { kNone, kProfitability, kCyclicality, kEarningsDynamics };
  // The values a and b the ratio-chart opener takes for the chart: the table's record alone,
  // the button's series, the series and the period, the period and the series, the period.
  enum class ChartValues { kRecord, kSeries, kSeriesPeriod, kPeriodSeries, kPeriod };

  int kind = 0;
  int titleText = 0;
  // The period legend (in the kind's unit); the options legend and its dialog.
  bool periodLegend = false;
  Options options = Options::kNone;
  // The comparison-type legend (dialog 146) with the types it permits; 0 for none.
  int comparisonTypes = 0;
  bool displaySwitch = false;  // 665 "Nominalnie" / 666 "Procentowo" (param2)
  // The unit at the bar's right end (old and new złoty powers); old < 0 for none.
  int barUnitOld = -1;
  int barUnitNew = -1;
  bool unitCaption = false;  // the list's unit caption above the table
  // Buttons firstButton .. firstButton + buttonCount - 1 open chartKind with series 0, 1, ...
  int chartKind = 0;
  int firstButton = 0;
  int buttonCount = 0;
  ChartValues chartValues = ChartValues::kRecord;
  bool infoLine = false;
};

// The form of `kind`, or null for a kind that is not a ratio table.
const RatioTableForm* ratioTableForm(int kind);

class CompanyRatioTable : public TableModel {
 public:
  using TableModel::TableModel;

  // Rows from `list` (none for null); the views reload.
  void setList(const CompanyRatioList* list);
  const CompanyRatioList* list() const { return list_; }
  // The entry of table row `row`, or null.
  const RatioEntry* entry(int row) const;

  std::vector<TableColumn> columns() const override;
  int rows() const override;
  std::vector<CellText> cellTexts(int row, int column) const override;
  SortKey sortKey(int row, int column) const override;
  std::int64_t rowKey(int row) const override;

 private:
  const CompanyRatioList* list_ = nullptr;
};

// The line under kind 38's table: the book value's half-year, the sales' month and the
// dividend's year of the selected row.
class RatioInfoLine : public QWidget {
 public:
  static constexpr int kHeight = 20;

  explicit RatioInfoLine(QWidget* parent) : QWidget(parent) {}
  void setEntry(const RatioEntry* entry);
  // The three texts as shown, at x = 20, 200 and 380.
  const std::vector<QString>& texts() const { return texts_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QString> texts_;
};

class CompanyRatioWindow : public TableWindow {
 public:
  explicit CompanyRatioWindow(int kind);

  const RatioTableForm& form() const { return form_; }
  CompanyRatioTable* table() const { return table_; }
  RatioInfoLine* infoLine() const { return infoLine_; }
  const CompanyRatioList* list() const;
  // The company of the selected row, or 94.
  InstrumentNo selectedCompany() const;

  void prepareLayout() override;
  QString getTitle() const override;
  bool isAffected(const RefreshNotice& notice) const override;
  DayNo currentDay() const override;
  InstrumentNo currentInstrument() const override { return selectedCompany(); }
  void showData() override;

 protected:
  TableModel* createModel() override;
  void addLegends(LegendBar& bar) override;
  void attachData(const AnalysisData* data) override;
  bool hasCaption() const override { return form_.unitCaption; }
  QString captionText() const override;
  int footerHeight() const override { return form_.infoLine ? RatioInfoLine::kHeight : 0; }
  bool handleButton(int id) override;

 private:
  // The legends' edits: each runs its dialog and writes the record; true after OK.
  bool editProfitability();
  bool editCyclicality();
  bool editEarningsDynamics();
  bool editComparisonType();
  void openChart(int button);
  void showSelection();

  RatioTableForm form_;
  CompanyRatioTable* table_ = nullptr;
  RatioInfoLine* infoLine_ = nullptr;
};

}  // namespace meron
