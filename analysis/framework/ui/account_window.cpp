/*
 * Shows the account's holdings in a table with a strip of totals beneath it. prepareLayout()
 * creates the model, the view and the strip, and showData() then copies the rows and the totals
 * out of the AccountData. Painting and cell lookups therefore work on those copies and not on the
 * data object. Amounts are kept as numbers and formatted each time they are asked for, and the
 * selected row decides which company the window reports as current.
 */
#include "analysis/framework/ui/account_window.h"

#include <QPainter>

#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "platform/drawing_surface.h"
#include "platform/fonts.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {

namespace {

// The formatting routines pad to a width; the cells and the strip place their texts themselves.
QString trimmed(const std::string& s) { return QString::fromStdString(s).trimmed(); }

CellText rightAt(const std::string& s, int x) {
  return CellText{trimmed(s), x, kAlignRight, false};
}

// Amounts of the values and totals: thousands of PLN, millions of PLZ.
constexpr int kValuePowerOld = 6;
constexpr int kValuePowerNew = 3;

}  // namespace

// ---- AccountTableModel ----

void AccountTableModel::setRows(std::vector<AccountRow> rows) {
  // The new rows must be in place before reload(), since a view that reloads reads them back
  // through rows() and cellTexts().
  rows_ = std::move(rows);
  reload();
}

// A row outside the table gives kNoInstrument instead of reading past the vector;
// currentInstrument() and rowKey() depend on this.
InstrumentNo AccountTableModel::instrumentOf(int row) const {
  return row >= 0 && row < rows() ? rows_[static_cast<std::size_t>(row)].instrument : kNoInstrument;
}

std::vector<TableColumn> AccountTableModel::columns() const {
  auto load = [](int id) { return QString::fromStdString(LoadText(id)); };
  // The order of the columns has to match the case numbers in cellTexts(), and the value column's
  // unit uses the same two powers as its cells.
  return {
      {150, false, {load(502)}, 1, ColumnSort::kNone},
      {70, false, {load(503)}, 1, ColumnSort::kNone},
      {90, false, {load(504), trimmed(unitText(3, 0))}, 1, ColumnSort::kNone},
      {76, false, {load(505)}, 1, ColumnSort::kNone},
      {90,
       false,
       {load(506), trimmed(unitText(kValuePowerOld, kValuePowerNew))},
       1,
       ColumnSort::kNone},
  };
}

std::vector<CellText> AccountTableModel::cellTexts(int row, int column) const {
  if (row < 0 || row >= rows()) return {};
  const AccountRow& r = rows_[static_cast<std::size_t>(row)];
  switch (column) {
    case 0: return {CellText{trimmed(r.name), 5, kAlignLeft, false}};
    case 1: return {rightAt(formatCount(r.count, 0), 65)};
    case 2: return {rightAt(formatAmount(r.price, 3, 0, false), 55)};
    case 3: return {CellText{trimmed(dateWithYear(r.priceDay, false)), 10, kAlignLeft, false}};
    case 4: return {rightAt(formatAmount(r.value, kValuePowerOld, kValuePowerNew, false), 55)};
    default: return {};
  }
}

std::int64_t AccountTableModel::rowKey(int row) const { return instrumentOf(row); }

// ---- AccountSummary ----

AccountSummary::AccountSummary(QWidget* parent) : QWidget(parent) {}

void AccountSummary::setTotals(Real sharesValue, Real cash, Real total) {
  sharesValue_ = sharesValue;
  cash_ = cash;
  total_ = total;
  update();
}

QStringList AccountSummary::amountTexts() const {
  QStringList texts;
  // The order shares, cash, total must match kLineY and kLabels in paintEvent(), which pairs the
  // three by index.
  for (Real amount : {sharesValue_, cash_, total_})
    texts << trimmed(formatAmount(amount, kValuePowerOld, kValuePowerNew, true));
  return texts;
}

QString AccountSummary::unit() const {
  return QString::fromStdString(unitText(kValuePowerOld, kValuePowerNew));
}

