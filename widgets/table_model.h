// The model half of the program's tables (the session table, the change and turnover tables,
// the statement and ratio tables). A concrete table derives from TableModel and answers, for
// each row and column, the texts the cell shows with their places, what the cell sorts by and
// what kind of row it is; TableView (widgets/table_view.h) draws them.
//
// Sorting never reorders the concrete model: TableSortModel sorts a view of it. A sort is
// stable (rows with equal keys keep the table's order), an unknown number goes after every
// known one in either direction, pinned rows (the index rows) stay on top in their order, and
// heading rows (floor headings) are hidden while a column sorts. Sorting by column -1 gives the
// table's own order back, headings and all.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing_surface.h"
#include "util/types.h"

namespace meron {

// The order the first header click sorts a column in; kNone: the column does not sort.
enum class ColumnSort { kNone, kAscending, kDescending };

struct TableColumn {
  int width = 100;          // of the cell area, without the separator before the column
  bool doubleLine = false;  // the column is preceded by a double separator
  QStringList caption;      // the header's lines, top first, in the bold font
  // How many columns, from this one, the first caption line spans (its lower lines stay the
  // column's own); 0 for a column whose first line an earlier column's span covers.
  int captionSpan = 1;
  ColumnSort sort = ColumnSort::kNone;
};

// One text of a cell, placed `x` pixels from the cell's left edge with `align` (kAlignLeft,
// kAlignRight or kAlignCenter of platform/drawing_surface.h).
struct CellText {
  QString text;
  int x = 5;
  int align = kAlignLeft;
  bool bold = false;
};

// What a cell sorts by: a number (kMissingValue for unknown) or a name, compared as the
// database compares names.
struct SortKey {
  static SortKey number(Real value) { return SortKey{false, value, {}}; }
  static SortKey name(std::string text) { return SortKey{true, kMissingValue, std::move(text)}; }
  bool isText = false;
  Real value = kMissingValue;
  std::string text;
};

enum class RowKind {
  kData,     // sorts with the others
  kPinned,   // stays on top, in the table's order, whatever the sort
  kHeading,  // one text across the row; hidden while a column sorts
};

class TableModel : public QAbstractTableModel {
 public:
  explicit TableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // ---- What the concrete table gives ----
  // Asked again at every reload(), so that captions may follow the settings.
  virtual std::vector<TableColumn> columns() const = 0;
  virtual int rows() const = 0;
  virtual RowKind rowKind(int row) const {
    (void)row;
    return RowKind::kData;
  }
  virtual std::vector<CellText> cellTexts(int row, int column) const = 0;
  // The text across a heading row.
  virtual QString headingText(int row) const {
    (void)row;
    return {};
  }
  // Default: the cell's texts as a name.
  virtual SortKey sortKey(int row, int column) const;
  // What identifies a row across reloads, so that the selection can stay on it.
  virtual std::int64_t rowKey(int row) const { return row; }

  // The concrete table's contents changed: every view forgets the rows and the columns and
  // reads them anew.
  void reload();
  const std::vector<TableColumn>& tableColumns() const { return columns_; }
  // A cell as copied: its texts joined by a blank; a heading's text in its first column.
  QString cellText(int row, int column) const;
  // The row whose key is `key`, or -1.
  int rowOfKey(std::int64_t key) const;

  // ---- Qt's model ----
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // The display role is cellText(); the header's is the caption's lines joined by a blank.
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Heading rows can be neither selected nor entered, so the cursor keys step over them.
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<TableColumn> columns_;
};

class TableSortModel : public QSortFilterProxyModel {
 public:
  TableSortModel(TableModel* table, QObject* parent);

  TableModel* table() const { return table_; }
  // Sorts by `column` in `order`; -1 gives the table's own order back.
  void sortBy(int column, Qt::SortOrder order);
  bool isSorted() const { return sortColumn() >= 0; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  // Whether table row `a` goes before row `b` in the current sort.
  bool before(int a, int b) const;

  TableModel* table_;
};

}  // namespace meron
