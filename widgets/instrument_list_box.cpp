/*
 * Turns an instrument list into rows, each remembering an index into that list or -1 for a floor
 * heading. Text, font and selection are derived from these rows, so rows and list items must stay
 * in step. A selection change passes through one handler, which steers off headings and posts the
 * index of an instrument to the top-level window. The list is only pointed to and must outlive its
 * use here.
 */
#include "widgets/instrument_list_box.h"

#include <QTimer>

#include "platform/fonts.h"
#include "platform/window_message.h"

namespace meron {

InstrumentListBox::InstrumentListBox(QWidget* parent, int dashLength)
    : OwnerDrawList(parent), dashLength_(dashLength) {
  connect(this, &QListWidget::itemSelectionChanged, this, [this] { selectionMoved(); });
}

void InstrumentListBox::setList(const InstrumentList* list) {
  list_ = list;
  refill();
}

void InstrumentListBox::refill() {
  InstrumentNo keep = selected();
  // Clearing and filling can raise selection signals while the rows are incomplete; the flag makes
  // selectionMoved() ignore them.
  refilling_ = true;
  clear();
  rows_.clear();
  if (list_ != nullptr) {
    int headingFloor = 0;
    for (int i = 0; i < list_->count(); ++i) {
      const InstrumentListItem& item = list_->items[static_cast<size_t>(i)];
      if (!item.visible) continue;
      // A heading is added wherever the floor differs from that of the previous visible item:
      // floors 1, 1, 2 give headings before the first and third. Items must therefore come sorted
      // by floor, or headings repeat; leading items of floor 0 get none.
      if (list_->groupByFloor && item.floor != headingFloor) {
        headingFloor = item.floor;
        rows_.push_back({-1, headingFloor});
      }
      rows_.push_back({i, item.floor});
    }
  }
  for (size_t row = 0; row < rows_.size(); ++row) addItem(rowText(static_cast<int>(row)));
  // With -1, the first move after a refill counts as downward, whichever row it reaches.
  lastRow_ = -1;
  refilling_ = false;
  for (size_t row = 0; row < rows_.size(); ++row) {
    int index = rows_[row].listIndex;
    if (index >= 0 && list_->items[static_cast<size_t>(index)].number == keep) {
      setCurrentRow(static_cast<int>(row));
      break;
    }
  }
}

// Gives -1 for a row out of range as well as for a heading, so callers need no bounds check of
// their own.
int InstrumentListBox::listIndexOfRow(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size())
             ? rows_[static_cast<size_t>(row)].listIndex
             : -1;
}

int InstrumentListBox::floorOfRow(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].floor
                                                          : 0;
}

QString InstrumentListBox::rowText(int row) const {
  int index = listIndexOfRow(row);
  if (index < 0) return floorHeading(floorOfRow(row), dashLength_);
  const InstrumentListItem& item = list_->items[static_cast<size_t>(index)];
  if (item.number == kWig) return QStringLiteral("WIG");
  if (item.number == kWig20) return QStringLiteral("WIG20");
  return QString::fromStdString(item.name);
}

// Floor 2 with three dashes gives "--- PARKIET 2 ---".
QString InstrumentListBox::floorHeading(int floor, int dashLength) {
  QString dashes(dashLength, QLatin1Char('-'));
  return QStringLiteral("%1 PARKIET %2 %3").arg(dashes).arg(floor).arg(dashes);
}

InstrumentNo InstrumentListBox::selected() const {
  int index = listIndexOfRow(selectedRow());
  return index < 0 ? kNoInstrument : list_->items[static_cast<size_t>(index)].number;
}

// A number that is not found leaves the earlier selection as it was.
void InstrumentListBox::select(InstrumentNo no) {
  if (no < kWig) return;
  for (size_t row = 0; row < rows_.size(); ++row) {
    int index = rows_[row].listIndex;
    if (index >= 0 && list_->items[static_cast<size_t>(index)].number == no) {
      setCurrentRow(static_cast<int>(row));
      showSelected();
      return;
    }
  }
}

void InstrumentListBox::showSelected() {
  const int row = selectedRow();
  if (row >= 0) scrollToItem(item(row), QAbstractItemView::PositionAtCenter);
}

void InstrumentListBox::showEvent(QShowEvent* event) {
  OwnerDrawList::showEvent(event);
  // The dialog around the list takes its size only after its children were shown.
  QTimer::singleShot(0, this, [this] { showSelected(); });
}

void InstrumentListBox::selectionMoved() {
  const int row = selectedRow();
  if (refilling_ || row < 0) return;
  if (listIndexOfRow(row) < 0) {
    // A heading: go on in the direction of the move, or back when there is nothing further.
    int step = row >= lastRow_ ? 1 : -1;
    // With rows heading, A, B, heading, C: going down from B to row 3 gives step 1 and lands on C.
    // Going up from A to row 0 gives next -1, which turns back to row 1, A again.
    int next = row + step;
    if (next < 0 || next >= count()) next = row - step;
    if (next >= 0 && next < count() && listIndexOfRow(next) >= 0) {
      setCurrentRow(next);
    } else {
      setCurrentRow(lastRow_);
    }
    // The setCurrentRow() above re-enters this method for the instrument row, and that inner call
    // records and posts it; the heading itself must not.
    return;
  }
  lastRow_ = row;
  PostWindowMessage(window(), kListSelectionMessage, listIndexOfRow(row), 0);
}

void InstrumentListBox::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  surface.setFont(listIndexOfRow(item) < 0 ? ApplicationFont() : ApplicationBoldFont());
  surface.text(rect.left() + 5, rect.top(), rowText(item));
}

}  // namespace meron
