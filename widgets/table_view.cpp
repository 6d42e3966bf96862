/*
 * Paints a sorted table, its header and its column separators by hand, and turns clicks, key
 * presses and row lookups into calls on the table and its sort model. Two row numberings meet
 * here: view rows follow the sorted order, table rows the model's own, and tableRow() and
 * selectTableRow() convert between them. columnsChanged() copies the model's column widths into
 * columnSet_, which the delegate, the header and the separators all read, so that their x
 * positions agree. A reset rebuilds widths and heading spans; a changed order or row count
 * rebuilds only the spans.
 */
#include "widgets/table_view.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/fonts.h"

namespace meron {

namespace {

QColor rowBackground(const QWidget& view, bool selected) {
  return view.palette().color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base);
}

QColor rowText(const QWidget& view, bool selected) {
  if (!view.isEnabled()) return Qt::white;
  return view.palette().color(QPalette::Active,
                              selected ? QPalette::HighlightedText : QPalette::Text);
}

class TableDelegate : public QStyledItemDelegate {
 public:
  explicit TableDelegate(TableView* view) : QStyledItemDelegate(view), view_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The index counts rows in sorted order, while the table is asked by its own row numbers, so
    // the row is converted first; a cell with no table row is left undrawn.
    const int row = view_->tableRow(index);
    if (row < 0) return;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // Every cell sets the colours and the font it draws with, so no cell inherits another's; the
    // painter's state is not saved and restored around each of them.
    DrawingSurface surface(painter);
    surface.fillRect(option.rect, rowBackground(*view_, selected));
    surface.setTextColour(rowText(*view_, selected));
    const TableModel& table = *view_->table();
    if (table.rowKind(row) == RowKind::kHeading) {
      surface.setFont(ApplicationFont());
      surface.text(option.rect.left() + 5, option.rect.top(), table.headingText(row));
    } else {
      const int column = index.column();
      // The cell's rectangle starts with the separator, because columnsChanged() adds its width to
      // the section. With the rectangle at 100, a separator of 3 and a piece at x 2, the text goes
      // to 105.
      const int left = option.rect.left() + view_->columnSet().separatorWidth(column);
      for (const CellText& piece : table.cellTexts(row, column)) {
        surface.setFont(piece.bold ? ApplicationBoldFont() : ApplicationFont());
        surface.setTextAlign(piece.align | kAlignTop);
        surface.text(left + piece.x, option.rect.top(), piece.text);
      }
    }
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), kTextHeight);
  }

 private:
  TableView* view_;
};

// The y of caption line k when a header of height h holds n lines.
int captionLineY(int h, int n, int k) {
  // The spare height is shared among n + 1 gaps: above, between and below the lines. If
  // kTextHeight were 16, two lines in a height of 50 would leave 18, so gaps of 6 and lines at 6
  // and 28. When the lines do not fit, the gap is 0 and they stack from the top.
  const int gap = std::max(0, (h - n * kTextHeight) / (n + 1));
  return gap * (k + 1) + k * kTextHeight;
}

}  // namespace

// ---- TableHeaderView ----

TableHeaderView::TableHeaderView(QWidget* parent, int height)
    : QHeaderView(Qt::Horizontal, parent), height_(height) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setStretchLastSection(false);
  setSectionResizeMode(QHeaderView::Fixed);
  setMinimumSectionSize(1);
  setFixedHeight(height);
}

QSize TableHeaderView::sizeHint() const { return QSize(QHeaderView::sizeHint().width(), height_); }

