/*
 * Shows a ratio list as a table window whose differences by kind come from one row of kForms,
 * copied into the window at construction. attachData hands the list to the table model, which
 * keeps only a pointer and answers for rows, texts and sort keys out of it. A change of the
 * current row feeds the info line, where the form has one. A toolbar button combines the selected
 * row with the window's record into a request to the host for a chart. The title, the current day
 * and the period texts all derive from the record's position and its unit.
 */
#include "analysis/fundamental/ui/company_ratio_window.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/fundamental/ratio_periods.h"
#include "analysis/fundamental/ui/period_dialogs.h"
#include "analysis/fundamental/ui/ratio_dialogs.h"
#include "db/database.h"
#include "platform/fonts.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"
#include "widgets/dialog_runner.h"

namespace meron {

namespace {

using Options = RatioTableForm::Options;

using Values = RatioTableForm::ChartValues;

// Kind, title, period legend, options, comparison types, display switch, bar unit (old, new),
// unit caption, chart kind, its first button and button count, the chart opener's values, info
// line.
const RatioTableForm kForms[] = {
    {36, 450, false, Options::kNone, 0, false, -1, -1, false, 37, 57, 1, Values::kRecord, false},
    {38, 452, false, Options::kNone, 0, false, -1, -1, false, 0, 0, 0, Values::kRecord, true},
    {39, 453, true, Options::kNone, 0, false, 3, 0, false, 0, 0, 0, Values::kRecord, false},
    {59, 468, true, Options::kEarningsDynamics, 0, false, 6, 3, false, 32, 47, 1, Values::kRecord,
     false},
    {40, 454, true, Options::kNone, 0, false, -1, -1, false, 43, 58, 4, Values::kSeries, false},
    {41, 455, false, Options::kProfitability, 0, false, -1, -1, true, 42, 57, 1, Values::kRecord,
     false},
    {44, 458, false, Options::kProfitability, 0, false, -1, -1, true, 45, 57, 1, Values::kRecord,
     false},
    {46, 454, true, Options::kNone, 2, false, -1, -1, false, 47, 58, 2, Values::kSeriesPeriod,
     false},
    {48, 461, true, Options::kNone, 3, true, -1, -1, false, 0, 0, 0, Values::kRecord, false},
    {49, 459, true, Options::kNone, 0, false, -1, -1, false, 50, 62, 3, Values::kSeries, false},
    {51, 462, true, Options::kNone, 0, false, -1, -1, false, 52, 57, 1, Values::kPeriod, false},
    {53, 463, false, Options::kCyclicality, 0, false, -1, -1, false, 54, 57, 1, Values::kRecord,
     false},
    {55, 464, true, Options::kNone, 0, false, -1, -1, true, 56, 57, 1, Values::kPeriod, false},
    {57, 466, true, Options::kNone, 0, false, -1, -1, false, 58, 65, 4, Values::kPeriodSeries,
     false},
};

QString text(int id) { return QString::fromStdString(LoadText(id)); }

// Narrows to the record's 16-bit fields without a range check, so the value must already fit.
std::int16_t word(int v) { return static_cast<std::int16_t>(v); }

ColumnSort columnSort(RatioSort sort) {
  switch (sort) {
    case RatioSort::kAscending: return ColumnSort::kAscending;
    case RatioSort::kDescending: return ColumnSort::kDescending;
    case RatioSort::kNone: break;
  }
  // Reached for kNone and for a value outside the enumeration.
  return ColumnSort::kNone;
}

// openChart compares a form's chartKind with these kinds to keep them away from the general
// ratio-chart opener.
constexpr int kMonthlyChartKind = 32;
constexpr int kMonthlyChartVariant = 0;  // of the statement windows' opener
constexpr int kProfitChartKind = 37;

}  // namespace

// The result points into the static table, so it stays valid for the whole run and needs no
// release.
const RatioTableForm* ratioTableForm(int kind) {
  for (const RatioTableForm& form : kForms)
    if (form.kind == kind) return &form;
  return nullptr;
}

// ---- CompanyRatioTable ----

void CompanyRatioTable::setList(const CompanyRatioList* list) {
  // The list is not owned: it must live until another setList call replaces it. The pointer
  // changes before the reload, so the views already ask the new list.
  list_ = list;
  reload();
}

int CompanyRatioTable::rows() const { return list_ != nullptr ? list_->qualifyingCount() : 0; }

// Without a list rows() is 0, so the bounds test fails before list_ is used. A selected row of -1,
// meaning none, gives null the same way.
const RatioEntry* CompanyRatioTable::entry(int row) const {
  return row >= 0 && row < rows() ? &list_->row(row) : nullptr;
}

std::vector<TableColumn> CompanyRatioTable::columns() const {
  std::vector<TableColumn> shown;
  if (list_ == nullptr) return shown;
  for (const RatioColumn& column : list_->columns()) {
    TableColumn c;
    c.width = column.width;
    c.sort = columnSort(column.sort);
    if (column.headerText != 0) {
      // A header without a tab gives a single line.
      c.caption = text(column.headerText).split(QLatin1Char('\t'));
    } else {
      // A column of a pair: the upper line over the pair, its own period below.
      c.caption = {column.groupSpan > 0 ? text(column.groupText) : QString(),
                   QString::fromStdString(column.periodLine).trimmed()};
      // A column with no positive span gets an empty upper line, which leaves the place to the
      // text spanning in from its neighbour.
      c.captionSpan = column.groupSpan;
    }
    shown.push_back(std::move(c));
  }
  return shown;
}

std::vector<CellText> CompanyRatioTable::cellTexts(int row, int column) const {
  // The entry test comes first because it also covers a null list, which the column test would
  // dereference.
  if (entry(row) == nullptr || column < 0 ||
      column >= static_cast<int>(list_->columns().size()))
    return {};
  const RatioColumn& c = list_->columns()[static_cast<std::size_t>(column)];
  const QString shown = QString::fromStdString(list_->cellText(row, column)).trimmed();
  if (shown.isEmpty()) return {};
  // The second value is the text's anchor inside the column: for a width of 80 it is 5 when
  // left-aligned, 40 when centred and 75 when right-aligned.
  if (c.leftAligned()) return {CellText{shown, 5, kAlignLeft, false}};
  if (c.centred()) return {CellText{shown, c.width / 2, kAlignCenter, false}};
  return {CellText{shown, c.width - 5, kAlignRight, false}};
}

SortKey CompanyRatioTable::sortKey(int row, int column) const {
  const RatioEntry* e = entry(row);
  // A row or column out of range sorts as a missing value.
  if (e == nullptr || column < 0 || column >= static_cast<int>(list_->columns().size()))
    return SortKey::number(kMissingValue);
  const RatioColumn& c = list_->columns()[static_cast<std::size_t>(column)];
  if (c.cell == RatioCell::kName) return SortKey::name(e->name);
  // Values are numbered from 1. The key is the stored number, not the printed text, so rounding in
  // the cell does not affect the order; columns with neither a name nor a value fall back to the
  // base class.
  if (c.value >= 1 && c.value <= RatioResult::kValues)
    return SortKey::number(e->result.value(c.value));
  return TableModel::sortKey(row, column);
}

// The company number identifies a row whatever its place in the order; -1 means there is no such
// row.
std::int64_t CompanyRatioTable::rowKey(int row) const {
  const RatioEntry* e = entry(row);
  return e != nullptr ? e->company : -1;
}

// ---- RatioInfoLine ----

void RatioInfoLine::setEntry(const RatioEntry* entry) {
  // With no entry all three periods are unknown, for which periodLabel gives an empty text, so the
  // line keeps its prefixes with nothing after them.
  const std::int16_t none = static_cast<std::int16_t>(kUnknown16);
  const std::int16_t p0 = entry != nullptr ? entry->result.p0 : none;
  const std::int16_t p1 = entry != nullptr ? entry->result.p1 : none;
  const std::int16_t p2 = entry != nullptr ? entry->result.p2 : none;
  // Each period counts in its own unit: p2 in half-years, p0 in months, p1 in years. A p1 of 4
  // reads "Rok 1994", since year 0 is 1990.
  texts_ = {QStringLiteral("BV: ") + QString::fromStdString(periodLabel(p2, 6, false)),
            QStringLiteral("S: ") + QString::fromStdString(periodLabel(p0, 1, false)),
            QStringLiteral("Dywidenda: ") + QString::fromStdString(periodLabel(p1, 12, false))};
  update();
}

void RatioInfoLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(ApplicationFont());
  painter.setPen(Qt::black);
  painter.drawLine(0, 0, width(), 0);
  const int xs[] = {20, 200, 380};
  // Centres the text by its ascent: a height of 20 and an ascent of 12 put the baseline at 16.
  const int baseline = (height() + painter.fontMetrics().ascent()) / 2;
  // Until the first setEntry the texts are empty and only the rule above is drawn.
  for (std::size_t i = 0; i < texts_.size() && i < 3; ++i)
    painter.drawText(xs[i], baseline, texts_[i]);
}

