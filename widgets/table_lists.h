// The two table views: a multi-column list with a header strip above it whose column separators
// line up with the list's. TableList lists the rows of an InstrumentList; ColumnList lists
// whatever the concrete table gives it. Separators are 1 pixel, or 3 for a double line.
#pragma once

#include <QWidget>
#include <vector>

#include "widgets/instrument_list_box.h"
#include "widgets/owner_draw_list.h"

namespace meron {

// Column widths and double-separator flags, shared by a window's tables.
struct ColumnSet {
  std::vector<int> widths;
  std::vector<bool> doubleLines;  // the column is preceded by a double separator

  int count() const { return static_cast<int>(widths.size()); }
  int separatorWidth(int column) const;
  // The left edge of column i: the widths and separators of every column before it.
  int columnX(int column) const;
  int cellLeft(int column) const { return columnX(column) + separatorWidth(column); }
  int cellRight(int column) const { return columnX(column + 1) - 1; }
  // Draws the separators before columns 1 .. n-1 between two heights; `only` (when given)
  // chooses which of them.
  void drawSeparators(DrawingSurface& surface, int top, int bottom,
                      const std::function<bool(int)>& only = nullptr) const;
};

// What a table view asks its concrete table for.
class TableCells {
 public:
  virtual ~TableCells() = default;
  virtual void drawCell(DrawingSurface& surface, int item, int column, const QRect& rect) = 0;
  virtual void drawHeaderCell(DrawingSurface& surface, int column, const QRect& rect) = 0;
  // Whether the header draws the separator before the column over its full height.
  virtual bool isSeparated(int) const { return true; }
};

// The header strip kept directly above a table.
class TableHeader : public QWidget {
 public:
  TableHeader(QWidget* parent, const ColumnSet* columns, TableCells* cells);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ColumnSet* columns_;
  TableCells* cells_;
};

// What both table views add to their list class: the header strip kept directly above the list
// and the column separators drawn down every row and the empty space below the rows.
template <typename List>
class HeaderedList : public List {
 public:
  TableHeader* header() const { return header_; }

 protected:
  // `columns` is only kept here; it must outlive the list.
  HeaderedList(QWidget* parent, const ColumnSet* columns, int headerHeight, TableCells* cells);

  const ColumnSet& tableColumns() const { return *tableColumns_; }
  // Has `cells` draw every column of row `item` that meets `rect`.
  void drawCells(DrawingSurface& surface, const QRect& rect, int item);

  void drawItemDecoration(DrawingSurface& surface, const QRect& rect, int item) override;
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeHeader();

  const ColumnSet* tableColumns_;
  int headerHeight_;
  TableCells* cells_;
  TableHeader* header_;
};

class TableList : public HeaderedList<InstrumentListBox> {
 public:
  TableList(QWidget* parent, ColumnSet columns, int headerHeight, TableCells* cells);

  ColumnSet& columns() { return columns_; }
  void setShowNames(bool show) { showNames_ = show; }

 protected:
  void drawItemContent(DrawingSurface& surface, const QRect& rect, int item) override;

 private:
  // Constructed after the base, which only keeps its address.
  ColumnSet columns_;
  bool showNames_ = false;
};

class ColumnList : public HeaderedList<OwnerDrawList> {
 public:
  ColumnList(QWidget* parent, const ColumnSet* columns, int headerHeight, TableCells* cells);

  const ColumnSet& columns() const { return tableColumns(); }

 protected:
  void drawItemContent(DrawingSurface& surface, const QRect& rect, int item) override;
};

}  // namespace meron
