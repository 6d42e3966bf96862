/*
 * Serves a concrete table to Qt's views as plain display text and sorts it through a proxy. The
 * column descriptions are kept from the last reload(), so the model has no columns until that has
 * run once, while rows and cells are asked for afresh each time. In the proxy, before() holds the
 * whole ordering rule, and the filter decides whether headings show.
 */
#include "widgets/table_model.h"

#include "db/instrument_list.h"

namespace meron {

// ---- TableModel ----

SortKey TableModel::sortKey(int row, int column) const {
  // A table with numeric columns has to override this, or their cells are compared as names.
  return SortKey::name(cellText(row, column).toStdString());
}

void TableModel::reload() {
  beginResetModel();
  // Read inside the reset, so that views asking for the column count afterwards get the new one.
  columns_ = columns();
  endResetModel();
}

QString TableModel::cellText(int row, int column) const {
  if (rowKind(row) == RowKind::kHeading) return column == 0 ? headingText(row) : QString();
  QStringList parts;
  for (const CellText& piece : cellTexts(row, column))
    if (!piece.text.isEmpty()) parts << piece.text;
  return parts.join(QLatin1Char(' '));
}

int TableModel::rowOfKey(std::int64_t key) const {
  // Headings are passed over because their key, by default the row number, could equal the key
  // looked for. With duplicate keys the first row wins.
  for (int row = 0; row < rows(); ++row)
    if (rowKind(row) != RowKind::kHeading && rowKey(row) == key) return row;
  return -1;
}

// A valid parent is a cell, and cells of a flat table have no children.
int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return cellText(index.row(), index.column());
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= columnCount())
    return {};
  QStringList lines;
  for (const QString& line : columns_[static_cast<std::size_t>(section)].caption)
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  return lines.join(QLatin1Char(' '));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || rowKind(index.row()) == RowKind::kHeading) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---- TableSortModel ----

TableSortModel::TableSortModel(TableModel* table, QObject* parent)
    : QSortFilterProxyModel(parent), table_(table) {
  setSourceModel(table);
  setDynamicSortFilter(true);
}

void TableSortModel::sortBy(int column, Qt::SortOrder order) {
  sort(column, order);
  // Whether the headings show depends on the sort.
  invalidateFilter();
}

bool TableSortModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  return !isSorted() || table_->rowKind(sourceRow) != RowKind::kHeading;
}

bool TableSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  // Qt sorts a descending order by this with the arguments swapped; before() already knows the
  // order, so swapping them back gives the same answer in both directions.
  return sortOrder() == Qt::AscendingOrder ? before(left.row(), right.row())
                                           : before(right.row(), left.row());
}

bool TableSortModel::before(int a, int b) const {
  const bool pinnedA = table_->rowKind(a) == RowKind::kPinned;
  const bool pinnedB = table_->rowKind(b) == RowKind::kPinned;
  // Two pinned rows compare as equal, so the stable sort leaves them in the table's order.
  if (pinnedA || pinnedB) return pinnedA && !pinnedB;
  // Headings are only met on the way into a sort, which then hides them.
  const bool headingA = table_->rowKind(a) == RowKind::kHeading;
  const bool headingB = table_->rowKind(b) == RowKind::kHeading;
  if (headingA || headingB) return !headingA && headingB;
  const SortKey ka = table_->sortKey(a, sortColumn());
  const SortKey kb = table_->sortKey(b, sortColumn());
  int order = 0;
  // One text key is enough to compare as names; a number key then takes part with its empty text.
  if (ka.isText || kb.isText) {
    order = compareNames(ka.text, kb.text);
  } else {
    const bool missingA = isMissing(ka.value);
    const bool missingB = isMissing(kb.value);
    // Returns before the direction is applied, so an unknown number comes last in a descending
    // sort too.
    if (missingA || missingB) return !missingA && missingB;
    order = ka.value < kb.value ? -1 : (kb.value < ka.value ? 1 : 0);
  }
  // Descending, 7 goes before 3 because order is 1. Equal keys give false both ways, as a sort's
  // comparison must.
  return sortOrder() == Qt::AscendingOrder ? order < 0 : order > 0;
}

}  // namespace meron