// ---- CompanyRatioWindow ----

CompanyRatioWindow::CompanyRatioWindow(int kind) {
  // A kind without a form leaves form_ at its defaults, with no buttons, legends or info line.
  // Button numbers run consecutively: kind 40 gets 58 to 61.
  const RatioTableForm* form = ratioTableForm(kind);
  if (form != nullptr) form_ = *form;
  for (int i = 0; i < form_.buttonCount; ++i) addButton(form_.firstButton + i);
  if (form_.buttonCount > 0) addGap();
}

// Null both when there is no data and when the data is of another class, so callers have to test
// it.
const CompanyRatioList* CompanyRatioWindow::list() const {
  return dynamic_cast<const CompanyRatioList*>(data());
}

InstrumentNo CompanyRatioWindow::selectedCompany() const {
  const RatioEntry* e = table_ != nullptr ? table_->entry(selectedRow()) : nullptr;
  return e != nullptr ? e->company : kNoInstrument;
}

void CompanyRatioWindow::prepareLayout() {
  TableWindow::prepareLayout();
  if (form_.infoLine) {
    // The window is the Qt parent and deletes the line; infoLine_ stays null for forms without
    // one.
    infoLine_ = new RatioInfoLine(this);
    LayoutRule rule;
    rule.window = infoLine_;
    rule.fixedHeight = true;
    // The offset, the height and footerHeight() all rest on kHeight, which keeps the strip
    // reserved below the table equal to the line.
    rule.y = -RatioInfoLine::kHeight;
    rule.heightOrMargin = RatioInfoLine::kHeight;
    addLayoutRule(rule);
  }
  // A Qt item view receives a new selection model whenever its model is set, so this connection
  // must come after that.
  connect(view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { showSelection(); });
}

