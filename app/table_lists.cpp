/*
 * Draws tables made of a list box and a header that share one ColumnSet. The set turns column
 * widths into positions, and the header, the rows and the lines over the empty part of the list
 * take their positions from it, so the columns line up. TableCells supplies the contents:
 * forEachCell() works out each rectangle and the callback draws in it. The header is a sibling of
 * the list, not its child, so the list moves it along in its own move and resize events.
 */
#include "app/table_lists.h"

#include <QPainter>
#include <QPaintEvent>

#include "app/platform/fonts.h"

namespace meron {

// doubleLines may be shorter than the list of columns; a column beyond its end has a single line.
int ColumnSet::separatorWidth(int column) const {
  return column < static_cast<int>(doubleLines.size()) && doubleLines[static_cast<size_t>(column)]
             ? 3
             : 1;
}

// Gives the place of the separator on the left of the column, whose own width follows it. With
// widths 50, 60, 70 and only column 1 doubled, columnX(1) is 51 and columnX(2) is 51 + 60 + 3 =
// 114.
int ColumnSet::columnX(int column) const {
  int x = 0;
  for (int j = 0; j < column && j < count(); ++j)
    x += widths[static_cast<size_t>(j)] + separatorWidth(j);
  return x;
}

// Starts at column 1, as the first column has no line on its left. A double line is two lines with
// a one-pixel gap, at x and x + 2. An empty `only` lets all columns through.
void ColumnSet::drawSeparators(DrawingSurface& surface, int top, int bottom,
                               const std::function<bool(int)>& only) const {
  surface.setPen(PenStyle::Solid, Qt::black);
  for (int i = 1; i < count(); ++i) {
    if (only && !only(i)) continue;
    int x = columnX(i);
    surface.line(x, top, x, bottom);
    if (separatorWidth(i) == 3) surface.line(x + 2, top, x + 2, bottom);
  }
}

namespace {

// Calls `draw` for every column whose cell area meets the horizontal span of `area`.
template <typename Draw>
void forEachCell(const ColumnSet& columns, const QRect& area, int top, int bottom, Draw draw) {
  for (int column = 0; column < columns.count(); ++column) {
    // Cell positions count from the left edge of `area`, so it must be the full row or header and
    // not a part being repainted.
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
  // Cells are placed by the whole header; event->rect() serves only to skip cells outside the
  // repainted part. Placing them by that rectangle would shift the columns whenever a part is
  // repainted.
  QRect whole(0, 0, width(), height());
  forEachCell(*columns_, whole, 0, height() - 1, [&](int column, const QRect& cell) {
    if (cell.intersects(event->rect())) cells_->drawHeaderCell(surface, column, cell);
  });
}

// The header gets the address of the list's own columns_, so both work from the same object.
TableList::TableList(QWidget* parent, ColumnSet columns, int headerHeight, TableCells* cells)
    : InstrumentListBox(parent),
      columns_(std::move(columns)),
      headerHeight_(headerHeight),
      cells_(cells),
      header_(new TableHeader(parent, &columns_, cells)) {}

void TableList::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  if (showNames_) InstrumentListBox::drawItemContent(surface, rect, item);
  // A row with no list index gets no cells, though its name may already be drawn above.
  if (listIndexOfRow(item) < 0) return;
  forEachCell(columns_, rect, rect.top(), rect.bottom(), [&](int column, const QRect& cell) {
    cells_->drawCell(surface, item, column, cell);
  });
}

void TableList::drawItemDecoration(DrawingSurface& surface, const QRect& rect, int) {
  surface.painter()->save();
  // drawSeparators() counts from x = 0, so the origin moves to the row's left edge; the saved
  // state keeps later drawing from being shifted too.
  surface.painter()->translate(rect.left(), 0);
  columns_.drawSeparators(surface, rect.top(), rect.bottom() + 1);
  surface.painter()->restore();
}

// The second pass, after the rows are drawn, carries the lines down to the bottom of the viewport,
// below the last row as well.
void TableList::paintEvent(QPaintEvent* event) {
  InstrumentListBox::paintEvent(event);
  QPainter painter(viewport());
  DrawingSurface surface(&painter);
  columns_.drawSeparators(surface, 0, viewport()->height());
}

void TableList::placeHeader() {
  // The header shares the list's parent, hence y() in the parent's coordinates: a list at y = 50
  // with a header of 20 puts it at 30. The list must leave that room above itself.
  header_->setGeometry(0, y() - headerHeight_, width(), headerHeight_);
}

void TableList::moveEvent(QMoveEvent* event) {
  InstrumentListBox::moveEvent(event);
  placeHeader();
}

void TableList::resizeEvent(QResizeEvent* event) {
  InstrumentListBox::resizeEvent(event);
  placeHeader();
}

// Unlike TableList, this list borrows its columns, so the caller must keep them alive as long as
// the list and its header.
ColumnList::ColumnList(QWidget* parent, const ColumnSet* columns, int headerHeight,
                       TableCells* cells)
    : OwnerDrawList(parent),
      columns_(columns),
      headerHeight_(headerHeight),
      cells_(cells),
      header_(new TableHeader(parent, columns, cells)) {}

void ColumnList::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  // The surface is handed back with the font it came with, as the caller may go on drawing with
  // it.
  QFont previous = surface.font();
  surface.setFont(ApplicationFont());
  forEachCell(*columns_, rect, rect.top(), rect.bottom(), [&](int column, const QRect& cell) {
    cells_->drawCell(surface, item, column, cell);
  });
  surface.setFont(previous);
}

void ColumnList::drawItemDecoration(DrawingSurface& surface, const QRect& rect, int) {
  surface.painter()->save();
  surface.painter()->translate(rect.left(), 0);
  columns_->drawSeparators(surface, rect.top(), rect.bottom() + 1);
  surface.painter()->restore();
}

void ColumnList::paintEvent(QPaintEvent* event) {
  OwnerDrawList::paintEvent(event);
  QPainter painter(viewport());
  DrawingSurface surface(&painter);
  columns_->drawSeparators(surface, 0, viewport()->height());
}

void ColumnList::placeHeader() {
  header_->setGeometry(0, y() - headerHeight_, width(), headerHeight_);
}

void ColumnList::moveEvent(QMoveEvent* event) {
  OwnerDrawList::moveEvent(event);
  placeHeader();
}

void ColumnList::resizeEvent(QResizeEvent* event) {
  OwnerDrawList::resizeEvent(event);
  placeHeader();
}

}  // namespace meron