void TableHeaderView::paintEvent(QPaintEvent*) {
  auto* view = dynamic_cast<TableView*>(parentWidget());
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
  if (view == nullptr) return;
  const std::vector<TableColumn>& columns = view->table()->tableColumns();
  const ColumnSet& set = view->columnSet();
  const int h = height();
  int lines = 1;
  for (const TableColumn& column : columns)
    lines = std::max(lines, static_cast<int>(column.caption.size()));
  // A captionSpan of 0 marks a column whose first caption line belongs to a span begun further
  // left. The index past the last column counts as not covered.
  auto covered = [&columns](int c) {
    return c < static_cast<int>(columns.size()) &&
           columns[static_cast<std::size_t>(c)].captionSpan == 0;
  };

  // From here on x runs in table coordinates, shifted by the scroll offset; the bottom line must
  // therefore reach offset() + width() to touch the visible right edge.
  painter.translate(-offset(), 0);
  DrawingSurface surface(&painter);
  // Covered columns get their separators in a second pass, starting just above the second caption
  // line, so that no separator cuts through a caption that spans them.
  set.drawSeparators(surface, 0, h, [&covered](int c) { return !covered(c); });
  set.drawSeparators(surface, captionLineY(h, lines, 1) - 1, h, covered);
  surface.setPen(PenStyle::Solid, Qt::black);
  surface.line(0, h - 1, std::max(set.columnX(set.count()), offset() + width()), h - 1);

  surface.setFont(ApplicationBoldFont());
  surface.setTextColour(palette().color(QPalette::WindowText));
  surface.setTextAlign(kAlignCenter | kAlignTop);
  const int count = static_cast<int>(columns.size());
  for (int c = 0; c < count; ++c) {
    const TableColumn& column = columns[static_cast<std::size_t>(c)];
    const int n = static_cast<int>(column.caption.size());
    const bool spanned = column.captionSpan != 1 || (c + 1 < count && covered(c + 1));
    // A caption of fewer lines than the tallest stands in the middle, unless a span sets its
    // lines.
    const int grid = spanned ? lines : n;
    for (int k = 0; k < n; ++k) {
      int first = c, last = c;
      if (k == 0 && column.captionSpan == 0) continue;
      // The span is cut off at the last column: column 2 with a span of 3 in a table of 4 ends at
      // min(4, 5) - 1 = 3. Lines after the first stay centred over their own column.
      if (k == 0) last = std::min(count, c + std::max(1, column.captionSpan)) - 1;
      const int centre = (set.cellLeft(first) + set.cellRight(last)) / 2;
      surface.text(centre, captionLineY(h, grid, k), column.caption[k].trimmed());
    }
  }

  const int sorted = view->sortColumn();
  if (sorted >= 0 && sorted < count) {
    // A small triangle at the right of the sorting column, pointing the way the values run.
    const int right = set.cellRight(sorted) - 4;
    const int middle = h / 2;
    const bool up = view->sortOrder() == Qt::AscendingOrder;
    surface.setPen(PenStyle::None, Qt::black);
    surface.setBrush(Qt::black);
    surface.polygon(up ? std::vector<QPoint>{{right - 6, middle + 3},
                                             {right, middle + 3},
                                             {right - 3, middle - 3}}
                       : std::vector<QPoint>{{right - 6, middle - 3},
                                             {right, middle - 3},
                                             {right - 3, middle + 3}});
  }
}

// ---- TableView ----

TableView::TableView(QWidget* parent, TableModel* model, int headerHeight)
    : QTableView(parent), table_(model), sorted_(new TableSortModel(model, this)) {
  model->setParent(this);
  setHorizontalHeader(new TableHeaderView(this, headerHeight));
  setModel(sorted_);
  setItemDelegate(new TableDelegate(this));
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kTextHeight);
  setShowGrid(false);
  setWordWrap(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  setFont(ApplicationFont());
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { headerClicked(column); });
  // Connected after setModel(), whose own connections therefore run first: the header has its new
  // sections before they are given widths.
  connect(sorted_, &QAbstractItemModel::modelReset, this, [this] {
    columnsChanged();
    spansChanged();
  });
  // Spans are tied to view rows, not to the headings themselves, so they are placed anew whenever
  // the order or the number of rows changes.
  connect(sorted_, &QAbstractItemModel::layoutChanged, this, [this] { spansChanged(); });
  connect(sorted_, &QAbstractItemModel::rowsInserted, this, [this] { spansChanged(); });
  connect(sorted_, &QAbstractItemModel::rowsRemoved, this, [this] { spansChanged(); });
  // setModel() ran before the reset was connected, so the first widths are set here, once the
  // header has sections to resize.
  columnsChanged();
}