QString CompanyRatioWindow::getTitle() const {
  const WindowParams& p = params();
  const std::string format = LoadText(form_.titleText);
  // The argument's type has to match the placeholder in the title text: a number for these three
  // kinds, a string for the rest. Kind 39 turns position 6 into 1996.
  switch (form_.kind) {
    case 36:
    case 38: return QString::fromStdString(FormatText(format, static_cast<int>(p.position)));
    case 39:
      return QString::fromStdString(FormatText(format, static_cast<int>(p.position) + 1990));
    default: break;
  }
  const std::string period = periodLabel(p.position, unitMonthsOf(p), false);
  return QString::fromStdString(FormatText(format, period.c_str()));
}

bool CompanyRatioWindow::isAffected(const RefreshNotice& notice) const {
  // Only the account code is refused outright; a refresh code not named here counts as affecting
  // the table.
  if (notice.code == kRefreshAccount) return false;
  // A unit of 0 marks the session kinds, which are the ones that can lose their session.
  const bool overSession = unitMonthsOf(params()) == 0;
  if (overSession && notice.code == kRefreshSessions && host() != nullptr &&
      !host()->database().sessions().exists(params().position)) {
    // Its session was deleted: there is nothing left to value, which is no failed rebuild.
    const_cast<CompanyRatioWindow*>(this)->closeWindow();
    return false;
  }
  return true;
}

