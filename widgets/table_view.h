// The view half of the program's tables: a TableModel (widgets/table_model.h) shown through
// its TableSortModel. The look is the program's own: rows of the application's text height,
// columns of the model's widths, each preceded by a 1-pixel separator (3 for a double line)
// drawn down the whole view, the selected row in the highlight colours, and a header strip of
// the given height with the bold caption lines centred over their columns, a line along its
// bottom and the separators (over its lower part only where a caption line spans columns).
// Selection, the cursor keys, paging and scrolling are Qt's.
//
// A click on the header of a sortable column sorts by it in the column's own order; a second
// click on it gives the table's order back (or, for a reversible view, first sorts the other
// way). Ctrl+C puts the rows shown, in the order shown, on the clipboard as tab-separated
// text under a line of the captions; heading rows are left out.
#pragma once

#include <QHeaderView>
#include <QTableView>
#include <cstdint>
#include <optional>

#include "widgets/table_lists.h"
#include "widgets/table_model.h"

namespace meron {

class TableHeaderView : public QHeaderView {
 public:
  TableHeaderView(QWidget* parent, int height);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int height_;
};

class TableView : public QTableView {
 public:
  // The view takes `model` (it becomes the view's child).
  TableView(QWidget* parent, TableModel* model, int headerHeight);

  TableModel* table() const { return table_; }
  TableSortModel* sortModel() const { return sorted_; }
  // The geometry of the model's columns, as the header and the separators use it.
  const ColumnSet& columnSet() const { return columnSet_; }

  // The table row of a view index, or -1.
  int tableRow(const QModelIndex& index) const;
  // The selected table row, or -1.
  int selectedRow() const;
  void selectTableRow(int row);
  std::optional<std::int64_t> selectedKey() const;
  // Selects the row of `key`; nothing when no row has it.
  void selectKey(std::int64_t key);

  // What a click on column `column`'s header does.
  void headerClicked(int column);
  void setReversible(bool reversible) { reversible_ = reversible; }
  // The sorting column (-1 for the table's order) and its order.
  int sortColumn() const { return sorted_->sortColumn(); }
  Qt::SortOrder sortOrder() const { return sorted_->sortOrder(); }

  // The text Ctrl+C copies.
  QString copyText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // After the model changed: the column widths and the heading rows' spans.
  void columnsChanged();
  void spansChanged();

  TableModel* table_;
  TableSortModel* sorted_;
  ColumnSet columnSet_;
  bool reversible_ = false;
};

}  // namespace meron