void TableView::columnsChanged() {
  const std::vector<TableColumn>& columns = table_->tableColumns();
  columnSet_ = ColumnSet();
  for (const TableColumn& column : columns) {
    columnSet_.widths.push_back(column.width);
    columnSet_.doubleLines.push_back(column.doubleLine);
  }
  // A section holds the separator and the column: a width of 60 behind a 3-pixel double line makes
  // a section of 63.
  for (int c = 0; c < columnSet_.count(); ++c)
    horizontalHeader()->resizeSection(
        c, columnSet_.widths[static_cast<std::size_t>(c)] + columnSet_.separatorWidth(c));
  horizontalHeader()->viewport()->update();
}

void TableView::spansChanged() {
  clearSpans();
  const int columns = sorted_->columnCount();
  if (columns < 2) return;
  for (int r = 0; r < sorted_->rowCount(); ++r)
    if (table_->rowKind(tableRow(sorted_->index(r, 0))) == RowKind::kHeading)
      setSpan(r, 0, 1, columns);
}

int TableView::tableRow(const QModelIndex& index) const {
  if (!index.isValid()) return -1;
  // Takes both kinds of index: one from the sort model is mapped back, any other is read as the
  // table's own.
  const QModelIndex source = index.model() == sorted_ ? sorted_->mapToSource(index) : index;
  return source.isValid() ? source.row() : -1;
}

int TableView::selectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : tableRow(rows.front());
}

void TableView::selectTableRow(int row) {
  if (row < 0 || row >= table_->rows()) return;
  const QModelIndex index = sorted_->mapFromSource(table_->index(row, 0));
  if (!index.isValid()) return;
  setCurrentIndex(index);
  scrollTo(index);
}

std::optional<std::int64_t> TableView::selectedKey() const {
  const int row = selectedRow();
  if (row < 0) return std::nullopt;
  return table_->rowKey(row);
}

void TableView::selectKey(std::int64_t key) { selectTableRow(table_->rowOfKey(key)); }

// Steps a column through its states: its own order, for a reversible view then the opposite one,
// then column -1, the table's order. In a reversible view a column that starts descending goes
// descending, ascending, unsorted over three clicks; otherwise the second click ends the sort.
void TableView::headerClicked(int column) {
  const std::vector<TableColumn>& columns = table_->tableColumns();
  if (column < 0 || column >= static_cast<int>(columns.size())) return;
  const ColumnSort sort = columns[static_cast<std::size_t>(column)].sort;
  if (sort == ColumnSort::kNone) return;
  const Qt::SortOrder first =
      sort == ColumnSort::kAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
  const Qt::SortOrder other =
      first == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  if (sortColumn() != column)
    sorted_->sortBy(column, first);
  else if (reversible_ && sortOrder() == first)
    sorted_->sortBy(column, other);
  else
    sorted_->sortBy(-1, Qt::AscendingOrder);
  // The current row may have moved far with the new order, so it is brought back into sight.
  if (currentIndex().isValid()) scrollTo(currentIndex());
  horizontalHeader()->viewport()->update();
}

QString TableView::copyText() const {
  const int columns = sorted_->columnCount();
  QString text;
  auto addLine = [&text](const QStringList& cells) {
    text += cells.join(QLatin1Char('\t')) + '\n';
  };
  QStringList captions;
  for (int c = 0; c < columns; ++c)
    captions << table_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  addLine(captions);
  for (int r = 0; r < sorted_->rowCount(); ++r) {
    const int row = tableRow(sorted_->index(r, 0));
    if (row < 0 || table_->rowKind(row) == RowKind::kHeading) continue;
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << table_->cellText(row, c);
    addLine(cells);
  }
  return text;
}

void TableView::keyPressEvent(QKeyEvent* event) {
  // Handled before the base class, whose own copy takes only the current cell.
  if (event->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(copyText());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TableView::paintEvent(QPaintEvent* event) {
  // The delegate fills each cell's whole rectangle, separator included, so the separators have to
  // be drawn after the cells.
  QTableView::paintEvent(event);
  // The separators run down the whole view, below the last row as well.
  QPainter painter(viewport());
  painter.translate(-horizontalOffset(), 0);
  DrawingSurface surface(&painter);
  columnSet_.drawSeparators(surface, 0, viewport()->height());
}

}  // namespace meron
