/*
 * Implements the list of sessions and the table of one session's instruments. The list window
 * copies the sessions from its data object into the list box, where a row number is also the index
 * into the stored sessions, and then chooses the row to select. The table window hands its data to
 * a model, which flattens it into lines: two pinned index rows, then instruments with optional
 * floor headings. Drawing, sorting and the choice of an instrument all read those lines, so they
 * agree on what a row number means.
 */
#include "analysis/technical/ui/session_windows.h"

#include <algorithm>

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/technical/session_list_data.h"
#include "db/database.h"
#include "platform/fonts.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"
#include "util/quote_note.h"
#include "widgets/instrument_list_box.h"

namespace meron {

namespace {

// Text 501: "Numer sesji", "Data sesji", "Dzień tygodnia" at 10, 110 and 200.
class SessionListHeader : public HeaderStrip {
 public:
  explicit SessionListHeader(QWidget* parent) : HeaderStrip(parent, 501) { setLines(false, true); }
  int partX(int i) const override {
    // The clamp keeps the lookup inside the array: part 5 gets the last position, 200, and part -1
    // the first, 10.
    static const int kX[] = {10, 110, 200};
    return kX[std::clamp(i, 0, 2)];
  }
  int partAlign(int) const override { return kAlignLeft; }
};

constexpr int kListHeaderHeight = kTextHeight + 6;

// The formatting routines pad to a width; the cells place their texts themselves.
QString trimmedText(const std::string& s) { return QString::fromStdString(s).trimmed(); }

CellText right(const std::string& s, int x, bool bold = false) {
  return CellText{trimmedText(s), x, kAlignRight, bold};
}

}  // namespace

// ---- SessionListBox ----

SessionListBox::SessionListBox(QWidget* parent) : OwnerDrawList(parent) {}

// Item k of the list must stand for sessions_[k], since selection and drawing look the session up
// by row. Both are therefore replaced together and in the same order.
void SessionListBox::setSessions(std::vector<SessionDate> sessions) {
  sessions_ = std::move(sessions);
  clear();
  for (const SessionDate& s : sessions_) addItem(QString::number(s.number));
}

// Returns 0 when no row is selected, which showData() passes on to lineOf() like any other number.
SessionNo SessionListBox::selectedSession() const {
  const int line = currentRow();
  return line >= 0 && line < static_cast<int>(sessions_.size())
             ? sessions_[static_cast<std::size_t>(line)].number
             : 0;
}

void SessionListBox::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  if (item < 0 || item >= static_cast<int>(sessions_.size())) return;
  const SessionDate& s = sessions_[static_cast<std::size_t>(item)];
  surface.setTextAlign(kAlignRight);
  surface.text(rect.left() + 50, rect.top(), QString::number(s.number));
  surface.setTextAlign(kAlignLeft);
  surface.text(rect.left() + 108, rect.top(), QString::fromStdString(shortDate(s.date)));
  // A session without a date gets an empty weekday, so weekdayName() is not called with kNoDate.
  surface.text(rect.left() + 211, rect.top(),
               QString::fromStdString(s.date == kNoDate ? std::string() : weekdayName(s.date)));
}

// ---- SessionListWindow ----

SessionListWindow::SessionListWindow() {
  // Edit, delete, new, table: commands 117, 116, 114 and 119.
  for (int id : {15, 16, 17, 18}) addButton(id);
  addGap();
  setDefaultButton(kEditButton);
  // Both children are made here and not on first display, because currentDay(), showData() and
  // layoutChildren() use them without a null test.
  header_ = new SessionListHeader(this);
  list_ = new SessionListBox(this);
  setFocusControl(list_);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { pressButton(kEditButton); });
}

QString SessionListWindow::getTitle() const { return QString::fromStdString(LoadText(401)); }

// Besides answering, this stores the session named in the notice, so that the following showData()
// can select it.
bool SessionListWindow::isAffected(const RefreshNotice& notice) const {
  if (notice.code != kRefreshSessions) return false;
  noticed_ = notice.changed.session;
  return true;
}

DayNo SessionListWindow::currentDay() const {
  const int line = list_->currentRow();
  const auto& sessions = list_->sessions();
  return line >= 0 && line < static_cast<int>(sessions.size())
             ? sessions[static_cast<std::size_t>(line)].date
             : kNoDate;
}

