/*
 * Draws tables with columns, where the header, the rows and the empty space below them take their
 * positions from the same ColumnSet, so the separators line up. HeaderedList adds the header and
 * the separators to either list class and moves the header whenever the list moves or changes
 * size. What stands in a cell comes from TableCells, which is handed the cell's rectangle.
 */
#include "widgets/table_lists.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/fonts.h"

namespace meron {

// doubleLines may be shorter than widths; a column without a flag gets a single separator.
int ColumnSet::separatorWidth(int column) const {
  return column < static_cast<int>(doubleLines.size()) && doubleLines[static_cast<size_t>(column)]
             ? 3
             : 1;
}

// With widths 50, 60 and 40 and a double line before column 1, column 1 starts at 50 + 1 = 51 and
// column 2 at 51 + 60 + 3 = 114. Cell 1 then runs from 54 to 113, exactly 60 pixels. Passing
// count() gives the right end of the last column.
int ColumnSet::columnX(int column) const {
  int x = 0;
  for (int j = 0; j < column && j < count(); ++j)
    x += widths[static_cast<size_t>(j)] + separatorWidth(j);
  return x;
}

void ColumnSet::drawSeparators(DrawingSurface& surface, int top, int bottom,
                               const std::function<bool(int)>& only) const {
  surface.setPen(PenStyle::Solid, Qt::black);
  // Column 0 gets no line, though columnX() still reserves its separator's width.
  for (int i = 1; i < count(); ++i) {
    if (only && !only(i)) continue;
    int x = columnX(i);
    surface.line(x, top, x, bottom);
    // A double separator is two lines with a one-pixel gap, filling the 3 pixels that
    // separatorWidth() reports.
    if (separatorWidth(i) == 3) surface.line(x + 2, top, x + 2, bottom);
  }
}

namespace {

// Calls `draw` for every column whose cell area meets the horizontal span of `area`.
template <typename Draw>
void forEachCell(const ColumnSet& columns, const QRect& area, int top, int bottom, Draw draw) {
  for (int column = 0; column < columns.count(); ++column) {
    // QRect built from two corners includes both, which is why cellRight() stops one pixel before
    // the next column.
    QRect cell(QPoint(area.left() + columns.cellLeft(column), top),
               QPoint(area.left() + columns.cellRight(column), bottom));
    if (cell.intersects(area)) draw(column, cell);
  }
}

}  // namespace

TableHeader::TableHeader(QWidget* parent, const ColumnSet* columns, TableCells* cells)
    : QWidget(parent), columns_(columns), cells_(cells) {}

void TableHeader::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  DrawingSurface surface(&painter);
  surface.setFont(ApplicationBoldFont());
  columns_->drawSeparators(surface, 0, height(),
                           [this](int column) { return cells_->isSeparated(column); });
  surface.setPen(PenStyle::Solid, Qt::black);
  surface.line(0, height() - 1, width(), height() - 1);
  QRect whole(0, 0, width(), height());
  forEachCell(*columns_, whole, 0, height() - 1, [&](int column, const QRect& cell) {
    if (cell.intersects(event->rect())) cells_->drawHeaderCell(surface, column, cell);
  });
}

// The header is a child of the list's parent and not of the list, so it can stand above the list
// and does not scroll with the rows.
template <typename List>
HeaderedList<List>::HeaderedList(QWidget* parent, const ColumnSet* columns, int headerHeight,
                                 TableCells* cells)
    : List(parent),
      tableColumns_(columns),
      headerHeight_(headerHeight),
      cells_(cells),
      header_(new TableHeader(parent, columns, cells)) {}

template <typename List>
void HeaderedList<List>::drawCells(DrawingSurface& surface, const QRect& rect, int item) {
  forEachCell(*tableColumns_, rect, rect.top(), rect.bottom(), [&](int column, const QRect& cell) {
    cells_->drawCell(surface, item, column, cell);
  });
}

template <typename List>
void HeaderedList<List>::drawItemDecoration(DrawingSurface& surface, const QRect& rect, int) {
  surface.painter()->save();
  // drawSeparators() counts from x = 0, so the origin is moved to the row's left edge; cells get
  // the same shift in forEachCell().
  surface.painter()->translate(rect.left(), 0);
  // bottom() is the row's last pixel line; adding one gives the end in the same form as the
  // height() passed elsewhere.
  tableColumns_->drawSeparators(surface, rect.top(), rect.bottom() + 1);
  surface.painter()->restore();
}

template <typename List>
void HeaderedList<List>::paintEvent(QPaintEvent* event) {
  // The rows are painted first, since their backgrounds would cover separators drawn earlier. This
  // second pass runs the lines on through the space below the last row.
  List::paintEvent(event);
  QPainter painter(this->viewport());
  DrawingSurface surface(&painter);
  tableColumns_->drawSeparators(surface, 0, this->viewport()->height());
}

template <typename List>
void HeaderedList<List>::placeHeader() {
  // The header starts at the parent's left edge, whatever the list's x, and needs headerHeight_
  // pixels free above the list.
  header_->setGeometry(0, this->y() - headerHeight_, this->width(), headerHeight_);
}

template <typename List>
void HeaderedList<List>::moveEvent(QMoveEvent* event) {
  List::moveEvent(event);
  placeHeader();
}

template <typename List>
void HeaderedList<List>::resizeEvent(QResizeEvent* event) {
  List::resizeEvent(event);
  placeHeader();
}

// The template's members are defined in this source file, so a further list class needs its own
// line here to link.
template class HeaderedList<InstrumentListBox>;
template class HeaderedList<OwnerDrawList>;

TableList::TableList(QWidget* parent, ColumnSet columns, int headerHeight, TableCells* cells)
    : HeaderedList(parent, &columns_, headerHeight, cells), columns_(std::move(columns)) {}

void TableList::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  if (showNames_) InstrumentListBox::drawItemContent(surface, rect, item);
  // A row with a negative list index gets no cells, only its name when names are shown.
  if (listIndexOfRow(item) < 0) return;
  drawCells(surface, rect, item);
}

ColumnList::ColumnList(QWidget* parent, const ColumnSet* columns, int headerHeight,
                       TableCells* cells)
    : HeaderedList(parent, columns, headerHeight, cells) {}

void ColumnList::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  QFont previous = surface.font();
  surface.setFont(ApplicationFont());
  drawCells(surface, rect, item);
  // The decoration is drawn next on the same surface and finds the font it had before the cells.
  surface.setFont(previous);
}

}  // namespace meron