DayNo CompanyRatioWindow::currentDay() const {
  const WindowParams& p = params();
  const int months = unitMonthsOf(p);
  if (months == 0) return sessionDate(p.position);
  // Must precede the multiplication, which would turn an unknown period into a month outside the
  // calendar.
  if (p.position < 0) return kNoDate;
  // The period's first month: quarter 13 gives 13 * 3 = 39, April 1993.
  return firstDayOfMonth(static_cast<MonthNo>(p.position * months));
}

void CompanyRatioWindow::showData() {
  TableWindow::showData();
  // New data can change the entry behind an unchanged row number, and then currentRowChanged is
  // not emitted; the info line is therefore refreshed here too.
  showSelection();
}

TableModel* CompanyRatioWindow::createModel() {
  // Keeps a typed pointer to the model the base class receives. It is null before this call, so
  // attachData must not run earlier.
  table_ = new CompanyRatioTable;
  return table_;
}

void CompanyRatioWindow::attachData(const AnalysisData* data) {
  table_->setList(dynamic_cast<const CompanyRatioList*>(data));
  // Selects the first row only when none is selected, so a rebuild does not move an existing
  // selection.
  if (data != nullptr && view() != nullptr && view()->selectedRow() < 0 && table_->rows() > 0)
    view()->selectTableRow(0);
}

QString CompanyRatioWindow::captionText() const {
  const CompanyRatioList* ratios = list();
  if (ratios == nullptr || !ratios->unitCaption().shown) return {};
  const RatioUnitCaption unit = ratios->unitCaption();
  return QString::fromStdString(unitText(unit.power, unit.powerIfNew)).trimmed();
}

void CompanyRatioWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  if (form_.periodLegend) bar.addLegend(new PeriodLegend(p.position, unitMonthsOf(p), true));
  // Asks params() at each call instead of keeping a text, so the legend follows a position changed
  // by the options dialog.
  auto periodText = [this] {
    const WindowParams& r = params();
    return QString::fromStdString(periodLabel(r.position, unitMonthsOf(r), false));
  };
  switch (form_.options) {
    case Options::kProfitability:
      bar.addLegend(new SeriesLegend(periodText, [this] { return editProfitability(); }, true));
      break;
    case Options::kCyclicality:
      bar.addLegend(new SeriesLegend(periodText, [this] { return editCyclicality(); }, true));
      break;
    case Options::kEarningsDynamics:
      bar.addLegend(new NominalDynamicLegend(p.param1, p.param2, p.param3, p.param4,
                                             [this] { return editEarningsDynamics(); }));
      break;
    case Options::kNone: break;
  }
  if (form_.comparisonTypes > 0) {
    // The clamp keeps the text number within the form's types: with two permitted, a stored param1
    // of 2 shows text 681.
    bar.addLegend(new SeriesLegend(
        [this] { return text(680 + std::clamp<int>(params().param1, 0, form_.comparisonTypes - 1)); },
        [this] { return editComparisonType(); }, false));
  }
  if (form_.displaySwitch) {
    // Any param2 other than 1 reads as text 665 and becomes 1 on the first click. Returning true
    // reports a change, as the dialogs do after OK.
    bar.addLegend(new SeriesLegend([this] { return text(params().param2 == 1 ? 666 : 665); },
                                   [this] {
                                     params().param2 = word(params().param2 == 1 ? 0 : 1);
                                     return true;
                                   },
                                   false));
  }
  if (form_.barUnitOld >= 0) bar.setUnits(form_.barUnitOld, form_.barUnitNew);
}