void SessionListWindow::showData() {
  AnalysisWindow::showData();
  // The selection has to be read before setSessions(), which clears the list and with it the
  // current row.
  const SessionNo kept = list_->selectedSession();
  const int keptLine = list_->currentRow();
  const auto* listed = dynamic_cast<const SessionListData*>(data());
  list_->setSessions(listed != nullptr ? listed->sessions() : std::vector<SessionDate>());
  // An empty list leaves before shown_ is set, so the first display that has lines still starts
  // from the active date.
  if (list_->count() == 0) return;
  int line = -1;
  // On the first display the result of sessionsBefore() for the active date serves directly as the
  // row index. Later displays keep the user's place instead of jumping back to that date.
  if (!shown_ && host() != nullptr) {
    line = host()->database().sessions().sessionsBefore(host()->activeDate());
  } else if (listed != nullptr) {
    // The session from the notice goes first, then the one selected before, then the old row
    // number. If neither session is found and row 7 of 8 was selected, min(7, 6) selects row 6; an
    // old row of -1 stays -1 and selects nothing.
    line = listed->lineOf(noticed_);
    if (line < 0) line = listed->lineOf(kept);
    // A deleted session leaves the selection on the line that took its place.
    if (line < 0) line = std::min(keptLine, list_->count() - 1);
  }
  shown_ = true;
  // The notice counts for one display only; otherwise a later refresh would pull the selection
  // back to that session.
  noticed_ = 0;
  if (line >= 0) list_->setCurrentRow(line);
}

void SessionListWindow::layoutChildren(int width, int height) {
  header_->setGeometry(0, 0, width, kListHeaderHeight);
  list_->setGeometry(0, kListHeaderHeight, width, std::max(0, height - kListHeaderHeight));
}

// ---- SessionTableModel ----

void SessionTableModel::setData(const SessionTableData* data) {
  lines_.clear();
  if (data != nullptr) {
    lines_.push_back({RowKind::kPinned, 0, data->wigRow()});
    lines_.push_back({RowKind::kPinned, 0, data->wig20Row()});
    const InstrumentList& list = data->instruments();
    int floor = 0;
    for (int k = 0; k < data->visibleCount(); ++k) {
      const InstrumentListItem& item = list.items[static_cast<std::size_t>(data->itemOfVisible(k))];
      // A heading is added whenever the floor differs from the previous instrument's, so the list
      // has to arrive grouped by floor. Floors 1, 1, 2 give heading 1, two rows, heading 2, one
      // row. As the comparison starts at 0, leading instruments on floor 0 get no heading.
      if (list.groupByFloor && item.floor != floor) {
        floor = item.floor;
        lines_.push_back({RowKind::kHeading, floor, {}});
      }
      lines_.push_back({RowKind::kData, 0, data->instrumentRow(k)});
    }
  }
  // Runs after lines_ is complete, and also for null data, where it leaves the table with no rows.
  reload();
}

const SessionTableModel::Line* SessionTableModel::line(int row) const {
  return row >= 0 && row < rows() ? &lines_[static_cast<std::size_t>(row)] : nullptr;
}

// Headings and rows out of range, such as -1 for no selection, both answer kNoInstrument.
InstrumentNo SessionTableModel::instrumentOf(int row) const {
  const Line* l = line(row);
  return l != nullptr && l->kind != RowKind::kHeading ? l->values.instrument : kNoInstrument;
}

std::vector<TableColumn> SessionTableModel::columns() const {
  auto load = [](int id) { return QString::fromStdString(LoadText(id)); };
  const QString price = trimmedText(unitText(3, 0));
  using enum ColumnSort;
  return {
      {150, false, {load(870)}, 1, kAscending},
      {100, false, {load(871), price}, 1, kDescending},
      {60, false, {load(872), QStringLiteral("%")}, 1, kDescending},
      {100, false, {load(873), price}, 1, kDescending},
      {100, false, {load(874), trimmedText(unitText(9, 6))}, 1, kDescending},
      {100, false, {load(875), load(876)}, 1, kDescending},
  };
}

RowKind SessionTableModel::rowKind(int row) const {
  const Line* l = line(row);
  return l != nullptr ? l->kind : RowKind::kData;
}

// Meaningful for heading rows only, as the other lines are stored with floor 0.
QString SessionTableModel::headingText(int row) const {
  const Line* l = line(row);
  return l != nullptr ? InstrumentListBox::floorHeading(l->floor) : QString();
}

