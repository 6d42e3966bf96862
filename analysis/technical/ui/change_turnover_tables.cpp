/*
 * Supplies two table windows with their models: price and turnover changes over a number of
 * sessions, and turnover shares of a single session. A window creates its model in createModel()
 * and passes each new data object to it in attachData(); the model takes over the rows and calls
 * reload(). From then on the texts, the sort keys and the row's instrument all come from the
 * model's own list by row number. SessionInstrumentTable holds what both windows share: the double
 * click, the refresh rule and the caption with the date.
 */
#include "analysis/technical/ui/change_turnover_tables.h"

#include <cstdint>

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {

namespace {

// The formatting routines pad to a width; the cells place their texts themselves. A known
// value is set in the bold face, an unknown one in the normal face.
CellText right(const std::string& s, int x, Real value) {
  // x is the edge the text is aligned to on its right. value is not printed; it only decides
  // whether the cell is bold, so it has to be the number that s was formatted from.
  return CellText{QString::fromStdString(s).trimmed(), x, kAlignRight, !isMissing(value)};
}

CellText nameCell(const std::string& name) {
  return CellText{QString::fromStdString(name).trimmed(), 5, kAlignLeft, false};
}

QString text(int id) { return QString::fromStdString(LoadText(id)); }
QString unit(int kind, int scale) {
  return QString::fromStdString(unitText(kind, scale)).trimmed();
}

bool isIndex(InstrumentNo no) { return no == kWig || no == kWig20; }

// Buttons 33 and 34: the change table and the change chart, commands 138 and 139.
constexpr int kChangeTableButton = 33;
constexpr int kChangeChartButton = 34;

}  // namespace

// ---- ChangeTableModel ----

void ChangeTableModel::setData(const ChangeData* data) {
  // The two index lines go in first as pinned rows, so instrument k of the data is found at row k
  // + 2. Null data leaves the list empty, and reload() still runs so that the old rows disappear.
  lines_.clear();
  if (data != nullptr) {
    lines_.push_back({RowKind::kPinned, data->wigRow()});
    lines_.push_back({RowKind::kPinned, data->wig20Row()});
    for (int k = 0; k < data->visibleCount(); ++k)
      lines_.push_back({RowKind::kData, data->instrumentRow(k)});
  }
  reload();
}

// The one place where a row number is checked. It gives null outside the list, and the methods
// below turn that into their own neutral answer. The pointer holds only until the next setData().
const ChangeTableModel::Line* ChangeTableModel::line(int row) const {
  return row >= 0 && row < rows() ? &lines_[static_cast<std::size_t>(row)] : nullptr;
}

// Accepts a row outside the list, so the window can pass selectedRow() on without checking it
// first.
InstrumentNo ChangeTableModel::instrumentOf(int row) const {
  const Line* l = line(row);
  return l != nullptr ? l->values.instrument : kNoInstrument;
}

std::vector<TableColumn> ChangeTableModel::columns() const {
  using enum ColumnSort;
  // The order here has to match the case numbers in cellTexts() and sortKey(), which know a column
  // only by its index. Names start in ascending order and the numeric columns in descending order.
  return {
      {150, false, {text(893)}, 1, kAscending},
      {120, false, {text(894), unit(3, 0)}, 1, kDescending},
      {110, false, {text(895), text(898)}, 1, kDescending},
      {120, false, {text(896), unit(9, 6)}, 1, kDescending},
      {110, false, {text(897), text(898)}, 1, kDescending},
  };
}

RowKind ChangeTableModel::rowKind(int row) const {
  const Line* l = line(row);
  return l != nullptr ? l->kind : RowKind::kData;
}

std::vector<CellText> ChangeTableModel::cellTexts(int row, int column) const {
  const Line* l = line(row);
  if (l == nullptr) return {};
  const ChangeRow& v = l->values;
  switch (column) {
    case 0: return {nameCell(v.name)};
    case 1:
      // The indexes are written as plain numbers and the instruments as amounts, since an index
      // level is not a sum of money.
      return {right(isIndex(v.instrument) ? formatNumber(v.price, 3, true)
                                          : formatAmount(v.price, 3, 0, true),
                    80, v.price)};
    case 2: return {right(formatTruncated(v.change, 2, true), 55, v.change)};
    case 3:
      // WIG20 gets no text in either turnover column, while the WIG line shows both.
      if (v.instrument == kWig20) return {};
      return {right(formatAmount(v.turnover, 9, 6, true), 80, v.turnover)};
    case 4:
      if (v.instrument == kWig20) return {};
      return {right(formatTruncated(v.turnoverChange, 2, true), 55, v.turnoverChange)};
    default: return {};
  }
}

// Sorts on the stored numbers and not on the cell texts, so two changes that look alike after
// truncation still fall in their true order.
SortKey ChangeTableModel::sortKey(int row, int column) const {
  const Line* l = line(row);
  if (l == nullptr) return SortKey::number(kMissingValue);
  const ChangeRow& v = l->values;
  switch (column) {
    case 0: return SortKey::name(v.name);
    case 1: return SortKey::number(v.price);
    case 2: return SortKey::number(v.change);
    case 3: return SortKey::number(v.turnover);
    case 4: return SortKey::number(v.turnoverChange);
    default: return SortKey::number(kMissingValue);
  }
}

// The instrument number identifies a row regardless of its position, so it stays the same when
// sorting moves the row; -1 means there is no such row.
std::int64_t ChangeTableModel::rowKey(int row) const {
  const Line* l = line(row);
  return l != nullptr ? l->values.instrument : -1;
}

// ---- TurnoverTableModel ----

void TurnoverTableModel::setData(const TurnoverTableData* data) {
  // Assigning the vector copies the rows, so the model does not depend on the data object
  // afterwards. Null data gives an empty table.
  rows_ = data != nullptr ? data->rows() : std::vector<TurnoverTableRow>();
  reload();
}

// Plays the same part as line() in the change table: a row outside the list gives null, and each
// caller answers that with an empty or unknown result.
const TurnoverTableRow* TurnoverTableModel::line(int row) const {
  return row >= 0 && row < rows() ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

InstrumentNo TurnoverTableModel::instrumentOf(int row) const {
  const TurnoverTableRow* l = line(row);
  return l != nullptr ? l->instrument : kNoInstrument;
}

std::vector<TableColumn> TurnoverTableModel::columns() const {
  using enum ColumnSort;
  // These six entries are matched by index with the cases in cellTexts() and sortKey(), so a
  // column added or moved here has to be changed in all three places.
  return {
      {150, false, {text(899)}, 1, kAscending},
      {110, false, {text(900), unit(3, 0)}, 1, kDescending},
      {110, false, {text(901), unit(9, 6)}, 1, kDescending},
      {80, false, {text(902), text(905)}, 1, kDescending},
      {80, false, {text(903), text(907)}, 1, kDescending},
      {80, false, {text(904), text(906)}, 1, kDescending},
  };
}

std::vector<CellText> TurnoverTableModel::cellTexts(int row, int column) const {
  const TurnoverTableRow* v = line(row);
  if (v == nullptr) return {};
  // The three percentage columns share one format and one right edge at 40, which suits their
  // narrower width of 80.
  auto share = [](Real x) {
    return std::vector<CellText>{right(formatTruncated(x, 2, true), 40, x)};
  };
  switch (column) {
    case 0: return {nameCell(v->name)};
    case 1: return {right(formatAmount(v->price, 3, 0, true), 70, v->price)};
    case 2: return {right(formatAmount(v->turnover, 9, 6, true), 70, v->turnover)};
    case 3: return share(v->shareOfMarket);
    case 4: return share(v->shareOfShares);
    case 5: return share(v->shareOfFloat);
    default: return {};
  }
}

// Uses the full values behind the shortened texts. A column without a case sorts as unknown, as
// does a row outside the list.
SortKey TurnoverTableModel::sortKey(int row, int column) const {
  const TurnoverTableRow* v = line(row);
  if (v == nullptr) return SortKey::number(kMissingValue);
  switch (column) {
    case 0: return SortKey::name(v->name);
    case 1: return SortKey::number(v->price);
    case 2: return SortKey::number(v->turnover);
    case 3: return SortKey::number(v->shareOfMarket);
    case 4: return SortKey::number(v->shareOfShares);
    case 5: return SortKey::number(v->shareOfFloat);
    default: return SortKey::number(kMissingValue);
  }
}

std::int64_t TurnoverTableModel::rowKey(int row) const {
  const TurnoverTableRow* v = line(row);
  return v != nullptr ? v->instrument : -1;
}

// ---- SessionInstrumentTable ----

void SessionInstrumentTable::prepareLayout() {
  // The base class runs first, because the lines below already work on view().
  TableWindow::prepareLayout();
  view()->setReversible(true);
  // Button 22 opens the price chart of the chosen row's instrument.
  connect(view(), &QAbstractItemView::doubleClicked, this, [this] { pressButton(22); });
}

// Account and financial data notices touch nothing shown in these tables; any other notice counts
// as a change.
bool SessionInstrumentTable::isAffected(const RefreshNotice& notice) const {
  return notice.code != kRefreshAccount && notice.code != kRefreshFinancialData;
}

DayNo SessionInstrumentTable::currentDay() const { return sessionDate(params().position); }

QString SessionInstrumentTable::captionText() const {
  const DayNo day = currentDay();
  // When the session has no date the weekday is passed as an empty text, so weekdayName() is not
  // asked about kNoDate.
  return QString::fromStdString(
      FormatText(LoadText(869), shortDate(day), day == kNoDate ? std::string() : weekdayName(day)));
}

// ---- ChangeTableWindow ----

ChangeTableWindow::ChangeTableWindow() {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kMarket);
  // Only the change chart's button is added on its own here, although handleButton() answers to
  // both numbers.
  addButton(kChangeChartButton);
}

QString ChangeTableWindow::getTitle() const {
  return text(432) + QString::number(params().position);
}

InstrumentNo ChangeTableWindow::currentInstrument() const {
  // There is no model before createModel() has run, and with no row selected the model itself
  // answers kNoInstrument.
  return model_ != nullptr ? model_->instrumentOf(selectedRow()) : kNoInstrument;
}

TableModel* ChangeTableWindow::createModel() {
  // The window keeps the pointer it returns, because attachData() and currentInstrument() need the
  // concrete type and not just TableModel.
  model_ = new ChangeTableModel;
  return model_;
}

void ChangeTableWindow::addLegends(LegendBar& bar) {
  bar.addLegend(new SessionLegend(params().position));
  // This legend works on param1, the same n that handleButton() passes to the window it opens.
  bar.addLegend(new NumberLegend(params().param1, 891, 669, 434, 0));
}

void ChangeTableWindow::attachData(const AnalysisData* data) {
  // The cast gives null for missing data as well as for data of another type, and setData()
  // answers null by emptying the table.
  if (model_ != nullptr) model_->setData(dynamic_cast<const ChangeData*>(data));
}

bool ChangeTableWindow::handleButton(int id) {
  // Other buttons, and a window without a host, are reported as not handled by returning false.
  if ((id != kChangeTableButton && id != kChangeChartButton) || host() == nullptr) return false;
  // The opened window takes this one's n, handed over in the parameter's high word.
  const auto n = static_cast<std::uint32_t>(static_cast<std::uint16_t>(params().param1));
  // The cast to 16 unsigned bits keeps a negative param1 inside one word before the shift. An n of
  // 10 becomes 10 << 16 = 655360, which leaves the low word 0.
  host()->command(id == kChangeTableButton ? 138 : 139, static_cast<std::intptr_t>(n << 16));
  return true;
}

// ---- TurnoverTableWindow ----

TurnoverTableWindow::TurnoverTableWindow() {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kMarket);
  addButtonGroup(ButtonGroup::kTurnoverCharts);
}

QString TurnoverTableWindow::getTitle() const {
  return text(436) + QString::number(params().position);
}

InstrumentNo TurnoverTableWindow::currentInstrument() const {
  return model_ != nullptr ? model_->instrumentOf(selectedRow()) : kNoInstrument;
}

TableModel* TurnoverTableWindow::createModel() {
  model_ = new TurnoverTableModel;
  return model_;
}

void TurnoverTableWindow::addLegends(LegendBar& bar) {
  // The session is the only choice offered here, since this table covers a single session and has
  // no n.
  bar.addLegend(new SessionLegend(params().position));
}

void TurnoverTableWindow::attachData(const AnalysisData* data) {
  // As in the change table, data of another type arrives as null and clears the rows.
  if (model_ != nullptr) model_->setData(dynamic_cast<const TurnoverTableData*>(data));
}

void RegisterChangeTurnoverTables() {
  // Each factory makes a new window per call, so several windows of one kind do not share a model.
  RegisterDefaultWindowKind(WindowKind::kChangeTable, [] { return new ChangeTableWindow; });
  RegisterDefaultWindowKind(WindowKind::kTurnoverTable, [] { return new TurnoverTableWindow; });
}

}  // namespace meron