bool CompanyRatioWindow::editProfitability() {
  return EditRatioOptions(window(), kProfitabilityTableOptions, params());
}

bool CompanyRatioWindow::editCyclicality() {
  return EditRatioOptions(window(), kCyclicalityTableOptions, params());
}

bool CompanyRatioWindow::editEarningsDynamics() {
  WindowParams& p = params();
  EarningsDynamicsDialog dialog(window(), p.param1, p.param2, p.param3);
  // Nothing is written before this test, so a cancelled dialog leaves the record as it was. param4
  // is not edited here.
  if (RunDialog(dialog) != 1) return false;
  p.param1 = word(dialog.mode());
  p.param2 = word(dialog.n());
  p.param3 = word(dialog.m());
  return true;
}

bool CompanyRatioWindow::editComparisonType() {
  WindowParams& p = params();
  HalfYearTypeDialog dialog(window(), p.param1, form_.comparisonTypes);
  if (RunDialog(dialog) != 1) return false;
  p.param1 = word(dialog.type());
  return true;
}

bool CompanyRatioWindow::handleButton(int id) {
  // The range is half-open: kind 46, with two buttons from 58, accepts 58 and 59.
  if (form_.buttonCount == 0 || id < form_.firstButton ||
      id >= form_.firstButton + form_.buttonCount)
    return false;
  openChart(id);
  return true;
}

void CompanyRatioWindow::openChart(int button) {
  if (host() == nullptr) return;
  const WindowParams& source = params();
  const RatioEntry* selected = table_ != nullptr ? table_->entry(selectedRow()) : nullptr;
  // Handled before the test for a selected row, because this chart can open without one.
  if (form_.chartKind == kProfitChartKind) {
    // The month whose earnings the row used, else the month of the session.
    const bool known = selected != nullptr && selected->result.p0 >= 0;
    const DayNo day = sessionDate(source.position);
    // The row's own month wins. With neither it nor a session date, -1 is passed in place of a
    // month.
    host()->openProfitChart(known ? selected->result.p0
                                  : (day != kNoDate ? static_cast<int>(monthNo(day)) : -1));
    return;
  }
  if (selected == nullptr) {
    ShowStatus(196, true);
    return;
  }
  if (form_.chartKind == kMonthlyChartKind) {
    // The monthly chart of the statements, over 36 months, marked to come back here with its
    // button 18.
    WindowParams monthly;
    // The position carries over unchanged because kind 59 already counts in months; 36 and 4 equal
    // the defaults registered for kind 32.
    monthly.instrument = selected->company;
    monthly.position = source.position;
    monthly.param2 = 36;
    monthly.param3 = 4;
    host()->openPresentation(monthly, kMonthlyChartVariant, 1);
    return;
  }
  // The button's offset is the series: in kind 57 button 67 gives 67 - 65 = 2.
  const int series = button - form_.firstButton;
  const int period = source.position;
  int a = 0;
  int b = 0;
  // Sets only a and b; the whole record is passed along in each case, so kRecord leaves both at 0.
  switch (form_.chartValues) {
    case Values::kRecord: break;
    case Values::kSeries: a = series; break;
    case Values::kSeriesPeriod:
      a = series;
      b = period;
      break;
    case Values::kPeriodSeries:
      a = period;
      b = series;
      break;
    case Values::kPeriod: a = period; break;
  }
  host()->openRatioChart(form_.chartKind, selected->company, source, a, b);
}

void CompanyRatioWindow::showSelection() {
  if (infoLine_ != nullptr)
    infoLine_->setEntry(table_ != nullptr ? table_->entry(selectedRow()) : nullptr);
}

}  // namespace meron