std::vector<CellText> SessionTableModel::cellTexts(int row, int column) const {
  const Line* l = line(row);
  if (l == nullptr || l->kind == RowKind::kHeading) return {};
  const SessionTableRow& v = l->values;
  const bool index = v.instrument == kWig || v.instrument == kWig20;
  // An index value is a plain number in a single text. Other instruments get an amount ending at
  // 40 and their note in bold ending at 65, so the prices line up whether or not there is a note.
  auto price = [index](Real x, std::int16_t note) {
    if (index) return std::vector<CellText>{right(formatNumber(x, 3, true), 40)};
    return std::vector<CellText>{right(formatAmount(x, 3, 0, true), 40),
                                 right(noteText(note), 65, true)};
  };
  switch (column) {
    case 0: return {CellText{trimmedText(v.name), 5, kAlignLeft, false}};
    case 1: return price(v.price, v.note);
    case 2: return {right(formatTruncated(v.change, 1, true), 37)};
    case 3: return price(v.previousPrice, v.previousNote);
    case 4:
      // The blank concerns the display only; sortKey() still answers with the row's turnover.
      if (v.instrument == kWig20) return {};
      return {right(formatAmount(v.turnover, 9, 6, true), 60)};
    case 5: return {right(formatTruncated(v.tenSessionChange, 1, true), 50)};
    default: return {};
  }
}

// Sorting uses the stored values and not the cell texts, so two values that are displayed alike
// can still be put in order.
SortKey SessionTableModel::sortKey(int row, int column) const {
  const Line* l = line(row);
  if (l == nullptr) return SortKey::number(kMissingValue);
  const SessionTableRow& v = l->values;
  switch (column) {
    case 0: return SortKey::name(v.name);
    case 1: return SortKey::number(v.price);
    case 2: return SortKey::number(v.change);
    case 3: return SortKey::number(v.previousPrice);
    case 4: return SortKey::number(v.turnover);
    case 5: return SortKey::number(v.tenSessionChange);
    default: return SortKey::number(kMissingValue);
  }
}

std::int64_t SessionTableModel::rowKey(int row) const {
  const Line* l = line(row);
  if (l == nullptr) return -1;
  // Headings have no instrument, so they use their negated floor: floor 2 gives -2, which stays
  // apart from positive instrument numbers.
  return l->kind == RowKind::kHeading ? -l->floor : l->values.instrument;
}

// ---- SessionTableWindow ----

SessionTableWindow::SessionTableWindow() {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kMarket);
  addButtonGroup(ButtonGroup::kIndicators);
}

void SessionTableWindow::prepareLayout() {
  // The base layout runs first, because the lines after it configure the view and connect to it.
  TableWindow::prepareLayout();
  view()->setReversible(true);
  // Button 22 opens the price chart of the chosen row's instrument.
  connect(view(), &QAbstractItemView::doubleClicked, this, [this] { pressButton(22); });
}

QString SessionTableWindow::getTitle() const {
  return QString::fromStdString(FormatText(LoadText(403), int{params().position}));
}

bool SessionTableWindow::isAffected(const RefreshNotice& notice) const {
  if (notice.code == kRefreshAccount || notice.code == kRefreshFinancialData) return false;
  // Without a host the session cannot be looked up, and the window then counts as affected.
  if (notice.code == kRefreshSessions && host() != nullptr &&
      !host()->database().sessions().exists(params().position)) {
    // Its session was deleted: nothing is left to tabulate, which is no failed rebuild.
    const_cast<SessionTableWindow*>(this)->closeWindow();
    return false;
  }
  return true;
}

DayNo SessionTableWindow::currentDay() const { return sessionDate(params().position); }

InstrumentNo SessionTableWindow::currentInstrument() const {
  return model_ != nullptr ? model_->instrumentOf(selectedRow()) : kNoInstrument;
}

TableModel* SessionTableWindow::createModel() {
  // The typed pointer is kept beside the returned one so that attachData() and currentInstrument()
  // can reach the model's own methods; until this call both find it null.
  model_ = new SessionTableModel;
  return model_;
}

void SessionTableWindow::addLegends(LegendBar& bar) {
  bar.addLegend(new SessionLegend(params().position));
}

void SessionTableWindow::attachData(const AnalysisData* data) {
  // Data of another type casts to null, and setData() then empties the table instead of keeping
  // the old rows.
  if (model_ != nullptr) model_->setData(dynamic_cast<const SessionTableData*>(data));
}

QString SessionTableWindow::captionText() const {
  const DayNo day = currentDay();
  return QString::fromStdString(
      FormatText(LoadText(869), shortDate(day), day == kNoDate ? std::string() : weekdayName(day)));
}

void RegisterSessionWindows() {
  RegisterDefaultWindowKind(WindowKind::kSessionList, [] { return new SessionListWindow; });
  RegisterDefaultWindowKind(WindowKind::kSessionTable, [] { return new SessionTableWindow; });
}

}  // namespace meron