void AccountSummary::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawingSurface surface(&painter);
  surface.fillRect(rect(), QColor(192, 192, 192));
  surface.setPen(PenStyle::Solid, Qt::black);
  surface.line(0, 0, width(), 0);
  surface.setFont(ApplicationBoldFont());
  static const int kLineY[] = {5, 21, 43};
  static const char* const kLabels[] = {"Wartość akcji: ", "Stan konta: ", "Razem: "};
  surface.setTextColour(Qt::black);
  surface.setTextAlign(kAlignRight | kAlignTop);
  // The labels end at x 381, and their trailing blank keeps a gap before that edge.
  for (int i = 0; i < 3; ++i) surface.text(381, kLineY[i], QString::fromUtf8(kLabels[i]));
  // At y 36 the rule runs between the cash line at 21 and the total at 43, setting the sum apart.
  surface.line(281, 36, 551, 36);
  surface.setTextColour(Qt::white);
  const QStringList amounts = amountTexts();
  for (int i = 0; i < 3; ++i) surface.text(441, kLineY[i], amounts[i]);
  surface.setTextAlign(kAlignLeft | kAlignTop);
  surface.text(481, kLineY[2], unit());
}

// ---- AccountWindow ----

AccountWindow::AccountWindow() {
  // The base constructor has already added button 1 and a gap, so these follow them on the
  // toolbar; AnalysisWindow::frameworkButton() turns them into the account commands.
  for (int id : {19, 20, 21}) addButton(id);
}

QString AccountWindow::getTitle() const { return QString::fromStdString(LoadText(402)); }

bool AccountWindow::isAffected(const RefreshNotice& notice) const {
  switch (notice.code) {
    case kRefreshSettings:
    case kRefreshCompanyName:
    case kRefreshSessions:
    case kRefreshCompanyDeleted:
    case kRefreshAccount: return true;
    default: return false;
  }
}

InstrumentNo AccountWindow::currentInstrument() const {
  if (model_ == nullptr || view_ == nullptr) return kNoInstrument;
  const InstrumentNo held = model_->instrumentOf(view_->selectedRow());
  // Clearing the lowest bit maps a company's rights to the company itself: 13 becomes 12, while 12
  // stays 12.
  return held == kNoInstrument ? kNoInstrument : static_cast<InstrumentNo>(held & ~1);
}

void AccountWindow::prepareLayout() {
  model_ = new AccountTableModel;
  view_ = new TableView(this, model_, kHeaderHeight);
  LayoutRule table;
  table.window = view_;
  table.heightOrMargin = kSummaryHeight;
  addLayoutRule(table);
  summary_ = new AccountSummary(this);
  LayoutRule strip;
  strip.window = summary_;
  strip.fixedHeight = true;
  // The strip's offset and height and the table's margin all come from kSummaryHeight, so a change
  // of that constant keeps the two controls fitted together.
  strip.y = -kSummaryHeight;
  strip.heightOrMargin = kSummaryHeight;
  addLayoutRule(strip);
  setFocusControl(view_);
}

void AccountWindow::showData() {
  AnalysisWindow::showData();
  const auto* account = dynamic_cast<const AccountData*>(data());
  // Before prepareLayout() there are no controls to fill, and only the title has been set.
  if (model_ == nullptr || summary_ == nullptr) return;
  model_->setRows(account != nullptr ? account->rows() : std::vector<AccountRow>());
  // The header names the units, which follow the currency setting, so it is repainted along with
  // the rows.
  view_->horizontalHeader()->viewport()->update();
  view_->selectTableRow(0);
  if (account != nullptr)
    summary_->setTotals(account->sharesValue(), account->cash(), account->total());
  else
    summary_->setTotals(0, 0, 0);
}

void RegisterAccountWindow() {
  RegisterDefaultWindowKind(WindowKind::kUserAccount, [] { return new AccountWindow; });
}

}  // namespace meron
