/*
 * Shows one company's monthly or quarterly series as a table, through models that hold a pointer
 * to the series without owning it. attachData() hands the series to the model, and showData()
 * recomputes it before the base class displays it. The monthly table has a row for each period,
 * the quarterly one a row for each item with periods across. Labels count from the oldest period
 * and values from the newest, so both models reverse the index.
 */
#include "analysis/fundamental/ui/statement_tables.h"

#include <algorithm>

#include "analysis/framework/ui/window_host.h"
#include "analysis/fundamental/ui/statement_parts.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr int kChartButton = 47;
constexpr int kFirstComparisonButton = 48;
constexpr int kMonthlyChartVariant = 0;
constexpr int kQuarterlyChartVariant = 2;

QString text(int id) { return QString::fromStdString(LoadText(id)); }

CellText valueCell(Real value, bool percent, int width) {
  // Right-aligned text ends 8 short of the column's width: at 92 in a column of 100, at 117 in one
  // of 125.
  return CellText{StatementValueText(value, percent), width - 8, kAlignRight, false};
}

}  // namespace

// ---- MonthlyTableModel ----

void MonthlyTableModel::setData(const MonthlySeries* data) {
  // Null detaches the model, and cellTexts() then gives no texts.
  data_ = data;
  reload();
}

std::vector<TableColumn> MonthlyTableModel::columns() const {
  const QString unit = StatementAmountUnit();
  return {{200, false, {text(507)}},
          {100, false, {text(508), unit}},
          {100, false, {text(509), unit}},
          {100, false, {text(510), unit}}};
}

std::vector<CellText> MonthlyTableModel::cellTexts(int row, int column) const {
  if (data_ == nullptr || row < 0 || row >= rows()) return {};
  if (column == 0) {
    const QString label = QString::fromStdString(data_->periodLabel(row, false));
    // Period mode 1 centres the label on 100, the middle of the 200 wide column; in other modes it
    // ends at 192.
    if (StatementParams::periodMode(data_->params()) == 1)
      return {CellText{label, 100, kAlignCenter, false}};
    return {CellText{label, 192, kAlignRight, false}};
  }
  // With 12 periods, row 0 is the oldest and reads value 11. Column 0 is the label, so column 1
  // shows value 0.
  const int p = data_->periodCount() - row - 1;
  return {valueCell(data_->value(p, column - 1), data_->dynamic(), 100)};
}

std::int64_t MonthlyTableModel::rowKey(int row) const {
  // Keyed by period number, so the key stays with its month when the range of periods moves.
  return data_ != nullptr ? data_->periodNumber(data_->periodCount() - row - 1) : row;
}

// ---- QuarterlyTableModel ----

void QuarterlyTableModel::setData(const QuarterlySeries* data) {
  data_ = data;
  reload();
}

int QuarterlyTableModel::shownPeriods() const {
  return data_ != nullptr ? std::min(data_->periodCount(), kMaxColumns) : 0;
}

std::vector<TableColumn> QuarterlyTableModel::columns() const {
  std::vector<TableColumn> columns{{200, false, {QString()}}};
  const int shown = shownPeriods();
  // The number of columns is fixed; those beyond the shown periods keep blank heads and cells.
  for (int c = 0; c < kMaxColumns; ++c) {
    // The newest periods, the oldest of them first.
    const QString label =
        c < shown
            ? QString::fromStdString(data_->periodLabel(data_->periodCount() - shown + c, true))
            : QString();
    columns.push_back({125, false, {label, c < shown ? StatementAmountUnit() : QString()}});
  }
  return columns;
}

std::vector<CellText> QuarterlyTableModel::cellTexts(int row, int column) const {
  if (data_ == nullptr || row < 0 || row >= rows()) return {};
  const ItemDescriptor& item = data_->item(row);
  if (column == 0) return {CellText{QString::fromStdString(item.caption), 5, kAlignLeft, false}};
  const int shown = shownPeriods();
  const int c = column - 1;
  if (c >= shown) return {};
  // Must pick the period labelled in columns(): if 5 of 8 periods are shown, c = 0 has label 8 - 5
  // + 0 = 3, and value 5 - 1 - 0 = 4 is the same period.
  const int p = shown - 1 - c;
  return {valueCell(data_->value(p, item.slot), data_->dynamic(), 125)};
}

// ---- SeriesTableWindow ----

SeriesTableWindow::SeriesTableWindow(int months) : months_(months) {
  addButtonGroup(ButtonGroup::kPresentation);
  addButton(kChartButton);
  addGap();
}

bool SeriesTableWindow::isAffected(const RefreshNotice& notice) const {
  return StatementConcerned(*this, notice);
}

void SeriesTableWindow::showData() {
  // The values must be up to date before the base class shows them through the model.
  if (data() != nullptr) data()->compute();
  TableWindow::showData();
}

bool SeriesTableWindow::handleButton(int id) {
  if (id >= kFirstComparisonButton && id < kFirstComparisonButton + 3) {
    StatementParams::setComparisonMode(params(), id - kFirstComparisonButton);
    applyParams(false);
    return true;
  }
  if (id == kChartButton) {
    openChart();
    return true;
  }
  return false;
}

// ---- MonthlyTableWindow ----

MonthlyTableWindow::~MonthlyTableWindow() {
  // Runs before the base class is torn down, so the model holds no series pointer during that
  // time.
  if (model_ != nullptr) model_->setData(nullptr);
}

QString MonthlyTableWindow::getTitle() const { return StatementTitle(*this, 445, 1); }

TableModel* MonthlyTableWindow::createModel() {
  model_ = new MonthlyTableModel;
  return model_;
}

void MonthlyTableWindow::addLegends(LegendBar& bar) {
  AddSeriesLegends(bar, *this, 1, PeriodModeLimits::monthly());
}

void MonthlyTableWindow::attachData(const AnalysisData* data) {
  // A series of another type casts to null, which detaches the model.
  if (model_ != nullptr) model_->setData(dynamic_cast<const MonthlySeries*>(data));
}

void MonthlyTableWindow::openChart() {
  if (host() != nullptr) host()->openPresentation(params(), kMonthlyChartVariant, 0);
}

// ---- QuarterlyTableWindow ----

QuarterlyTableWindow::~QuarterlyTableWindow() {
  if (model_ != nullptr) model_->setData(nullptr);
}

QString QuarterlyTableWindow::getTitle() const { return StatementTitle(*this, 447, 3); }

TableModel* QuarterlyTableWindow::createModel() {
  model_ = new QuarterlyTableModel;
  return model_;
}

void QuarterlyTableWindow::addLegends(LegendBar& bar) {
  AddSeriesLegends(bar, *this, 3, PeriodModeLimits::quarterlyTable());
}

void QuarterlyTableWindow::attachData(const AnalysisData* data) {
  if (model_ != nullptr) model_->setData(dynamic_cast<const QuarterlySeries*>(data));
}

void QuarterlyTableWindow::openChart() {
  if (host() == nullptr) return;
  // The selected row travels as the chart's item in a copy, so this window's own record is
  // unchanged; a negative row becomes item 0.
  WindowParams source = params();
  source.instrument3 = static_cast<std::int16_t>(std::max(selectedRow(), 0));
  host()->openPresentation(source, kQuarterlyChartVariant, 0);
}

}  // namespace meron
